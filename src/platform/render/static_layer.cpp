/*
 * Keeps a picture of the meshes that stand still and tracks when it no longer matches them. Each
 * frame Choose, or Follow for a second view, settles which meshes are held and hashes them with
 * the view into a signature; the picture is stale while that differs from the signature it was
 * drawn with. A stale picture goes through RedrawArea, BeginRedraw, the caller's drawing and
 * EndRedraw, in that order, before CopyToScreen. What was chosen and what was drawn are kept
 * apart, so pictures can be traded or copied between layers without touching either one's choice.
 */
#include "platform/render/static_layer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace ep {
namespace {

// FNV-1a over raw bytes.
class Hasher {
 public:
  // Hashes the value's bytes as they lie in memory, so T must be trivially copyable, and padding
  // inside it would count too. Pointers are hashed by address, not by what they point to.
  template <typename T>
  Hasher& Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
    return *this;
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 1469598103934665603ull;
};

// The depth (and stencil) format of the window's framebuffer: a depth copy needs the
// same on both sides.
GLenum ScreenDepthFormat() {
  GLint depth = 0, stencil = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                        GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                        GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
  // The sizes must match a format exactly. 24 bits with 8 of stencil gives the packed format,
  // while 16 bits with any stencil gives 0, which MakeTarget takes as a failure.
  if (depth == 24) return stencil == 8 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
  if (depth == 16 && stencil == 0) return GL_DEPTH_COMPONENT16;
  if (depth == 32 && stencil == 0) return GL_DEPTH_COMPONENT32;
  return 0;
}

}  // namespace

StaticLayer::~StaticLayer() {
  Release();
}

void StaticLayer::Release() {
  ReleaseTarget(target_);
  width_ = height_ = 0;
  drawn_.clear();
}

void StaticLayer::ReleasePicture() {
  Release();
  drawnView_ = drawnPlace_ = 0;
  // The complement can never equal the signature itself, so stale() is true from here on, whatever
  // was chosen.
  drawnSignature_ = ~signature_;
}

// The mesh must have a material, which is read without a check. A new field that affects the
// pixels has to be added here, or a change to it would leave the old pixels in the picture.
uint64_t StaticLayer::KeyOf(const MeshRenderer& mesh) {
  const Material& m = *mesh.sharedMaterial();
  Hasher h;
  h.Add(mesh.mesh.get()).Add(mesh.transform().localToWorld()).Add(&m.shader());
  h.Add(m.color).Add(m.textureScale).Add(m.textureOffset).Add(m.shininess).Add(m.emission);
  h.Add(m.doubleSided).Add(m.mainTexture.get());
  // The revision tells apart two contents of one texture object, whose address stays the same.
  h.Add(m.mainTexture ? m.mainTexture->revision() : 0);
  return h.value();
}

uint64_t StaticLayer::PlaceKey(const Mat4& viewProj, Vec3 eye, int width, int height) {
  Hasher h;
  h.Add(viewProj).Add(eye).Add(width).Add(height);
  return h.value();
}

// The place is hashed in, so a moved camera changes this key too, while a change of light or
// background alone leaves the place key as it was. The lights count in their order: the same ones
// listed differently give another key.
uint64_t StaticLayer::ViewKey(uint64_t place, const LightingEnvironment& lights, Color background) {
  Hasher h;
  h.Add(place).Add(lights.ambient).Add(background);
  for (const auto& s : lights.sources) h.Add(s.directional).Add(s.vector).Add(s.color).Add(s.range);
  return h.value();
}

int StaticLayer::FramesToJoin(bool changed, int leaves) {
  if (!changed && leaves == 0) return kFirstStillFrames;
  // A mesh that changed but never left waits 30 frames, after one leave 60, after two 120. From
  // five leaves on it stays at 30 << 5 = 960.
  return kStillFrames << std::min(leaves, kMostDoublings);
}

void StaticLayer::Leave(Seen& s) {
  // After 300 frames in the picture the count of leaves starts again at 0; after 299 it still goes
  // up by one.
  s.leaves = s.heldFrames >= kSettledFrames ? 0 : s.leaves + 1;
  s.heldFrames = 0;
}

