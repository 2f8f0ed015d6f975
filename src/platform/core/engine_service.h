// The base of a platform service (physics, audio, animation, rendering, UI): its hooks
// into the frame. A service's header needs only this, not the whole engine.
#pragma once

namespace ep {

// A platform service (physics, audio, animation, rendering, UI) hooked into the frame.
// Services are created on first use and live as long as the engine.
class EngineService {
 public:
  virtual ~EngineService() = default;
  // Services run in ascending order within each phase (then in creation order).
  virtual int order() const { return 0; }
  virtual void AfterInput() {}                  // pointer events, UI hit tests
  virtual void FixedStep(float /*seconds*/) {}  // after the components' physics step
  virtual void Animate() {}                     // tweens, animation sampling
  virtual void SceneSwitched() {}               // after a new scene became current
  virtual void Audio() {}                       // mix and hand to the device
  virtual void Draw() {}                        // render the frame
  virtual void BeforeShutdown() {}              // the world is about to be emptied
};

}  // namespace ep
