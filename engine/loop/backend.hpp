#pragma once

namespace engine {

// What the frame loop needs of a platform: input, drawing and the length of each frame.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* name() const = 0;
  // Unscaled seconds the next frame advances.
  virtual double NextFrameDelta() = 0;
  virtual void PollInput() {}
  virtual void Render() {}
  virtual bool QuitRequested() const { return false; }
};

} // namespace engine
