// A component that writes every lifecycle call into a shared journal, for order tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace eptest {

using Journal = std::vector<std::string>;

// The journal is borrowed, not owned, so it must outlive the recorders that share it, their
// destruction included: OnDestroy still writes to it. With the tag "a" an enable call is stored as
// "a.enable".
class Recorder : public ep::Component {
 public:
  Recorder(Journal& journal, std::string tag, int order = 0)
      : journal_(&journal), tag_(std::move(tag)) {
    SetExecutionOrder(order);
  }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override {
    Note("start");
    // The entry goes in first, so whatever the hook makes other recorders write stands after this
    // start.
    if (onStart) onStart();
  }
  void OnUpdate() override {
    if (recordUpdates) Note("update");
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }

  std::function<void()> onStart;
  bool recordUpdates = false;

 private:
  void Note(const char* what) { journal_->push_back(tag_ + "." + what); }
  Journal* journal_;
  std::string tag_;
};

}  // namespace eptest
