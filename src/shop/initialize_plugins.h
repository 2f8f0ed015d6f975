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

  // Recording hooks: entry points for a screen recorder of the platform. None is
  // attached, so recording is reported unsupported and the callbacks are never called.
  static inline ep::PerRun<bool> isRecording{false};
  bool isPaused = false;
  bool isRecordingFinished = false;
  std::string previousThumbnail;  // sprite of the last recording's thumbnail
  bool showUploadStatus = true;

  bool IsRecordSupported() const { return false; }
  void RecordingStarted();
  void RecordingStopped();
  void ThumbnailReadyAtFilePath(const std::string&) {}
  void ThumbnailSuccess(const std::string& thumbnail);
  void ThumbnailError(const std::string& error);

  void OnCreate() override;
  void OnStart() override;
};

}  // namespace echopet