// Walks the candidates once, updating how long each has been unchanged and moving it in or out of
// the picture, then sweeps the meshes that were not passed this frame. The opaque ones come first
// in the list, so held_ and steady_ are already settled for them when a see-through one is judged.
const std::vector<bool>& StaticLayer::Choose(const std::vector<const MeshRenderer*>& candidates,
                                             uint64_t viewKey, size_t firstSeeThrough,
                                             const SeeThroughCheck& mayHold, uint64_t place) {
  ++frame_;
  place_ = place;
  held_.assign(off_ ? 0 : candidates.size(), false);
  candidates_ = candidates;
  keys_.resize(candidates.size());
  viewKey_ = viewKey;
  steady_.assign(candidates.size(), false);
  waiting_.assign(candidates.size(), false);
  holding_ = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const uint64_t key = keys_[i] = KeyOf(*candidates[i]);
    const auto [entry, fresh] = seen_.try_emplace(candidates[i]);
    Seen& s = entry->second;
    // A fresh entry has frame 0, which in the very first call would look like the frame before;
    // hence the test for fresh.
    const bool seenLastFrame = !fresh && s.frame + 1 == frame_;
    if (seenLastFrame && s.key != key) s.changed = true;
    // The frame a mesh appears in counts as 0, so with a wait of 3 it joins in its fourth frame. A
    // gap in being drawn starts the count over, just as a change does.
    s.stillFrames = s.key == key && seenLastFrame ? s.stillFrames + 1 : 0;
    if (!fresh && !seenLastFrame && std::exchange(s.heldWhenHidden, false)) {
      // Back unchanged after being put away for a while (a panel over the room): still
      // as it was, and the picture may still hold it as drawn. A short absence is churn.
      if (s.key == key && frame_ - s.frame > static_cast<uint64_t>(kStillFrames))
        s.stillFrames = FramesToJoin(s.changed, s.leaves);
      else
        Leave(s);
    }
    s.key = key;
    s.frame = frame_;
    steady_[i] = s.stillFrames > 0;
    // The old state is taken out before the new one is decided, so a mesh that drops out is
    // noticed below exactly once.
    const bool wasHeld = std::exchange(s.held, false);
    bool join = !off_;
    bool mayJoin = join;
    if (join && i >= firstSeeThrough) {
      // Judged against what is in the picture now, and for counting the frames against
      // what stays put, so that it can join together with the opaque meshes it lies over.
      const bool now = mayHold && mayHold(i, held_);
      // When neither check agrees the wait starts over. Without a check given, no see-through mesh
      // ever joins.
      if (!now && !(mayHold && mayHold(i, steady_))) s.stillFrames = 0;
      join = mayJoin = now;
    }
    join = join && s.stillFrames >= FramesToJoin(s.changed, s.leaves);
    waiting_[i] = mayJoin && !join && !s.changed && s.leaves == 0;
    // A mesh that moves after 40 frames in the picture gets its first leave here, and with its
    // change noted it must now stay still for 60 frames.
    if (wasHeld && !join) Leave(s);
    if (!join) continue;
    s.held = true;
    ++s.heldFrames;
    held_[i] = true;
    ++holding_;
  }
  // A mesh that stopped being drawn while in the picture left it too; whether that was
  // churn is decided when it comes back. One the drawn picture holds is not forgotten.
  for (auto it = seen_.begin(); it != seen_.end();) {
    Seen& s = it->second;
    if (s.frame != frame_ && std::exchange(s.held, false)) s.heldWhenHidden = true;
    // A mesh last seen in frame 100 is kept through frame 700 and dropped in frame 701, unless
    // drawn_ still lists it.
    const bool forget = s.frame + kForgetFrames < frame_ && !drawn_.contains(it->first);
    it = forget ? seen_.erase(it) : std::next(it);
  }
  // Callers get an empty list, not one full of false, when nothing is held.
  if (!holding_) held_.clear();
  signature_ = SignatureOf(viewKey, candidates_, keys_, held_);
  return held_;
}

// Held meshes are hashed in drawing order, so the same meshes drawn in another order make the
// picture stale too. With an empty held list the signature depends on the view key alone.
uint64_t StaticLayer::SignatureOf(uint64_t viewKey,
                                  const std::vector<const MeshRenderer*>& candidates,
                                  const std::vector<uint64_t>& keys,
                                  const std::vector<bool>& held) {
  Hasher signature;
  signature.Add(viewKey);
  for (size_t i = 0; i < held.size(); ++i)
    if (held[i]) signature.Add(candidates[i]).Add(keys[i]);
  return signature.value();
}

// The leader must have made its choice for this frame already, as its lists are copied as they
// stand. Keys of the meshes do not depend on the view, so they hold here too; the signature is
// made anew with this layer's own view.
void StaticLayer::Follow(const StaticLayer& leader, uint64_t viewKey, uint64_t place) {
  ++frame_;
  place_ = place;
  candidates_ = leader.candidates_;
  keys_ = leader.keys_;
  held_ = off_ ? std::vector<bool>{} : leader.held_;
  holding_ = off_ ? 0 : leader.holding_;
  viewKey_ = viewKey;
  signature_ = SignatureOf(viewKey, candidates_, keys_, held_);
}

