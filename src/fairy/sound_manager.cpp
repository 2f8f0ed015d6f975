/*
 * Reads the sound setting on creation and starts the tune if it is on. The play methods check only
 * the cached isSoundOn, so a changed setting takes effect after another SetInitSoundSetting.
 * Sources that are not there are skipped.
 */
#include "fairy/sound_manager.h"

#include "common/prefs_keys.h"
#include "platform/core/prefs_store.h"

namespace echopet {
namespace {

void StopSource(const ep::Ref<ep::AudioSource>& source) {
  if (auto* s = source.get()) s->Stop();
}

// Plays from the beginning, also when it was still playing.
void Restart(const ep::Ref<ep::AudioSource>& source) {
  if (auto* s = source.get()) {
    s->Stop();
    s->Play();
  }
}

}  // namespace

void SoundManager::OnCreate() {
  instance = *this;
  SetInitSoundSetting();
}

void SoundManager::SetInitSoundSetting() {
  // An absent key counts as on.
  isSoundOn = !ep::PrefsStore::HasKey(prefs::kSound) || ep::PrefsStore::GetInt(prefs::kSound) != 0;
  if (isSoundOn) PlayBackgroudMusic();
}

void SoundManager::DeactiveAll() {
  StopSource(bgMusic);
  StopSource(birdFly);
  StopSource(winState);
}

void SoundManager::PlayBackgroudMusic() {
  if (!isSoundOn) return;
  // The other sounds stop first, so the tune does not start over flapping or the jingle.
  DeactiveAll();
  if (auto* music = bgMusic.get(); music && !music->isPlaying()) music->Play();
}

void SoundManager::PlayLevelComplete() {
  if (!isSoundOn) return;
  Restart(winState);
}

void SoundManager::PlayBirdFly() {
  if (!isSoundOn) return;
  Restart(birdFly);
}

void SoundManager::PlayBirdLand() {
  if (!isSoundOn) return;
  // A landing has no sound of its own here; it cuts off the flapping.
  StopSource(birdFly);
}

}  // namespace echopet
