// The stored sound switch: sounds play only while "Sound" holds 1.
#pragma once

#include "common/prefs_keys.h"
#include "platform/core/prefs_store.h"

namespace echopet {

inline bool SoundOn() {
  return ep::PrefsStore::GetInt(prefs::kSound) == 1;
}

}  // namespace echopet
