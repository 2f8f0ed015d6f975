// A trigger meant for objects of one tag ("Character" unless set); it only compares the
// tag of what enters it.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace echopet {

class Target : public ep::Component {
 public:
  std::string targetTagName;

  void OnCreate() override;
  void OnTriggerEnter2D(ep::Collider2D& other) override;

  // Whether the last object that entered carried the tag.
  bool lastEnteredMatched() const { return lastEnteredMatched_; }

 private:
  bool lastEnteredMatched_ = false;
};

}  // namespace echopet
