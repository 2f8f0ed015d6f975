// What the pet's action code needs of its listen-and-repeat loop: stop listening (and any
// replay) before an action, listen again after it. The loop's component implements it, so
// the character folder reaches the voice folder without including it.
#pragma once

namespace echopet {

class PetVoice {
 public:
  virtual void StopIt() = 0;
  virtual void SubsequentRecord() = 0;

 protected:
  ~PetVoice() = default;
};

}  // namespace echopet
