// Loads a named scene at once from a button, without the loading panel.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace echopet {

class SceneChanger : public ep::Component {
 public:
  std::string sceneName;
  void LoadScene();
};

}  // namespace echopet
