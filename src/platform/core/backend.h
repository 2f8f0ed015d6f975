// What the engine needs of a backend: a frame clock, input events, and a present.
#pragma once

namespace ep {

class InputState;
class Engine;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool headless() const = 0;
  // Seconds since the previous frame; a window backend also paces to the target rate.
  virtual double FrameSeconds() = 0;
  // Reads the platform's events into the input queue (quit, pause and resize go to the engine).
  virtual void Poll(Engine& engine, InputState& input) = 0;
  virtual void Present() {}
};

}  // namespace ep
