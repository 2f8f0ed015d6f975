// The still part of the first camera's view, kept as a picture. Meshes that have
// not changed for a while (same mesh, transform, material, texture, camera, lights and
// screen size) are drawn once into an off-screen colour and depth buffer; each frame
// starts from a copy of it, and everything else is drawn over it as before. On a software
// rasterizer that saves shading most of a room's pixels every frame. The picture is
// redrawn whenever what it holds changes, only around the meshes that changed when they
// are small on screen; where the copy is not possible it switches itself off and frames
// are drawn in full.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/still_order.h"

namespace ep {

class MeshRenderer;
struct LightingEnvironment;

class StaticLayer {
 public:
  // Frames a mesh must stay unchanged before it joins the picture.
  static constexpr int kStillFrames = 30;
  // A mesh that has not changed since it appeared joins sooner, so that the scenery is in
  // the picture within a room's first frames.
  static constexpr int kFirstStillFrames = 3;
  // Each time a mesh leaves the picture it waits twice as long to join again, up to this
  // many doublings: a part that keeps stopping and moving stays out instead of making the
  // picture be drawn again and again.
  static constexpr int kMostDoublings = 5;
  // A mesh that stayed in the picture this many frames before leaving it is not churning
  // (a room's scenery changed once, say): it leaves without a longer wait.
  static constexpr int kSettledFrames = 300;
  // A mesh that has not been a candidate for this many frames is forgotten, unless the
  // picture as drawn holds it. One that was in the picture and comes back unchanged after
  // kStillFrames or more frames away rejoins at once, without counting as a leave.
  static constexpr int kForgetFrames = 600;
  // Frames a mesh must stay unchanged to join: `changed` whether it ever changed since it
  // appeared, `leaves` how often it left the picture.
  static int FramesToJoin(bool changed, int leaves);

  StaticLayer() = default;
  ~StaticLayer();
  StaticLayer(const StaticLayer&) = delete;
  StaticLayer& operator=(const StaticLayer&) = delete;

  // What a mesh draws, as a key: anything that changes its pixels changes the key.
  static uint64_t KeyOf(const MeshRenderer& mesh);
  // What every mesh's pixels depend on besides itself: where the view is from (PlaceKey)
  // and its look, the sky and the lights.
  static uint64_t ViewKey(uint64_t place, const LightingEnvironment& lights, Color background);
  // Where a view is from, whatever its look: the camera and the picture's size.
  static uint64_t PlaceKey(const Mat4& viewProj, Vec3 eye, int width, int height);

  // Once a frame, with the mesh candidates in drawing order: which of them the picture
  // holds this frame. Empty when the picture is off or holds nothing. Candidates from
  // `firstSeeThrough` on are see-through: each is decided after the opaque ones, and
  // joins only when `mayHold(index, in the picture)` says yes and, for its FramesToJoin
  // frames running, either that or `mayHold(index, unchanged since the last frame)` did.
  // `place`: the view's PlaceKey, kept with the picture drawn in it (0 when not told).
  using SeeThroughCheck = std::function<bool(size_t, const std::vector<bool>&)>;
  const std::vector<bool>& Choose(const std::vector<const MeshRenderer*>& candidates,
                                  uint64_t viewKey, size_t firstSeeThrough = SIZE_MAX,
                                  const SeeThroughCheck& mayHold = nullptr, uint64_t place = 0);
  bool holdsAnything() const { return holding_ > 0; }
  // Instead of Choose, for a second picture of the same scenery in another view (the
  // look a fade leaves): this frame it holds what `leader` chose in its last Choose.
  void Follow(const StaticLayer& leader, uint64_t viewKey, uint64_t place = 0);
  // Trades pictures as drawn (buffers and what they hold) with `other`, each keeping its
  // own choice: a picture already drawn in the view the other needs is not drawn again.
  void SwapPictures(StaticLayer& other);
  // The view the picture was last drawn in (0 before the first), and its place.
  uint64_t drawnView() const { return drawnView_; }
  uint64_t drawnPlace() const { return drawnPlace_; }
  // Gives back the picture's buffers: nothing is drawn until the next drawing.
  void ReleasePicture();
  // The picture as drawn holds the same meshes, unchanged, as `other`'s.
  bool DrawnAlike(const StaticLayer& other) const;
  // Its pixels were changed in place (bound with BindTarget) to show `viewKey`: so it is
  // drawn in that view now, and no longer stale when it holds what it was chosen to.
  void Repainted(uint64_t viewKey);
  // The picture's colour as a texture (0 before the first drawing), rows as kept (Target).
  unsigned pictureTexture() const { return target_.color; }
  bool pictureUpsideDown() const { return target_.upsideDown; }
  // By candidate of the last Choose: not in the picture yet, unchanged since it appeared,
  // and to join once it has waited its kFirstStillFrames (a new scene's scenery in its
  // first frames); and how many are.
  const std::vector<bool>& waiting() const { return waiting_; }
  int joiningSoon() const {
    return static_cast<int>(std::count(waiting_.begin(), waiting_.end(), true));
  }
  // The picture must be drawn again before it is copied.
  bool stale() const { return signature_ != drawnSignature_; }
  // What the picture holds as chosen in the last Choose or Follow, and as drawn: the same
  // meshes unchanged in the same view have the same signature.
  uint64_t signature() const { return signature_; }
  uint64_t drawnSignature() const { return drawnSignature_; }
  // Frames (of Choose or Follow) since the picture as drawn last changed: drawn, repainted
  // or traded.
  uint64_t framesShown() const { return frame_ - shownSince_; }
  // Makes `other`'s picture a copy of this one as drawn (its buffers made or resized to
  // this one's); false, with `other` unchanged, when there is none or it cannot be.
  bool CopyPictureTo(StaticLayer& other) const;

