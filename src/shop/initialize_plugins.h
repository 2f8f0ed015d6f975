// The one application-wide component: seeds the coin balance and lives across scene
// loads. Duplicates made by re-entering the menu remove themselves.
#pragma once

#include <string>
#include "platform/core/per_run.h"

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/per_run.h"

namespace echopet {

class InitializePlugins : public ep::Component {
 public:
  static inline ep::PerRun<ep::Ref<InitializePlugins>> _instance;
  static inline ep::PerRun<bool> once{false};

  // Recording hooks (no recording on this platform).
  static inline ep::PerRun<bool> isRecording{false};
  bool isPaused = false;
  bool isRecordingFinished = false;
  bool showUploadStatus = true;

  void OnCreate() override;
  void OnStart() override;
};

}  // namespace echopet
