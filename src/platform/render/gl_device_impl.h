// Inside the GL device: its state (GlDevice::Impl) and the vertex layouts its files share.
// The device's drawing is split by concern: gl_device.cpp (set-up, the frame, the states
// met ahead), gl_device_scene.cpp (a camera's meshes, sprites, text and particles),
// gl_device_still.cpp (the still scenery's picture and a fading look's blend),
// gl_device_canvas.cpp (the UI canvas), gl_device_textures.cpp (textures, the sprite atlas
// and fonts). Only those files include this header.
#pragma once

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/letterbox.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/draw_state_log.h"
#include "platform/render/flush_points.h"
#include "platform/render/font.h"
#include "platform/render/gl_device.h"
#include "platform/render/light.h"
#include "platform/render/look_warmer.h"
#include "platform/render/mesh_look.h"
#include "platform/render/mesh_programs.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/state_warmup.h"
#include "platform/render/static_layer.h"

namespace ep {

class MeshRenderer;
class SpriteRenderer;
class TextMesh;
class ParticleSystem;

// The particles' picture when a system names none.
inline constexpr const char* kDefaultParticle = "ep/soft-dot";

struct QuadVertex {
  Vec3 pos;
  Vec2 uv;
  Vec4 color;
};

struct CanvasVertex {
  Vec2 pos;
  Vec2 uv;
  Vec4 color;
  Vec2 local;
  Vec2 fill;  // method (0 horizontal, 1 vertical, 2 radial, 3 none), amount
};

struct GpuMesh {
  std::weak_ptr<const Mesh> owner;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  bool coversOnce = false;        // see CoversEachPixelOnce
  std::optional<Vec3> oneNormal;  // the normal of every vertex, when they all share one
};

struct GpuTexture {
  std::weak_ptr<Texture> owner;
  GLuint id = 0;
  uint64_t revision = 0;
  bool opaque = false;         // every pixel's alpha is full
  std::optional<Color> solid;  // its one colour, when every texel is that opaque colour
};

inline Vec4 V(Color c) {
  return {c.r, c.g, c.b, c.a};
}
inline Color Mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

inline MeshFrame MeshFrameOf(const Camera& cam, const LightingEnvironment& env) {
  MeshFrame frame;
  frame.viewProj = cam.viewProjection();
  frame.eye = cam.transform().position();
  frame.ambient = env.ambient;
  frame.lightCount = std::min<int>(static_cast<int>(env.sources.size()), 4);
  for (int i = 0; i < frame.lightCount; ++i) {
    const auto& s = env.sources[static_cast<size_t>(i)];
    frame.lightVec[static_cast<size_t>(i)] = Vec4(s.vector, s.directional ? 1.0f : 0.0f);
    frame.lightColor[static_cast<size_t>(i)] = Vec4(s.color, s.range);
  }
  return frame;
}

struct LineVertex {
  Vec3 pos;
  Color color;
};

struct GlDevice::Impl {
  WindowBackend* window = nullptr;
  MeshPrograms meshPrograms;
  GLuint quadProgram = 0, lineProgram = 0, pictureProgram = 0;
  // The canvas program by variant: glyphs (1), filled (2) and solid (4, never with glyphs).
  struct CanvasProgram {
    GLuint id = 0;
    GLint screen = -1, tex = -1;
  };
  std::array<CanvasProgram, 8> canvasPrograms{};
  // Sprites of the atlas (at `solidRevision`) whose every pixel is opaque white.
  std::map<std::string, bool, std::less<>> solidWhite;
  uint64_t solidRevision = 0;
  GLuint lineVao = 0, lineVbo = 0;
  GLint lineViewProj = -1;
  std::vector<LineVertex> lineVerts;
  GLuint quadVao = 0, quadVbo = 0, canvasVao = 0, canvasVbo = 0;
  GLuint white = 0, atlas = 0;
  uint64_t atlasRevision = 0;
  GLuint fontTex[2] = {0, 0};
  std::map<const Mesh*, GpuMesh> meshes;
  std::map<const Texture*, GpuTexture> textures;
  std::set<std::string> missingSprites;
  std::vector<QuadVertex> quads;
  std::vector<CanvasVertex> canvasVerts;
  std::vector<GlyphQuad> glyphs;
  std::vector<std::pair<float, const Particle*>> sortedParticles;
  // The still scenery's picture of the camera that leads the frame (the first one drawn).
  std::unique_ptr<StaticLayer> stillLayer = std::make_unique<StaticLayer>();
  // The still scenery in another look: while a look fades on the first camera, the look
  // it leaves, shown over stillLayer's (in the look it goes to); else the look last left
  // from the same place, shown again when the view goes back to it (kept_picture.h).
  std::unique_ptr<StaticLayer> keptLayer = std::make_unique<StaticLayer>();
  // Both pictures belong to `stillCamera`. When another camera leads (a panel's stage over
  // a room whose camera draws nothing meanwhile), they are put aside as they are, for the
  // camera that led before, which finds them untouched when it leads again; the pictures
  // put aside before are given back then, and as soon as their camera is gone.
  Ref<Camera> stillCamera, asideCamera;
  std::unique_ptr<StaticLayer> stillAside, keptAside;
  void FollowLeadCamera(Camera& lead);
  GLuint fadeVao = 0, fadeVbo = 0;  // the quad that lays one picture over another
  FlushPoints flushPoints;
  WarmTarget warmTarget;
  PictureStandIn pictureStandIn;
  DrawStateLog drawStates;
  MeshLookLog meshLooks;
  std::map<GLuint, TextureShape> textureShapes;  // of the mesh textures uploaded
  LookWarmer lookWarmer;
  uint64_t frameNumber = 0;  // Time::frameSerial of the frame being drawn
  // This frame's lights with their switches turned (GlDevice::Render), or null.
  const LightingEnvironment* switchedLook = nullptr;
  bool offscreen = false;  // drawing into the still picture or the warm-up target
  bool stencilOn = false;  // drawing covering meshes last-first

