#include "scenes/menu_music.h"

#include "common/prefs_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/prefs_store.h"
#include "scenes/sounds/sound_bank.h"

namespace echopet {
namespace {

constexpr const char* kMenuMusic = "menuMusic";

// Waits, frame by frame, for the tune a worker is still making.
class MenuMusicArrival : public ep::Component {
 public:
  void OnUpdate() override {
    const auto tune = sounds::ClipIfReady(kMenuMusic);
    if (!tune) return;
    SetEnabled(false);
    auto* source = gameObject().GetComponent<ep::AudioSource>();
    if (!source) return;
    source->SetClip(*tune);
    if (ep::PrefsStore::GetInt(prefs::kSound) == 1) source->Play();
  }
};

}  // namespace

void PrepareMenuMusicInBackground() {
  // The menu shows without it (GiveMenuMusic): it takes only what the start leaves idle.
  sounds::PrepareInBackground({kMenuMusic}, ep::WorkerPriority::AfterFirstFrame);
}

ep::AudioClip MenuMusic() {
  return sounds::Clip(kMenuMusic);
}

void GiveMenuMusic(ep::AudioSource& source) {
  if (const auto tune = sounds::ClipIfReady(kMenuMusic))
    source.SetClip(*tune);
  else
    source.gameObject().AddComponent<MenuMusicArrival>();
}

}  // namespace echopet
