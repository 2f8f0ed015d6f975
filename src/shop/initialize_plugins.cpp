#include "shop/initialize_plugins.h"

#include "common/prefs_keys.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"

namespace echopet {

void InitializePlugins::OnCreate() {
  if (!ep::PrefsStore::HasKey(prefs::kMyCoins))
    ep::PrefsStore::SetInt(prefs::kMyCoins, prefs::kStartingCoins);
}

void InitializePlugins::OnStart() {
  if (once) {
    ep::Destroy(gameObject());
    return;
  }
  ep::Log("querying....!!");
  once = true;
  _instance = this;
  ep::KeepAcrossLoads(gameObject());
}

void InitializePlugins::RecordingStarted() {
  isRecording = true;
  isPaused = false;
  isRecordingFinished = false;
}

void InitializePlugins::RecordingStopped() {
  isRecording = false;
  isRecordingFinished = true;
}

void InitializePlugins::ThumbnailSuccess(const std::string& thumbnail) {
  if (!thumbnail.empty()) previousThumbnail = thumbnail;
}

void InitializePlugins::ThumbnailError(const std::string& error) {
  ep::Log("Thumbnail loading failed: " + error);
}

}  // namespace echopet
