/*
 * Runs the alphabet on the TV: a press switches it on or off, and while it is on, frame time steps
 * the letters along until the last has had its turn and the greeting returns. StartCounter and
 * StopCounter change startCounter, which gates the stepping, together with tvOn, which other code
 * can read.
 */
#include "props/tv_alphabets.h"

#include "common/pet_voice.h"
#include "common/room_controller.h"
#include "common/sound_setting.h"
#include "menus/loader_panel.h"
#include "menus/popup_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/ui/tweens.h"

namespace echopet {
namespace {

constexpr const char* kGreeting = "Hi!";
const ep::Vec3 kScreenTextEuler{0, 39, 0};

// Null when the text is gone or its object has no audio source, so callers test the result.
ep::AudioSource* SongOf(const ep::Ref<ep::TextMesh>& mesh) {
  auto* text = mesh.get();
  return text ? text->gameObject().GetComponent<ep::AudioSource>() : nullptr;
}

}  // namespace

void TvAlphabets::Show(const std::string& text) {
  charVal = text;
  if (auto* mesh = myMesh.get()) mesh->text = text;
}

void TvAlphabets::OnPointerPress() {
  const RoomController* room = RoomController::Current();
  if ((room && room->ShopPanelOpen()) || LoaderPanel::loaderActive || PopupPanel::popupPanelActive)
    return;
  if (!once) {
    // The screen stops calling for attention once it has been found.
    once = true;
    if (auto* mesh = myMesh.get()) {
      ep::GameObject& text = mesh->gameObject();
      // Stopped at once: the components themselves go at the end of the frame.
      if (auto* spin = text.GetComponent<ep::TweenRotation>()) {
        spin->SetEnabled(false);
        ep::Destroy(*spin);
      }
      if (auto* pulse = text.GetComponent<ep::TweenScale>()) {
        pulse->SetEnabled(false);
        ep::Destroy(*pulse);
      }
      // Comes after the tweens are disabled, since a running tween could overwrite this resting
      // pose.
      text.transform().SetLocalEulerAngles(kScreenTextEuler);
      text.transform().SetLocalScale({1, 1, 1});
    }
  }
  // Checked before the click sound, so switching the TV off makes no click.
  if (startCounter) {
    StopCounter();
    return;
  }
  if (SoundOn())
    if (auto* click = gameObject().GetComponent<ep::AudioSource>()) click->Play();
  StartCounter();
}

void TvAlphabets::StartCounter() {
  tvOn = true;
  timer = 0;
  counter = 1;
  if (myMesh) Show("A");
  startCounter = true;
  if (auto* song = SongOf(myMesh)) {
    // With the sound off the song still plays, at volume 0. The room's sound switch changes just
    // the TV's volume, so a song not started here would stay silent when sound is turned on
    // midway.
    song->SetVolume(ep::PrefsStore::GetInt(prefs::kSound) != 0 ? 1.0f : 0.0f);
    song->Play();
  }
  if (RoomController* room = RoomController::Current()) room->TvStopit();
}

void TvAlphabets::StopCounter() {
  tvOn = false;
  startCounter = false;
  if (auto* song = SongOf(myMesh)) song->Stop();
  // tvOn is already false by now, which matters because the flag pauses listening. A busy pet is
  // not made to record.
  if (const RoomController* room = RoomController::Current(); room && !room->PetBusy())
    if (PetVoice* voice = room->PetListening()) voice->SubsequentRecord();
  Show(kGreeting);
}

void TvAlphabets::OnUpdate() {
  if (!startCounter) return;
  timer += ep::Time::deltaTime();
  if (timer < kLetterSeconds) return;
  timer = 0;
  ++counter;
  if (counter > kLetters) {
    StopCounter();
    if (auto* song = SongOf(myMesh)) song->Stop();
  }
  // The counter starts at 1 for "A", so 3 gives "C". One past the last letter gives the greeting
  // instead of a character beyond the alphabet.
  Show(counter <= kLetters ? std::string(1, static_cast<char>('A' + counter - 1)) : kGreeting);
}

}  // namespace echopet