  // When stale: the part of the picture that must be drawn again, from each candidate's
  // pixels on screen (`areas`, read for the held ones): where meshes left, joined or
  // changed since it was last drawn. The whole picture when it is new, the view changed,
  // or the change covers more than kMostPartialShare of it.
  PixelArea RedrawArea(const std::vector<PixelArea>& areas, int width, int height);
  static constexpr float kMostPartialShare = 0.5f;

  // Binds the picture's framebuffer (made or resized to the screen) and clears `area` of it;
  // then draw the held meshes (the scissor keeps them to `area`) and call EndRedraw with
  // the same `areas` RedrawArea had.
  bool BeginRedraw(int width, int height, Color background, const PixelArea& area);
  void EndRedraw(const std::vector<PixelArea>& areas);
  // An off-screen colour and depth buffer in the picture's formats (those of the window,
  // so that depth copies work), and how the picture is kept in them.
  struct Target {
    unsigned framebuffer = 0, color = 0, depth = 0;
    bool withStencil = false;  // the depth buffer holds the stencil too
    bool upsideDown = false;   // rows stored top-down, as the window keeps its own
  };
  // The picture's buffers as they are now.
  const Target& picture() const { return target_; }
  // False with the reason when it cannot be made.
  static bool MakeTarget(int width, int height, Target& target, std::string& problem);
  static void ReleaseTarget(Target& target);
  // Binds `target` (width x height) to draw into as into the picture, the scissor on
  // `area`; UnbindTarget when done, before anything is drawn into the window.
  static void BindTarget(const Target& target, int width, int height, const PixelArea& area);
  static void UnbindTarget(const Target& target);
  // Binds `target` as BindTarget does and clears `area` of its colour (to `background`),
  // depth and stencil, as the picture is cleared before a redraw.
  static void BindAndClear(const Target& target, int width, int height, const PixelArea& area,
                           Color background);
  // Copies colour, depth (and stencil) of `target` to the window at (x, y), as the
  // picture is copied; leaves the window's framebuffer bound.
  static void CopyTarget(const Target& target, int width, int height, int x, int y);
  // Copies colour and depth to the screen at (x, y), the bottom-left of the game's picture;
  // false (and off for good) if that fails.
  bool CopyToScreen(int x, int y, int width, int height);

 private:
  struct Seen {
    uint64_t key = 0;
    int stillFrames = 0;
    uint64_t frame = 0;  // the last frame it was a candidate in
    bool changed = false;
    bool held = false;
    int heldFrames = 0;  // in the picture without a break
    int leaves = 0;
    bool heldWhenHidden = false;  // in the picture when it stopped being drawn
  };
  struct Drawn {
    uint64_t key = 0;
    PixelArea area;
    bool found = false;  // scratch for RedrawArea
  };
  static void Leave(Seen& s);
  // Copies colour, depth (and stencil) of `from` into the framebuffer `into` at (x, y),
  // unclipped, rows turned over when `flip`; leaves the window's framebuffer bound.
  static void Blit(const Target& from, unsigned into, int width, int height, int x, int y,
                   bool flip);
  // What the picture as chosen holds, in `viewKey`: it is stale while this differs from
  // the drawn one.
  static uint64_t SignatureOf(uint64_t viewKey, const std::vector<const MeshRenderer*>& candidates,
                              const std::vector<uint64_t>& keys, const std::vector<bool>& held);
  void Release();

  std::unordered_map<const MeshRenderer*, Seen> seen_;
  std::vector<bool> held_;
  std::vector<bool> steady_;  // unchanged since the last frame
  std::vector<bool> waiting_;
  std::vector<const MeshRenderer*> candidates_;  // of the last Choose
  std::vector<uint64_t> keys_;
  uint64_t viewKey_ = 0;
  // What the picture holds as drawn, and its view.
  std::unordered_map<const MeshRenderer*, Drawn> drawn_;
  uint64_t drawnView_ = 0;
  uint64_t place_ = 0, drawnPlace_ = 0;
  int holding_ = 0;
  uint64_t frame_ = 0;
  uint64_t signature_ = 0;
  uint64_t drawnSignature_ = 0;
  uint64_t shownSince_ = 0;  // the frame the picture as drawn last changed
  bool off_ = false;
  Target target_;
  int width_ = 0, height_ = 0;
};

}  // namespace ep