bool StaticLayer::DrawnAlike(const StaticLayer& other) const {
  // With equal counts, finding each mesh of one side in the other is enough to show that both hold
  // the same set. The views are not compared.
  if (drawn_.size() != other.drawn_.size()) return false;
  return std::all_of(drawn_.begin(), drawn_.end(), [&other](const auto& entry) {
    const auto it = other.drawn_.find(entry.first);
    return it != other.drawn_.end() && it->second.key == entry.second.key;
  });
}

void StaticLayer::Repainted(uint64_t viewKey) {
  shownSince_ = frame_;
  drawnView_ = viewKey;
  drawnPlace_ = place_;
  // Stale unless what it holds as drawn is what it was last chosen to hold.
  bool asChosen = static_cast<int>(drawn_.size()) == holding_;
  for (size_t i = 0; asChosen && i < held_.size(); ++i) {
    if (!held_[i]) continue;
    const auto it = drawn_.find(candidates_[i]);
    asChosen = it != drawn_.end() && it->second.key == keys_[i];
  }
  drawnSignature_ = asChosen ? SignatureOf(viewKey, candidates_, keys_, held_) : ~signature_;
}

void StaticLayer::SwapPictures(StaticLayer& other) {
  std::swap(target_, other.target_);
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  std::swap(drawn_, other.drawn_);
  std::swap(drawnView_, other.drawnView_);
  std::swap(drawnPlace_, other.drawnPlace_);
  std::swap(drawnSignature_, other.drawnSignature_);
  // Each layer counts its own frames, so each restarts its time shown from its own counter.
  shownSince_ = frame_;
  other.shownSince_ = other.frame_;
}

bool StaticLayer::CopyPictureTo(StaticLayer& other) const {
  if (off_ || other.off_ || !target_.framebuffer) return false;
  if (!other.target_.framebuffer || other.width_ != width_ || other.height_ != height_) {
    other.Release();
    std::string problem;
    if (!MakeTarget(width_, height_, other.target_, problem)) return false;
    other.width_ = width_;
    other.height_ = height_;
  }
  // Both keep their rows the same way: a straight copy.
  Blit(target_, other.target_.framebuffer, width_, height_, 0, 0, false);
  // The record of what is drawn goes along with the pixels, so the other layer can later work out
  // a partial redraw from it.
  other.drawn_ = drawn_;
  other.drawnView_ = drawnView_;
  other.drawnPlace_ = drawnPlace_;
  other.drawnSignature_ = drawnSignature_;
  other.shownSince_ = other.frame_;
  return true;
}

// Must run before BeginRedraw, which may replace the buffers, and before EndRedraw, which
// overwrites the record of old areas compared here.
PixelArea StaticLayer::RedrawArea(const std::vector<PixelArea>& areas, int width, int height) {
  const PixelArea whole{0, 0, width, height};
  if (!target_.framebuffer || width != width_ || height != height_ || drawnView_ != viewKey_ ||
      drawn_.empty())
    return whole;
  PixelArea area;
  for (auto& [mesh, d] : drawn_) d.found = false;
  for (size_t i = 0; i < held_.size(); ++i) {
    if (!held_[i]) continue;
    const auto d = drawn_.find(candidates_[i]);
    if (d != drawn_.end()) {
      d->second.found = true;
      if (d->second.key == keys_[i]) continue;
      // A mesh that moved adds both the place it was drawn at and its new one: the first must be
      // cleared of its old pixels, the second drawn.
      area = area.Joined(d->second.area);
    }
    area = area.Joined(areas[i]);
  }
  for (const auto& [mesh, d] : drawn_)
    if (!d.found) area = area.Joined(d.area);
  // Nothing joined, left or changed: the order of drawing did; draw it all again.
  if (area.empty()) return whole;
  // In an 800 x 600 picture a change of more than 240000 pixels redraws it all; exactly half is
  // still done in part.
  if (float(area.pixels()) > kMostPartialShare * float(whole.pixels())) return whole;
  return area;
}

// Expects an empty target, as the names in it are overwritten without being deleted. After a
// failure the target holds no buffers. The window's framebuffer is left bound either way.
bool StaticLayer::MakeTarget(int width, int height, Target& target, std::string& problem) {
  const GLenum depthFormat = ScreenDepthFormat();
  if (!depthFormat) {
    problem = "the window's depth buffer cannot be copied";
    return false;
  }
  glGenFramebuffers(1, &target.framebuffer);
  glGenTextures(1, &target.color);
  glGenRenderbuffers(1, &target.depth);
  // Given as blue-first bytes, the colour is kept in the window's own byte order, so that
  // a software rasterizer copies it as memory instead of drawing it as a quad.
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  // This flag settles the attachment point here and whether Blit copies the stencil, so it must
  // follow the format chosen.
  target.withStencil = depthFormat == GL_DEPTH24_STENCIL8;
  glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                            target.withStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                            GL_RENDERBUFFER, target.depth);
  // Rows top-down as the window keeps its own: copied back with a flip, the copy is then a
  // straight one. The clip origin keeps facing and edge rules as in the window.
  target.upsideDown = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (complete) return true;
  ReleaseTarget(target);
  problem = "no off-screen buffer for the still scenery";
  return false;
}