  GLint quadViewProj = -1, quadTex = -1, quadMode = -1, quadAdditive = -1;
  bool stencil = false;  // the window's picture has a stencil buffer

  ~Impl();
  bool Init(std::string& error);
  // The program that lays a still picture over the target (gl_device_still.cpp).
  bool BuildPictureProgram(std::string& error);
  // The canvas program's variants (gl_device_canvas.cpp).
  bool BuildCanvasPrograms(std::string& error);
  const GpuMesh& MeshBuffers(const std::shared_ptr<const Mesh>& mesh);
  GLuint TextureId(const std::shared_ptr<Texture>& tex);
  // True when the texture (uploaded by TextureId) has no see-through pixel; no texture is
  // plain white.
  bool TextureOpaque(const std::shared_ptr<Texture>& tex) const;
  // The one colour of a texture (uploaded by TextureId) that is a single opaque colour all
  // over (solid_texture.h); none for no texture.
  std::optional<Color> TextureSolid(const std::shared_ptr<Texture>& tex) const;
  GLuint FontTexture(FontStyle style);
  void SyncAtlas();
  std::optional<SpriteRegion> Sprite(const std::string& name);
  // True when the sprite, drawn `screenSize` window pixels large, samples opaque white
  // everywhere: all its pixels are, its edges are extended into the padding, and at no
  // less than half its size only the two mip levels that keep that extension are read.
  bool SamplesWhite(const std::string& name, const SpriteRegion& region, Vec2 screenSize);

