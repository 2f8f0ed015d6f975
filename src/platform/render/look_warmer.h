// Meets mesh looks (mesh_look.h) ahead of use on a low-priority worker with a GL context
// of its own (SideGlContext). The driver does not share built code between contexts, but
// it keeps what it builds in its disk cache, where the window's context then finds it at
// the look's first draw in a millisecond instead of building it for a tenth of a second.
// Each look is one empty triangle, drawn in the programs look_warm_plan.h lists; nothing
// is drawn that shows. Without a disk cache the work is done twice; harmless, since the
// worker only takes idle time.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/render/mesh_look.h"

namespace ep {

class SideGlContext;

class LookWarmer {
 public:
  LookWarmer() = default;
  // Stops after the look being drawn, and waits for the worker.
  ~LookWarmer();
  LookWarmer(const LookWarmer&) = delete;
  LookWarmer& operator=(const LookWarmer&) = delete;

  // Starts drawing `looks` in order on a worker in `context`; nothing when started already.
  void Start(std::unique_ptr<SideGlContext> context, std::vector<MeshLook> looks);
  bool started() const { return worker_.joinable(); }
  // The worker drew every look (or gave up: no context, no programs).
  bool finished() const { return finished_; }
  // How many draws it made (WarmDraws of the looks given); read once finished.
  int drawn() const { return drawn_; }

 private:
  void Run(const std::vector<MeshLook>& looks);

  std::unique_ptr<SideGlContext> context_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  std::atomic<int> drawn_{0};
};

}  // namespace ep