void StaticLayer::ReleaseTarget(Target& target) {
  if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
  if (target.color) glDeleteTextures(1, &target.color);
  if (target.depth) glDeleteRenderbuffers(1, &target.depth);
  // Zeroed names make a second release do nothing, and tell the callers that the buffers must be
  // made again.
  target = {};
}

void StaticLayer::BindTarget(const Target& target, int width, int height, const PixelArea& area) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, width, height);
  glEnable(GL_SCISSOR_TEST);  // in the target's own pixels, not the window's
  if (target.upsideDown) glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
  // Areas count rows from the bottom, but a top-down target stores them the other way: in a height
  // of 600, rows 100 to 150 start at 600 - 150 = 450.
  const int y0 = target.upsideDown ? height - area.y1 : area.y0;
  glScissor(area.x0, y0, area.x1 - area.x0, area.y1 - area.y0);
}

void StaticLayer::BindAndClear(const Target& target, int width, int height, const PixelArea& area,
                               Color background) {
  BindTarget(target, width, height, area);
  glClearColor(background.r, background.g, background.b, 1);
  // Clearing obeys the write masks, so a mask left closed by an earlier draw would keep old depth
  // or stencil. It obeys the scissor as well, which confines it to the area.
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void StaticLayer::UnbindTarget(const Target& target) {
  // The clip origin is global state, not part of the framebuffer; left as it was, it would turn
  // the window's drawing upside down. The viewport and scissor stay as BindTarget set them.
  if (target.upsideDown) glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void StaticLayer::CopyTarget(const Target& target, int width, int height, int x, int y) {
  Blit(target, 0, width, height, x, y, target.upsideDown);
}

void StaticLayer::Blit(const Target& from, unsigned into, int width, int height, int x, int y,
                       bool flip) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
  // Unclipped, and depth with its stencil when they share a buffer, so that nothing asks
  // for a drawn copy. The window's stencil is cleared wherever it is used.
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  // The scissor would clip the copy as well, and after a partial redraw it may still cover just
  // the redrawn area.
  glDisable(GL_SCISSOR_TEST);
  const GLbitfield buffers =
      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (from.withStencil ? GL_STENCIL_BUFFER_BIT : 0);
  // Swapping the source's ends turns the rows over: with a height of 600, row 599 of the source
  // lands on the lowest row of the destination. Depth and stencil can be copied with GL_NEAREST
  // and no other filter.
  const int srcY0 = flip ? height : 0, srcY1 = flip ? 0 : height;
  glBlitFramebuffer(0, srcY0, width, srcY1, x, y, x + width, y + height, buffers, GL_NEAREST);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool StaticLayer::BeginRedraw(int width, int height, Color background, const PixelArea& area) {
  if (off_) return false;
  // New buffers hold undefined pixels. RedrawArea gives the whole picture in the same cases, so
  // the clear below covers all of them.
  if (!target_.framebuffer || width != width_ || height != height_) {
    Release();
    std::string problem;
    if (!MakeTarget(width, height, target_, problem)) {
      Log("renderer: " + problem + "; drawing every frame in full");
      off_ = true;
      return false;
    }
    width_ = width;
    height_ = height;
  }
  BindAndClear(target_, width, height, area, background);
  return true;
}

void StaticLayer::EndRedraw(const std::vector<PixelArea>& areas) {
  UnbindTarget(target_);
  shownSince_ = frame_;
  drawnSignature_ = signature_;
  drawn_.clear();
  // All held meshes are recorded, also those outside a partial redraw, whose pixels are still in
  // the picture from before. The areas kept here are what the next RedrawArea clears when a mesh
  // moves or leaves.
  for (size_t i = 0; i < held_.size(); ++i)
    if (held_[i]) drawn_[candidates_[i]] = {keys_[i], areas[i]};
  drawnView_ = viewKey_;
  drawnPlace_ = place_;
}

bool StaticLayer::CopyToScreen(int x, int y, int width, int height) {
  if (off_ || !target_.framebuffer) return false;
  // Errors left by earlier calls are drained first, so that one found after the copy belongs to
  // the copy.
  while (glGetError() != GL_NO_ERROR) {
  }
  CopyTarget(target_, width, height, x, y);
  if (glGetError() != GL_NO_ERROR) {
    Log("renderer: cannot copy the still scenery to the window; drawing every frame in full");
    // Turning off is final for this layer: later calls of Choose hold nothing, and BeginRedraw and
    // CopyToScreen return false at once.
    off_ = true;
    Release();
    return false;
  }
  return true;
}

}  // namespace ep