  // True when the state is new.
  bool Note(unsigned program, bool blend, bool depthWrite, unsigned texture) {
    return drawStates.Note({program, blend, depthWrite, stencilOn, texture, offscreen},
                           frameNumber);
  }
  // A new mesh draw state's look: its program's variant and its texture's shape (the plain
  // white one's when not uploaded by TextureId).
  void NoteLook(unsigned program, bool blend, bool depthWrite, unsigned texture) {
    const auto ids = meshPrograms.programIds();
    const auto variant = std::find(ids.begin(), ids.end(), program);
    if (variant == ids.end()) return;
    const auto shape = textureShapes.find(texture);
    meshLooks.try_emplace(
        {static_cast<int>(variant - ids.begin()), blend, depthWrite, stencilOn, offscreen,
         shape == textureShapes.end() ? TextureShape{} : shape->second},
        frameNumber);
  }
  // The still picture's copy to the window is drawn by the driver with a program of its
  // own: program 0 here.
  void NoteStillCopy() { Note(0, false, true, 0); }
  void DrawDebugLines(const Camera& cam);
  // The first camera's meshes once more into the warm-up target, so that the still
  // picture's states are met now (see state_warmup.h), and its copy to the window.
  void WarmStillPicture(const Camera& cam, const std::vector<DrawRecord>& list,
                        const LightingEnvironment& env, const Letterbox& viewport,
                        RenderStats& stats);
  // An empty triangle into the window in each of the device's own states that no frame
  // has met yet (see LatentDraws), with the mesh programs' current camera values.
  void DrawLatent();
  DeviceDrawNames DrawNames();
  // `hidden`: a later camera covers this one's view (Camera::hidesBelow). False when it
  // drew only its still picture, to be covered: nothing else below the cover need be drawn.
  bool DrawCamera(const Camera& cam, int index, const std::vector<DrawRecord>& list,
                  const LightingEnvironment& env, const Letterbox& viewport, bool hidden,
                  const StillFade* fade, RenderStats& stats);
  // The first camera's still picture this frame: which records it leaves out of the
  // frame's drawing, and whether it was copied to the screen.
  struct StillDraw {
    std::vector<bool> leftOut;
    bool copied = false;
    bool filledBehindCover = false;  // drawn while hidden: nothing else of it is drawn
  };
  // Draws the picture first when it is stale and copies it to the screen. `hidden`: the
  // camera's view cannot show this frame; scenery about to join is left out, and a frame
  // that draws the picture draws only that.
  StillDraw DrawStillLayer(const Camera& cam, const std::vector<DrawRecord>& list,
                           const LightingEnvironment& env, const Letterbox& viewport, bool hidden,
                           const StillFade* fade, RenderStats& stats);
  // A picture of the still scenery (its colour `texture`, rows as `upsideDown` says) laid
  // over the bound target's, `weight` of it.
  void DrawPictureOver(unsigned texture, bool upsideDown, float weight);
  // Small round parts are drawn with fewer segments: `cam` and the picture's height tell
  // how large they show.
  void DrawMesh(const MeshRenderer& r, const Camera& cam, int pictureHeight, RenderStats& stats);
  const GpuMesh& DrawnBuffers(const MeshRenderer& r, const Camera& cam, int pictureHeight);
  // A see-through mesh drawn without blending that covers each pixel at most once.
  bool Covers(const MeshRenderer& r, const Camera& cam, int pictureHeight);
  // One past the end of the run of covering meshes from `first` in this camera's list
  // (records the camera does not draw do not end it); `first` itself when there is none.
  size_t CoveringRunEnd(const std::vector<DrawRecord>& list, int camera,
                        const std::vector<bool>& leftOut, size_t first, const Camera& cam,
                        int pictureHeight);
  void AppendSprite(const SpriteRenderer& r);
  void AppendText(TextMesh& t);
  void AppendParticles(const ParticleSystem& ps, Vec3 eye, Vec3 right, Vec3 up, Vec3 forward);
  void DrawCanvas(const std::vector<CanvasItem>& items, const Letterbox& viewport,
                  RenderStats& stats);
};

}  // namespace ep
