// The main room's TV: a tap runs the alphabet from "A" to "Z", a letter every 0.8 s with
// its song, then "Hi!"; another tap stops it. While it runs the pet does not listen, and
// `tvOn` tells the rest of the game so. The screen text's object carries the song and
// the attention tweens; the tapped TV object carries the click.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/per_run.h"
#include "platform/render/text_mesh.h"

namespace echopet {

class TvAlphabets : public ep::Component {
 public:
  ep::Ref<ep::TextMesh> myMesh;

  static inline ep::PerRun<bool> tvOn{false};

  static constexpr float kLetterSeconds = 0.8f;
  static constexpr int kLetters = 26;

  void StartCounter();
  void StopCounter();

  void OnPointerPress() override;
  void OnUpdate() override;

 private:
  void Show(const std::string& text);

  int counter = 0;  // 1 = "A" ... 26 = "Z"
  bool startCounter = false;
  bool once = false;
  float timer = 0;
  std::string charVal;
};

}  // namespace echopet
