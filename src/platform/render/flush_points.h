// When to hand the drawing so far to the GL driver (glFlush) in the middle of a frame. A
// software rasterizer starts shading only once commands are handed over; until then its
// threads wait while the game's thread prepares the rest of the frame. Handing over every
// few thousand triangles lets both work at once.
#pragma once

namespace ep {

class FlushPoints {
 public:
  static constexpr int kTrianglesPerFlush = 5000;

  // `on` false: never due (hardware starts work by itself).
  explicit FlushPoints(bool on = false) : on_(on) {}
  // Counts a draw of `triangles`; true when the drawing so far should be handed over.
  bool Drawn(int triangles);
  // True when anything was drawn since the last hand-over, which then counts as done.
  bool Pending();

 private:
  bool on_;
  int sinceFlush_ = 0;
};

}  // namespace ep
