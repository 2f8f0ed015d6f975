#include "platform/render/gl_device.h"

#include "platform/render/debug_lines.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "platform/backend/side_gl_context.h"
#include "platform/backend/window_backend.h"
#include "platform/core/app_services.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/canvas_cull.h"
#include "platform/render/cover_order.h"
#include "platform/render/draw_state_log.h"
#include "platform/render/flush_points.h"
#include "platform/render/font.h"
#include "platform/render/gl_program.h"
#include "platform/render/icon_painter.h"
#include "platform/render/look_warmer.h"
#include "platform/render/mesh_lod.h"
#include "platform/render/mesh_programs.h"
#include "platform/render/mip_levels.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/state_warmup.h"
#include "platform/render/static_layer.h"
#include "platform/render/still_order.h"
#include "platform/render/text_mesh.h"

namespace ep {
namespace {

constexpr const char* kDefaultParticle = "ep/soft-dot";

const char* kQuadVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// Mode 0: premultiplied picture times colour. Mode 1: distance-field glyphs.
const char* kQuadFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
uniform float uAdditive;
out vec4 fragColor;
void main() {
  vec4 c = vec4(vColor.rgb * vColor.a, vColor.a);
  if (uMode == 1) {
    float d = texture(uTex, vUv).r;
    float w = clamp(fwidth(d) * 0.7, 0.01, 0.25);
    fragColor = c * smoothstep(0.5 - w, 0.5 + w, d);
  } else {
    fragColor = texture(uTex, vUv) * c;
  }
  fragColor.a *= 1.0 - uAdditive;
})";

// One still picture over another, `vColor` (its weight in every channel) of it: nothing
// but a texel times a colour, without the depth test, which a software rasterizer draws
// as a plain copy with a blend.
const char* kPictureVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos, 1.0);
})";
const char* kPictureFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; })";

const char* kCanvasVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vFill = aFill;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// GLYPHS: distance-field text; SOLID: a picture that is white wherever it is sampled, so
// only the colour counts; else a picture. FILLED: cut by the fill method and amount.
const char* kCanvasFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vFill;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
#ifdef FILLED
  int method = int(vFill.x + 0.5);
  if (method == 0 && vLocal.x > vFill.y) discard;
  if (method == 1 && vLocal.y > vFill.y) discard;
  if (method == 2) {
    vec2 d = vLocal - 0.5;
    float a = atan(d.x, d.y) / 6.28318530718;
    if (a < 0.0) a += 1.0;
    if (a > vFill.y) discard;
  }
#endif
  vec4 c = vec4(vColor.rgb * vColor.a, vColor.a);
#if defined(GLYPHS)
  float d = texture(uTex, vUv).r;
  float w = clamp(fwidth(d) * 0.7, 0.01, 0.25);
  fragColor = c * smoothstep(0.5 - w, 0.5 + w, d);
#elif defined(SOLID)
  fragColor = c;
#else
  fragColor = texture(uTex, vUv) * c;
#endif
})";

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
  bool coversOnce = false;  // see CoversEachPixelOnce
};

struct GpuTexture {
  std::weak_ptr<Texture> owner;
  GLuint id = 0;
  uint64_t revision = 0;
  bool opaque = false;  // every pixel's alpha is full
};

Vec4 V(Color c) {
  return {c.r, c.g, c.b, c.a};
}
Color Mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

MeshFrame MeshFrameOf(const Camera& cam, const LightingEnvironment& env) {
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

void RegisterSoftDot() {
  if (SpriteAtlas::Get().HasSprite(kDefaultParticle)) return;
  IconPainter p(64, 64);
  p.FillCircle({50, 50}, 48, Paint::Radial({50, 50}, 48, {1, 1, 1, 1}, {1, 1, 1, 0}));
  p.RegisterSprite(kDefaultParticle);
}

}  // namespace

// Debug lines: flat coloured segments in world space.
const char* kLineVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); })";
const char* kLineFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); })";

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
  StaticLayer stillLayer;
  // While a look fades on the first camera: the still scenery in the look it leaves,
  // shown over stillLayer's (in the look it goes to), and the quad that shows it.
  StaticLayer fadeLayer;
  GLuint fadeVao = 0, fadeVbo = 0;
  FlushPoints flushPoints;
  WarmTarget warmTarget;
  PictureStandIn pictureStandIn;
  DrawStateLog drawStates;
  MeshLookLog meshLooks;
  std::map<GLuint, TextureShape> textureShapes;  // of the mesh textures uploaded
  LookWarmer lookWarmer;
  uint64_t frameNumber = 0;  // Time::frameSerial of the frame being drawn
  bool offscreen = false;    // drawing into the still picture or the warm-up target
  bool stencilOn = false;    // drawing covering meshes last-first

  GLint quadViewProj = -1, quadTex = -1, quadMode = -1, quadAdditive = -1;
  bool stencil = false;  // the window's picture has a stencil buffer

  ~Impl();
  bool Init(std::string& error);
  const GpuMesh& MeshBuffers(const std::shared_ptr<const Mesh>& mesh);
  GLuint TextureId(const std::shared_ptr<Texture>& tex);
  // True when the texture (uploaded by TextureId) has no see-through pixel; no texture is
  // plain white.
  bool TextureOpaque(const std::shared_ptr<Texture>& tex) const;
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

GlDevice::Impl::~Impl() {
  for (auto& [k, m] : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
  glDeleteTextures(2, fontTex);
  glDeleteTextures(1, &white);
  glDeleteTextures(1, &atlas);
  glDeleteVertexArrays(1, &quadVao);
  glDeleteBuffers(1, &quadVbo);
  glDeleteVertexArrays(1, &fadeVao);
  glDeleteBuffers(1, &fadeVbo);
  glDeleteVertexArrays(1, &canvasVao);
  glDeleteBuffers(1, &canvasVbo);
  glDeleteProgram(quadProgram);
  glDeleteProgram(pictureProgram);
  for (const CanvasProgram& p : canvasPrograms) glDeleteProgram(p.id);
  glDeleteVertexArrays(1, &lineVao);
  glDeleteBuffers(1, &lineVbo);
  glDeleteProgram(lineProgram);
}

bool GlDevice::Impl::Init(std::string& error) {
  if (!meshPrograms.Build(error)) return false;
  quadProgram = LinkProgram(kQuadVs, kQuadFs, error);
  if (!quadProgram) return false;
  pictureProgram = LinkProgram(kPictureVs, kPictureFs, error);
  if (!pictureProgram) return false;
  glUseProgram(pictureProgram);
  glUniform1i(glGetUniformLocation(pictureProgram, "uTex"), 0);
  for (size_t i = 0; i < canvasPrograms.size(); ++i) {
    if ((i & 1) && (i & 4)) continue;
    std::string fs = "#version 330 core\n";
    if (i & 1) fs += "#define GLYPHS\n";
    if (i & 2) fs += "#define FILLED\n";
    if (i & 4) fs += "#define SOLID\n";
    fs += kCanvasFs;
    CanvasProgram& p = canvasPrograms[i];
    p.id = LinkProgram(kCanvasVs, fs.c_str(), error);
    if (!p.id) return false;
    p.screen = glGetUniformLocation(p.id, "uScreen");
    p.tex = glGetUniformLocation(p.id, "uTex");
  }
  lineProgram = LinkProgram(kLineVs, kLineFs, error);
  if (!lineProgram) return false;
  GLint stencilBits = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                        GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
  stencil = stencilBits > 0;
  lineViewProj = glGetUniformLocation(lineProgram, "uViewProj");
  glGenVertexArrays(1, &lineVao);
  glGenBuffers(1, &lineVbo);
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        (void*)offsetof(LineVertex, pos));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        (void*)offsetof(LineVertex, color));
  glBindVertexArray(0);
  quadViewProj = glGetUniformLocation(quadProgram, "uViewProj");
  quadTex = glGetUniformLocation(quadProgram, "uTex");
  quadMode = glGetUniformLocation(quadProgram, "uMode");
  quadAdditive = glGetUniformLocation(quadProgram, "uAdditive");

  for (auto [vao, vbo] : {std::pair{&quadVao, &quadVbo}, std::pair{&fadeVao, &fadeVbo}}) {
    glGenVertexArrays(1, vao);
    glGenBuffers(1, vbo);
    glBindVertexArray(*vao);
    glBindBuffer(GL_ARRAY_BUFFER, *vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          (void*)offsetof(QuadVertex, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          (void*)offsetof(QuadVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          (void*)offsetof(QuadVertex, color));
  }

  glGenVertexArrays(1, &canvasVao);
  glGenBuffers(1, &canvasVbo);
  glBindVertexArray(canvasVao);
  glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
  const GLsizei cs = sizeof(CanvasVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, cs, (void*)offsetof(CanvasVertex, pos));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, cs, (void*)offsetof(CanvasVertex, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, cs, (void*)offsetof(CanvasVertex, color));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, cs, (void*)offsetof(CanvasVertex, local));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, cs, (void*)offsetof(CanvasVertex, fill));
  glBindVertexArray(0);

  const uint8_t px[4] = {255, 255, 255, 255};
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  RegisterSoftDot();
  return true;
}

const GpuMesh& GlDevice::Impl::MeshBuffers(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& g = meshes[mesh.get()];
  if (g.vao && !g.owner.expired() && g.owner.lock() == mesh) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.owner = mesh;
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        (void*)offsetof(Vertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
  glBindVertexArray(0);
  g.count = static_cast<GLsizei>(mesh->indices.size());
  g.coversOnce = CoversEachPixelOnce(*mesh);
  return g;
}

namespace {
// Uploads premultiplied RGBA8 to the bound texture with its mip levels down to `maxLevel`
// (or 1 x 1), halved here rather than by glGenerateMipmap (see mip_levels.h).
void UploadWithMipLevels(int width, int height, const std::vector<uint8_t>& rgba, int maxLevel) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  MipLevel level{width, height, {}};
  const std::vector<uint8_t>* above = &rgba;
  int index = 0;
  while (index < maxLevel && (level.width > 1 || level.height > 1)) {
    level = HalveRgba(level.width, level.height, *above);
    above = &level.rgba;
    glTexImage2D(GL_TEXTURE_2D, ++index, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, level.rgba.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, index);
}

// Sends one area of level 0 (premultiplied RGBA8) and the matching areas of levels 1 to
// `maxLevel` to the bound texture. The area spans whole 2^maxLevel squares, so its halves
// are those of the whole picture.
void UploadAreaWithMipLevels(const PixelRect& area, std::vector<uint8_t> rgba, int maxLevel) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  MipLevel level{area.width, area.height, std::move(rgba)};
  for (int index = 0; index <= maxLevel && level.width > 0 && level.height > 0; ++index) {
    if (index > 0) level = HalveRgba(level.width, level.height, level.rgba);
    glTexSubImage2D(GL_TEXTURE_2D, index, area.x >> index, area.y >> index, level.width,
                    level.height, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
  }
}
}  // namespace

GLuint GlDevice::Impl::TextureId(const std::shared_ptr<Texture>& tex) {
  if (!tex) return white;
  GpuTexture& g = textures[tex.get()];
  if (g.id && g.owner.lock() == tex && g.revision == tex->revision()) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  g.owner = tex;
  g.revision = tex->revision();
  std::vector<uint8_t> premultiplied = tex->pixels();
  g.opaque = true;
  for (size_t i = 3; i < premultiplied.size(); i += 4)
    g.opaque = g.opaque && premultiplied[i] == 255;
  for (size_t i = 0; i < premultiplied.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      premultiplied[i + c] =
          static_cast<uint8_t>((premultiplied[i + c] * premultiplied[i + 3] + 127) / 255);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  UploadWithMipLevels(tex->width(), tex->height(), premultiplied, std::numeric_limits<int>::max());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = tex->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  textureShapes[g.id] = ShapeOf(tex->width(), tex->height(), tex->repeat, true);
  return g.id;
}

bool GlDevice::Impl::TextureOpaque(const std::shared_ptr<Texture>& tex) const {
  if (!tex) return true;
  const auto it = textures.find(tex.get());
  return it != textures.end() && it->second.opaque;
}

GLuint GlDevice::Impl::FontTexture(FontStyle style) {
  const int i = static_cast<int>(style);
  if (fontTex[i]) return fontTex[i];
  Font* font = Font::Get(style);
  if (!font) return white;
  const FontAtlasImage& img = font->Atlas();
  glGenTextures(1, &fontTex[i]);
  glBindTexture(GL_TEXTURE_2D, fontTex[i]);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, img.width, img.height, 0, GL_RED, GL_UNSIGNED_BYTE,
               img.distance.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return fontTex[i];
}

void GlDevice::Impl::SyncAtlas() {
  SpriteAtlas& a = SpriteAtlas::Get();
  if (atlas && atlasRevision == a.revision()) return;
  // Two mip levels at most: the padding between sprites covers that much shrinking.
  constexpr int kMipLevels = 2;
  if (atlas && a.LayoutRevision() <= atlasRevision) {
    // Nothing moved: only the sprites registered since need their areas sent again.
    glBindTexture(GL_TEXTURE_2D, atlas);
    for (const std::string& name : a.NamesRegisteredAfter(atlasRevision)) {
      const auto region = a.Region(name);
      if (!region) continue;
      const PixelRect area = a.PaintedArea(*region, 1 << kMipLevels);
      UploadAreaWithMipLevels(area, a.PixelsOf(area), kMipLevels);
    }
    atlasRevision = a.revision();
    return;
  }
  const PackedAtlas& img = a.Packed();
  if (!atlas) glGenTextures(1, &atlas);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  UploadWithMipLevels(img.width, img.height, img.pixels, kMipLevels);
  a.ReleasePackedPixels();  // the texture has them now
  LogDebug("sprite atlas: " + std::to_string(a.size()) + " sprites in " +
           std::to_string(img.width) + " x " + std::to_string(img.height));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  atlasRevision = a.revision();
}

std::vector<uint8_t> GlDevice::AtlasTexels(int level) {
  impl_->SyncAtlas();
  std::vector<uint8_t> texels;
  if (!impl_->atlas) return texels;
  glBindTexture(GL_TEXTURE_2D, impl_->atlas);
  GLint width = 0, height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
  texels.resize(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return texels;
}

std::optional<SpriteRegion> GlDevice::Impl::Sprite(const std::string& name) {
  auto region = SpriteAtlas::Get().Region(name);
  if (!region && missingSprites.insert(name).second)
    Log("renderer: no sprite named \"" + name + "\"");
  return region;
}

bool GlDevice::Impl::SamplesWhite(const std::string& name, const SpriteRegion& region,
                                  Vec2 screenSize) {
  if (screenSize.x * 2 < static_cast<float>(region.width) ||
      screenSize.y * 2 < static_cast<float>(region.height))
    return false;
  SpriteAtlas& a = SpriteAtlas::Get();
  if (solidRevision != a.revision()) {
    solidWhite.clear();
    solidRevision = a.revision();
  }
  auto it = solidWhite.find(name);
  if (it == solidWhite.end()) {
    const std::vector<uint8_t> px = a.SpritePixels(name);
    const bool white =
        !px.empty() && std::all_of(px.begin(), px.end(), [](uint8_t v) { return v == 255; });
    it = solidWhite.emplace(name, white).first;
  }
  return it->second;
}

void GlDevice::Impl::DrawMesh(const MeshRenderer& r, const Camera& cam, int pictureHeight,
                              RenderStats& stats) {
  if (!r.mesh || r.mesh->indices.empty()) return;
  const Material& m = *r.sharedMaterial();
  const Mat4 model = r.transform().localToWorld();
  const GpuMesh& g = DrawnBuffers(r, cam, pictureHeight);
  const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
  const bool lit = m.shader().lit();
  const MeshUniforms& mu =
      meshPrograms.Use({lit, lit && m.shininess > 0, m.mainTexture != nullptr});
  glUniformMatrix4fv(mu.model, 1, GL_FALSE, &model[0][0]);
  glUniformMatrix3fv(mu.normalMat, 1, GL_FALSE, &normalMat[0][0]);
  glUniform4f(mu.uvST, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
  glUniform4f(mu.color, m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform1f(mu.shininess, m.shininess);
  glUniform3f(mu.emission, m.emission.r, m.emission.g, m.emission.b);
  const bool transparent = m.shader().transparent();
  glUniform1i(mu.opaque, transparent ? 0 : 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureId(m.mainTexture));
  // A see-through material whose colour and texture are wholly opaque covers what lies
  // below: the same as blending, without reading the picture back for every pixel. It
  // still leaves the depth alone, as see-through things do.
  const bool blend = transparent && (m.color.a < 1 || !TextureOpaque(m.mainTexture));
  if (blend)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  glDepthMask(transparent ? GL_FALSE : GL_TRUE);
  if (Note(mu.program, blend, !transparent, TextureId(m.mainTexture)))
    NoteLook(mu.program, blend, !transparent, TextureId(m.mainTexture));
  if (m.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CW : GL_CCW);
  }
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
  if (flushPoints.Drawn(g.count / 3)) glFlush();
  ++stats.drawCalls;
  stats.triangles += g.count / 3;
}

const GpuMesh& GlDevice::Impl::DrawnBuffers(const MeshRenderer& r, const Camera& cam,
                                            int pictureHeight) {
  const Mat4 model = r.transform().localToWorld();
  return MeshBuffers(LodMesh(r.mesh, model, PixelsPerUnit(cam, Vec3(model[3]), pictureHeight)));
}

bool GlDevice::Impl::Covers(const MeshRenderer& r, const Camera& cam, int pictureHeight) {
  if (!stencil || !r.mesh || r.mesh->indices.empty()) return false;
  const Material& m = *r.sharedMaterial();
  if (!m.shader().transparent() || m.doubleSided || m.color.a < 1) return false;
  TextureId(m.mainTexture);  // uploaded, so its opacity is known
  return TextureOpaque(m.mainTexture) && DrawnBuffers(r, cam, pictureHeight).coversOnce;
}

size_t GlDevice::Impl::CoveringRunEnd(const std::vector<DrawRecord>& list, int camera,
                                      const std::vector<bool>& leftOut, size_t first,
                                      const Camera& cam, int pictureHeight) {
  size_t end = first;
  for (size_t j = first; j < list.size(); ++j) {
    const DrawRecord& d = list[j];
    if (d.camera != camera || leftOut[j] || !d.renderer) continue;
    if (d.kind != DrawKind::Mesh ||
        !Covers(*static_cast<const MeshRenderer*>(d.renderer.get()), cam, pictureHeight))
      break;
    end = j + 1;
  }
  return end;
}

void GlDevice::Impl::AppendSprite(const SpriteRenderer& r) {
  const auto region = Sprite(r.sprite);
  if (!region) return;
  const Vec2 size = r.localSize(), lo = -r.pivot * size;
  const Mat4 m = r.transform().localToWorld();
  Vec2 uv0 = region->uvMin, uv1 = region->uvMax;
  if (r.flipX) std::swap(uv0.x, uv1.x);
  if (r.flipY) std::swap(uv0.y, uv1.y);
  const Vec4 c = V(Mul(r.color, r.sharedMaterial()->color));
  auto corner = [&](float fx, float fy) {
    const Vec3 p(m * Vec4(lo.x + size.x * fx, lo.y + size.y * fy, 0, 1));
    return QuadVertex{p, {Lerp(uv0.x, uv1.x, fx), Lerp(uv0.y, uv1.y, fy)}, c};
  };
  const QuadVertex a = corner(0, 0), b = corner(1, 0), cc = corner(1, 1), d = corner(0, 1);
  quads.insert(quads.end(), {a, b, cc, a, cc, d});
}

void GlDevice::Impl::AppendText(TextMesh& t) {
  Font* font = Font::Get(t.fontStyle);
  if (!font || t.text.empty()) return;
  glyphs.clear();
  font->Layout(t.text, t.characterSize, t.alignment, glyphs);
  const Vec2 tl = t.boxTopLeft();
  const Mat4 m = t.transform().localToWorld();
  const Vec4 c = V(Mul(t.color, t.sharedMaterial()->color));
  for (const GlyphQuad& g : glyphs) {
    auto corner = [&](float fx, float fy) {
      const Vec2 p = tl + Vec2(Lerp(g.min.x, g.max.x, fx), Lerp(g.min.y, g.max.y, fy));
      return QuadVertex{Vec3(m * Vec4(p, 0, 1)),
                        {Lerp(g.uvMin.x, g.uvMax.x, fx), Lerp(g.uvMin.y, g.uvMax.y, fy)},
                        c};
    };
    const QuadVertex a = corner(0, 0), b = corner(1, 0), cc = corner(1, 1), d = corner(0, 1);
    quads.insert(quads.end(), {a, b, cc, a, cc, d});
  }
}

void GlDevice::Impl::AppendParticles(const ParticleSystem& ps, Vec3 eye, Vec3 right, Vec3 up,
                                     Vec3 forward) {
  const auto region = Sprite(ps.texture.empty() ? kDefaultParticle : ps.texture);
  if (!region) return;
  const bool world = ps.simulationSpace == SimulationSpace::World;
  const Mat4 m = world ? Mat4(1) : ps.transform().localToWorld();
  const glm::mat3 dirM = glm::mat3(m);
  const Color tint = ps.sharedMaterial()->color;
  sortedParticles.clear();
  for (const Particle& p : ps.particles()) {
    const Vec3 w(m * Vec4(p.position, 1));
    sortedParticles.emplace_back(glm::dot(w - eye, forward), &p);
  }
  if (!ps.additive)
    std::stable_sort(sortedParticles.begin(), sortedParticles.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
  constexpr float kTwoPi = 6.2831853f;
  for (const auto& [depth, pp] : sortedParticles) {
    const Particle& p = *pp;
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float size = p.size * ps.sizeOverLifetime.At(life);
    if (size <= 0) continue;
    const Color col = Mul(Mul(p.color, ps.colorOverLifetime.At(life)), tint);
    const Vec3 centre(m * Vec4(p.position, 1));
    Vec3 ax = right, ay = up;
    float w = size, h = size;
    if (ps.lengthScale > 0) {
      Vec3 v = dirM * p.velocity;
      v -= forward * glm::dot(v, forward);
      const float speed = glm::length(v);
      if (speed > 1e-4f) {
        ay = v / speed;
        ax = glm::normalize(glm::cross(forward, ay));
        h = size + speed * ps.lengthScale;
      }
    } else if (p.rotation != 0) {
      const float a = p.rotation * kTwoPi / 360, cs = std::cos(a), sn = std::sin(a);
      ax = right * cs + up * sn;
      ay = -right * sn + up * cs;
    }
    if (ps.flapFrequency > 0)
      w *= 0.2f + 0.8f * std::abs(std::sin(kTwoPi * (ps.flapFrequency * p.age + p.phase)));
    const Vec3 hx = ax * (w * 0.5f), hy = ay * (h * 0.5f);
    const Vec4 c = V(col);
    const QuadVertex a{centre - hx - hy, region->uvMin, c};
    const QuadVertex b{centre + hx - hy, {region->uvMax.x, region->uvMin.y}, c};
    const QuadVertex cc{centre + hx + hy, region->uvMax, c};
    const QuadVertex d{centre - hx + hy, {region->uvMin.x, region->uvMax.y}, c};
    quads.insert(quads.end(), {a, b, cc, a, cc, d});
  }
}

GlDevice::Impl::StillDraw GlDevice::Impl::DrawStillLayer(
    const Camera& cam, const std::vector<DrawRecord>& list, const LightingEnvironment& env,
    const Letterbox& viewport, bool hidden, const StillFade* fade, RenderStats& stats) {
  // The layer holds the game's picture, which sits in the window between any bars.
  const int fbW = viewport.width, fbH = viewport.height;
  // Opaque meshes first, then see-through ones, each in drawing order.
  std::vector<const MeshRenderer*> candidates;
  std::vector<size_t> at;
  std::vector<int> candidateOf(list.size(), -1);
  for (const bool seeThrough : {false, true}) {
    for (size_t i = 0; i < list.size(); ++i) {
      const DrawRecord& d = list[i];
      if (d.camera != 0 || d.kind != DrawKind::Mesh || d.transparent != seeThrough) continue;
      const auto* m = static_cast<const MeshRenderer*>(d.renderer.get());
      if (!m || !m->mesh || m->mesh->indices.empty()) continue;
      candidateOf[i] = static_cast<int>(candidates.size());
      candidates.push_back(m);
      at.push_back(i);
    }
  }
  const size_t firstSeeThrough =
      static_cast<size_t>(std::find_if(candidates.begin(), candidates.end(),
                                       [](const MeshRenderer* m) { return m->transparent(); }) -
                          candidates.begin());
  const Mat4 viewProj = cam.viewProjection();
  const Vec3 eye = cam.transform().position();
  // A see-through candidate is checked against everything of this camera not in the
  // picture (so far: later see-through candidates count as moving, and come after it).
  std::vector<Bounds> bounds(list.size());
  if (firstSeeThrough < candidates.size())
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].camera == 0 && list[i].renderer) bounds[i] = list[i].renderer->bounds();
  std::vector<MovingDraw> moving;
  auto mayHold = [&](size_t k, const std::vector<bool>& heldSoFar) {
    moving.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].camera != 0 || !list[i].renderer || i == at[k]) continue;
      const int c = candidateOf[i];
      if (c >= 0 && static_cast<size_t>(c) < k && heldSoFar[static_cast<size_t>(c)]) continue;
      moving.push_back({bounds[i], list[i].transparent, i});
    }
    return SeeThroughMayBeStill(bounds[at[k]], at[k], moving, eye, viewProj);
  };
  // A fading look keeps the picture in the look aimed at, and a second one in the look
  // left; under a cover the frame is not seen, and the picture follows the look as it is.
  if (hidden) fade = nullptr;
  const LightingEnvironment& pictureEnv = fade ? fade->toLighting : env;
  const Color pictureBackground = fade ? fade->toBackground : cam.backgroundColor;
  const uint64_t viewKey =
      StaticLayer::ViewKey(viewProj, eye, pictureEnv, pictureBackground, fbW, fbH);
  const std::vector<bool>& held = stillLayer.Choose(candidates, viewKey, firstSeeThrough, mayHold);
  StillDraw result{std::vector<bool>(list.size(), false)};
  if (hidden) {
    // In the picture within a few frames: no use drawing it now only to be covered.
    const std::vector<bool>& waiting = stillLayer.waiting();
    for (size_t k = 0; k < candidates.size(); ++k) result.leftOut[at[k]] = waiting[k];
    stats.preparingBehindCover = stillLayer.joiningSoon() > 0;
  }
  if (!stillLayer.holdsAnything()) return result;
  if (fade) {
    const uint64_t fromKey =
        StaticLayer::ViewKey(viewProj, eye, fade->fromLighting, fade->fromBackground, fbW, fbH);
    // The picture in the look now becomes the one the fade leaves.
    const int matching = (stillLayer.drawnView() == viewKey) + (fadeLayer.drawnView() == fromKey);
    if ((stillLayer.drawnView() == fromKey) + (fadeLayer.drawnView() == viewKey) > matching)
      stillLayer.SwapPictures(fadeLayer);
    fadeLayer.Follow(stillLayer, fromKey);
    // Started again while under way: the look it leaves is the blend the earlier fade
    // showed, made from that fade's two pictures in place of a drawing of its own.
    const auto& earlier = fade->earlier;
    if (earlier && stillLayer.drawnView() != viewKey && fadeLayer.drawnView() != fromKey &&
        fadeLayer.drawnView() == StaticLayer::ViewKey(viewProj, eye, earlier->fromLighting,
                                                      earlier->fromBackground, fbW, fbH) &&
        stillLayer.drawnView() == StaticLayer::ViewKey(viewProj, eye, earlier->toLighting,
                                                       earlier->toBackground, fbW, fbH) &&
        fadeLayer.DrawnAlike(stillLayer)) {
      StaticLayer::BindTarget(fadeLayer.picture(), fbW, fbH, {0, 0, fbW, fbH});
      offscreen = true;
      DrawPictureOver(stillLayer.pictureTexture(), stillLayer.pictureUpsideDown(),
                      1 - earlier->remaining);
      offscreen = false;
      StaticLayer::UnbindTarget(fadeLayer.picture());
      fadeLayer.Repainted(fromKey);
      glViewport(viewport.x, viewport.y, fbW, fbH);
      glScissor(viewport.x, viewport.y, fbW, fbH);
      glEnable(GL_SCISSOR_TEST);
    }
  }
  // Only where meshes joined, left or changed, when that is a small part of the picture.
  std::vector<PixelArea> areas;
  auto redraw = [&](StaticLayer& layer, const LightingEnvironment& look, Color background) {
    if (areas.empty()) {
      areas.resize(candidates.size());
      for (size_t k = 0; k < candidates.size(); ++k)
        if (held[k]) areas[k] = PixelsOnScreen(candidates[k]->bounds(), viewProj, fbW, fbH);
    }
    const PixelArea area = layer.RedrawArea(areas, fbW, fbH);
    if (!layer.BeginRedraw(fbW, fbH, background, area)) return false;
    if (&look != &env) meshPrograms.BeginCamera(MeshFrameOf(cam, look));
    offscreen = true;
    for (size_t k = 0; k < candidates.size(); ++k)
      if (held[k]) DrawMesh(*candidates[k], cam, fbH, stats);
    offscreen = false;
    if (&look != &env) meshPrograms.BeginCamera(MeshFrameOf(cam, env));
    layer.EndRedraw(areas);
    ++stats.stillRedraws;
    stats.stillRedrawPixels += area.pixels();
    return true;
  };
  const bool drawFade = fade && fadeLayer.stale();
  if (stillLayer.stale() || drawFade) {
    if (stillLayer.stale() && !redraw(stillLayer, pictureEnv, pictureBackground)) return result;
    // Without a picture of the look left, the frame is drawn in full as it looks now.
    if (drawFade && !redraw(fadeLayer, fade->fromLighting, fade->fromBackground)) {
      glViewport(viewport.x, viewport.y, fbW, fbH);
      glScissor(viewport.x, viewport.y, fbW, fbH);
      glEnable(GL_SCISSOR_TEST);
      return result;
    }
    glViewport(viewport.x, viewport.y, fbW, fbH);
    glScissor(viewport.x, viewport.y, fbW, fbH);
    glEnable(GL_SCISSOR_TEST);
    if (hidden) {
      // Enough for one frame: the picture is copied, and the rest drawn, in the next.
      stats.preparingBehindCover = true;
      result.filledBehindCover = true;
      return result;
    }
  }
  NoteStillCopy();
  if (!stillLayer.CopyToScreen(viewport.x, viewport.y, fbW, fbH)) return result;
  if (fade)
    DrawPictureOver(fadeLayer.pictureTexture(), fadeLayer.pictureUpsideDown(), fade->remaining);
  for (size_t k = 0; k < candidates.size(); ++k)
    result.leftOut[at[k]] = result.leftOut[at[k]] || held[k];
  result.copied = true;
  return result;
}

void GlDevice::Impl::DrawPictureOver(unsigned texture, bool upsideDown, float weight) {
  // Texel centres on pixel centres: the picture's pixels blend one to one. The top of
  // the picture is at the top in the window and in a picture alike.
  const bool flip = upsideDown;
  const Vec4 c(weight);  // premultiplied
  auto corner = [&](float x, float y) {
    const float v = flip ? 1 - y : y;
    return QuadVertex{{2 * x - 1, 2 * y - 1, 0}, {x, v}, c};
  };
  const QuadVertex a = corner(0, 0), b = corner(1, 0), cc = corner(1, 1), d = corner(0, 1);
  const QuadVertex quad[] = {a, b, cc, a, cc, d};
  glBindVertexArray(fadeVao);
  glBindBuffer(GL_ARRAY_BUFFER, fadeVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
  glUseProgram(pictureProgram);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Over every pixel, leaving the depth as it is.
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  Note(pictureProgram, true, false, texture);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

bool GlDevice::Impl::DrawCamera(const Camera& cam, int index, const std::vector<DrawRecord>& list,
                                const LightingEnvironment& env, const Letterbox& viewport,
                                bool hidden, const StillFade* fade, RenderStats& stats) {
  const Mat4 viewProj = cam.viewProjection();
  const Vec3 eye = cam.transform().position();
  const Quat rot = cam.transform().rotation();
  const Vec3 right = rot * Vec3(1, 0, 0), up = rot * Vec3(0, 1, 0), forward = rot * Vec3(0, 0, 1);

  // Every picture of this camera's list goes into one buffer first.
  quads.clear();
  std::vector<std::pair<size_t, size_t>> ranges(list.size(), {0, 0});
  for (size_t i = 0; i < list.size(); ++i) {
    const DrawRecord& d = list[i];
    if (d.camera != index || d.kind == DrawKind::Mesh) continue;
    Renderer* r = d.renderer.get();
    if (!r) continue;
    const size_t first = quads.size();
    if (d.kind == DrawKind::Sprite) AppendSprite(*static_cast<SpriteRenderer*>(r));
    if (d.kind == DrawKind::Text) AppendText(*static_cast<TextMesh*>(r));
    if (d.kind == DrawKind::Particles)
      AppendParticles(*static_cast<ParticleSystem*>(r), eye, right, up, forward);
    ranges[i] = {first, quads.size() - first};
  }
  if (!quads.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(QuadVertex)),
                 quads.data(), GL_STREAM_DRAW);
  }

  meshPrograms.BeginCamera(MeshFrameOf(cam, env));
  StillDraw still{std::vector<bool>(list.size(), false)};
  if (index == 0) still = DrawStillLayer(cam, list, env, viewport, hidden, fade, stats);
  if (still.filledBehindCover) return false;
  const std::vector<bool>& leftOut = still.leftOut;
  if (index == 0 && !still.copied) {
    glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  enum class Bound { None, Mesh, Quad } bound = Bound::None;  // each mesh binds its program
  for (size_t i = 0; i < list.size(); ++i) {
    const DrawRecord& d = list[i];
    if (d.camera != index || leftOut[i]) continue;
    Renderer* r = d.renderer.get();
    if (!r) continue;
    if (d.kind == DrawKind::Mesh) {
      bound = Bound::Mesh;
      // Overlapping covering meshes: the last one drawn is what shows, so they go in
      // reverse and the stencil keeps the first fragment on each pixel.
      if (const size_t end = CoveringRunEnd(list, index, leftOut, i, cam, viewport.height);
          end >= i + kFewestLastFirst) {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        stencilOn = true;
        for (size_t j = end; j-- > i;) {
          if (list[j].camera != index || leftOut[j] || !list[j].renderer) continue;
          DrawMesh(*static_cast<MeshRenderer*>(list[j].renderer.get()), cam, viewport.height,
                   stats);
          ++stats.lastFirstDraws;
        }
        glDisable(GL_STENCIL_TEST);
        stencilOn = false;
        i = end - 1;
        continue;
      }
      DrawMesh(*static_cast<MeshRenderer*>(r), cam, viewport.height, stats);
      continue;
    }
    const auto [first, count] = ranges[i];
    if (count == 0) continue;
    if (bound != Bound::Quad) {
      glUseProgram(quadProgram);
      glUniformMatrix4fv(quadViewProj, 1, GL_FALSE, &viewProj[0][0]);
      glUniform1i(quadTex, 0);
      glBindVertexArray(quadVao);
      glEnable(GL_BLEND);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      bound = Bound::Quad;
    }
    glActiveTexture(GL_TEXTURE0);
    const GLuint quadTexture =
        d.kind == DrawKind::Text ? FontTexture(static_cast<TextMesh*>(r)->fontStyle) : atlas;
    glBindTexture(GL_TEXTURE_2D, quadTexture);
    glUniform1i(quadMode, d.kind == DrawKind::Text ? 1 : 0);
    Note(quadProgram, true, false, quadTexture);
    const bool additive =
        d.kind == DrawKind::Particles && static_cast<ParticleSystem*>(r)->additive;
    glUniform1f(quadAdditive, additive ? 1.0f : 0.0f);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    if (flushPoints.Drawn(static_cast<int>(count / 3))) glFlush();
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(count / 3);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  return true;
}

void GlDevice::Impl::DrawCanvas(const std::vector<CanvasItem>& items, const Letterbox& viewport,
                                RenderStats& stats) {
  if (items.empty()) return;
  struct Segment {
    GLuint texture;
    int mode;
    size_t first, count;
    bool clipped;
    Rect clip;
    bool filled;  // some of it is cut by a fill amount
  };
  std::vector<Segment> segments;
  canvasVerts.clear();
  Font* font = Font::Get(FontStyle::Bold);
  const GLuint fontTexture = font ? FontTexture(FontStyle::Bold) : white;
  const float screenW = static_cast<float>(Screen::width());
  const float screenH = static_cast<float>(Screen::height());
  const float sx = static_cast<float>(viewport.width) / std::max(1.0f, screenW);
  const float sy = static_cast<float>(viewport.height) / std::max(1.0f, screenH);
  const float clipSlack = 1 / std::max(1e-3f, std::min(sx, sy));  // a window pixel
  auto begin = [&](GLuint tex, int mode, const CanvasItem& item, bool filled) {
    const bool sameClip = !segments.empty() && segments.back().clipped == item.clipped &&
                          (!item.clipped || (segments.back().clip.x == item.clip.x &&
                                             segments.back().clip.y == item.clip.y &&
                                             segments.back().clip.width == item.clip.width &&
                                             segments.back().clip.height == item.clip.height));
    if (segments.empty() || segments.back().texture != tex || segments.back().mode != mode ||
        !sameClip || segments.back().filled != filled)
      segments.push_back({tex, mode, canvasVerts.size(), 0, item.clipped, item.clip, filled});
  };
  for (const CanvasItem& item : items) {
    if (!CanvasItemShows(item, screenW, screenH, clipSlack)) continue;
    const Vec4 c = V(item.color);
    if (item.kind == CanvasItem::Kind::Sprite) {
      const auto region = Sprite(item.name);
      if (!region || item.fill <= 0) continue;
      const Vec2 onScreen(std::abs(item.rect.width) * sx, std::abs(item.rect.height) * sy);
      begin(atlas, SamplesWhite(item.name, *region, onScreen) ? 2 : 0, item, item.fill < 1);
      const Vec2 centre = item.rect.center(), size(item.rect.width, item.rect.height);
      const float a = item.rotation * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
      const float method = item.fillMethod == FillMethod::Horizontal ? 0.0f
                           : item.fillMethod == FillMethod::Vertical ? 1.0f
                                                                     : 2.0f;
      const Vec2 fill(item.fill >= 1 ? 3.0f : method, item.fill);
      auto corner = [&](float fx, float fy) {
        const Vec2 o = (Vec2(fx, fy) - 0.5f) * size;
        return CanvasVertex{centre + Vec2(o.x * cs - o.y * sn, o.x * sn + o.y * cs),
                            {Lerp(region->uvMin.x, region->uvMax.x, fx),
                             Lerp(region->uvMin.y, region->uvMax.y, fy)},
                            c,
                            {fx, fy},
                            fill};
      };
      const CanvasVertex v0 = corner(0, 0), v1 = corner(1, 0), v2 = corner(1, 1), v3 = corner(0, 1);
      canvasVerts.insert(canvasVerts.end(), {v0, v1, v2, v0, v2, v3});
    } else if (font && !item.name.empty()) {
      begin(fontTexture, 1, item, false);
      glyphs.clear();
      font->Layout(item.name, item.textSize, item.align, glyphs);
      const Vec2 origin(item.rect.x, item.rect.y + item.rect.height);
      for (const GlyphQuad& g : glyphs) {
        auto corner = [&](float fx, float fy) {
          return CanvasVertex{origin + Vec2(Lerp(g.min.x, g.max.x, fx), Lerp(g.min.y, g.max.y, fy)),
                              {Lerp(g.uvMin.x, g.uvMax.x, fx), Lerp(g.uvMin.y, g.uvMax.y, fy)},
                              c,
                              {fx, fy},
                              {3, 1}};
        };
        const CanvasVertex v0 = corner(0, 0), v1 = corner(1, 0), v2 = corner(1, 1),
                           v3 = corner(0, 1);
        canvasVerts.insert(canvasVerts.end(), {v0, v1, v2, v0, v2, v3});
      }
    }
    if (!segments.empty()) segments.back().count = canvasVerts.size() - segments.back().first;
  }
  if (canvasVerts.empty()) return;
  for (const CanvasProgram& p : canvasPrograms) {
    if (!p.id) continue;
    glUseProgram(p.id);
    glUniform2f(p.screen, static_cast<float>(Screen::width()),
                static_cast<float>(Screen::height()));
    glUniform1i(p.tex, 0);
  }
  glBindVertexArray(canvasVao);
  glBindBuffer(GL_ARRAY_BUFFER, canvasVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvasVerts.size() * sizeof(CanvasVertex)),
               canvasVerts.data(), GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  for (const Segment& s : segments) {
    if (s.count == 0) continue;
    if (s.clipped) {
      // The clip in drawable pixels, kept inside the game's picture (off the bars).
      const int x0 = std::max(viewport.x, viewport.x + static_cast<int>(std::floor(s.clip.x * sx)));
      const int y0 = std::max(viewport.y, viewport.y + static_cast<int>(std::floor(s.clip.y * sy)));
      const int x1 =
          std::min(viewport.x + viewport.width,
                   viewport.x + static_cast<int>(std::ceil((s.clip.x + s.clip.width) * sx)));
      const int y1 =
          std::min(viewport.y + viewport.height,
                   viewport.y + static_cast<int>(std::ceil((s.clip.y + s.clip.height) * sy)));
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    const GLuint program =
        canvasPrograms[(s.mode == 1 ? 1 : 0) | (s.filled ? 2 : 0) | (s.mode == 2 ? 4 : 0)].id;
    glUseProgram(program);
    Note(program, true, false, s.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(s.first), static_cast<GLsizei>(s.count));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(s.count / 3);
  }
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

std::unique_ptr<GlDevice> GlDevice::Create(WindowBackend& window) {
  auto impl = std::make_unique<Impl>();
  impl->window = &window;
  impl->flushPoints = FlushPoints(window.softwareRenderer());
  std::string error;
  if (!impl->Init(error)) {
    LogError("renderer: cannot build the shaders (" + error + "); drawing placeholders");
    return nullptr;
  }
  return std::unique_ptr<GlDevice>(new GlDevice(std::move(impl)));
}

GlDevice::GlDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlDevice::~GlDevice() = default;

void GlDevice::Impl::DrawDebugLines(const Camera& cam) {
  const auto& lines = debug::Lines();
  if (lines.empty()) return;
  lineVerts.clear();
  for (const DebugLine& l : lines) {
    lineVerts.push_back({l.from, l.color});
    lineVerts.push_back({l.to, l.color});
  }
  glUseProgram(lineProgram);
  const Mat4 vp = cam.viewProjection();
  glUniformMatrix4fv(lineViewProj, 1, GL_FALSE, &vp[0][0]);
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glBufferData(GL_ARRAY_BUFFER, lineVerts.size() * sizeof(LineVertex), lineVerts.data(),
               GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);  // a query line shows through what it hits
  glEnable(GL_BLEND);
  Note(lineProgram, true, false, 0);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVerts.size()));
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

const DrawStateLog& GlDevice::drawStates() const {
  return impl_->drawStates;
}

const MeshLookLog& GlDevice::meshLooks() const {
  return impl_->meshLooks;
}

void GlDevice::WarmLooks(std::vector<MeshLook> looks) {
  Impl& d = *impl_;
  if (d.lookWarmer.started() || d.lookWarmer.finished()) return;
  // The driver keys the code it keeps on disk by the program as it holds it, and a
  // program compiled afresh differs there from the same program read back from the
  // driver's own cache of programs. Every start after the first reads the programs back;
  // linked again now (before any mesh is drawn), this start's do too, as the worker's will,
  // so that the code the worker builds is the code the window asks for.
  std::string error;
  if (!d.meshPrograms.Build(error)) {
    LogError("renderer: cannot rebuild the mesh programs (" + error + ")");
    return;
  }
  d.lookWarmer.Start(SideGlContext::Create(d.window->window(), d.window->glContext()),
                     std::move(looks));
}

bool GlDevice::looksWarmed() const {
  return impl_->lookWarmer.finished();
}

int GlDevice::newDrawStatesLastFrame() const {
  return impl_->drawStates.NewIn(impl_->frameNumber);
}

bool GlDevice::stillPictureJoining() const {
  return impl_->stillLayer.joiningSoon() > 0;
}

void GlDevice::Impl::WarmStillPicture(const Camera& cam, const std::vector<DrawRecord>& list,
                                      const LightingEnvironment& env, const Letterbox& viewport,
                                      RenderStats& stats) {
  const unsigned picture =
      pictureStandIn.TextureFor(stillLayer.pictureTexture(), viewport.width, viewport.height);
  if (!warmTarget.Bind()) return;
  meshPrograms.BeginCamera(MeshFrameOf(cam, env));
  glEnable(GL_DEPTH_TEST);
  offscreen = true;
  for (const DrawRecord& d : list)
    if (d.camera == 0 && d.kind == DrawKind::Mesh && d.renderer)
      DrawMesh(*static_cast<const MeshRenderer*>(d.renderer.get()), cam, viewport.height, stats);
  // A fade that starts again lays one picture over the other (with no weight here).
  if (picture) DrawPictureOver(picture, stillLayer.pictureUpsideDown(), 0);
  offscreen = false;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  NoteStillCopy();
  warmTarget.CopyToScreen(viewport.x, viewport.y);
}

DeviceDrawNames GlDevice::Impl::DrawNames() {
  DeviceDrawNames names;
  names.mesh = meshPrograms.programIds();
  names.quad = quadProgram;
  std::transform(canvasPrograms.begin(), canvasPrograms.end(), names.canvas.begin(),
                 [](const CanvasProgram& p) { return p.id; });
  names.white = white;
  names.atlas = atlas;
  names.fonts = {FontTexture(FontStyle::Regular), FontTexture(FontStyle::Bold)};
  names.canvasFont = Font::Get(FontStyle::Bold) ? FontTexture(FontStyle::Bold) : white;
  const Letterbox viewport = window->viewport();
  names.stillPicture =
      pictureStandIn.TextureFor(stillLayer.pictureTexture(), viewport.width, viewport.height);
  names.picture = pictureProgram;
  return names;
}

void GlDevice::Impl::DrawLatent() {
  const std::vector<LatentDraw> draws = Unmet(LatentDraws(DrawNames()), drawStates);
  // Every corner lands on one point, so nothing is drawn; the driver still readies the
  // state for the draw.
  const Mat4 collapsed(0.0f);
  const std::array<QuadVertex, 3> noQuad{};
  const std::array<CanvasVertex, 3> noCanvas{};
  // A streamed triangle, drawn as the quads and the canvas draw theirs.
  const auto drawStreamed = [](GLuint vao, GLuint vbo, const void* vertices, GLsizeiptr bytes) {
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  };
  for (const LatentDraw& d : draws) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.state.texture);
    if (d.state.blend)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    glDepthMask(d.state.depthWrite ? GL_TRUE : GL_FALSE);
    if (d.kind == LatentKind::Mesh) {
      const MeshUniforms& mu = meshPrograms.UseIndex(d.variant);
      glUniformMatrix4fv(mu.model, 1, GL_FALSE, &collapsed[0][0]);
      glEnable(GL_DEPTH_TEST);
      glEnable(GL_CULL_FACE);
      glBindVertexArray(MeshBuffers(SharedPrimitive(PrimitiveType::Quad)).vao);
      glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    } else if (d.kind == LatentKind::Quad) {
      glUseProgram(quadProgram);
      glUniformMatrix4fv(quadViewProj, 1, GL_FALSE, &collapsed[0][0]);
      glEnable(GL_DEPTH_TEST);
      drawStreamed(quadVao, quadVbo, noQuad.data(), sizeof(noQuad));
    } else if (d.kind == LatentKind::Picture) {
      glUseProgram(d.state.program);
      glDisable(GL_DEPTH_TEST);
      drawStreamed(fadeVao, fadeVbo, noQuad.data(), sizeof(noQuad));
    } else {
      glUseProgram(d.state.program);
      glDisable(GL_DEPTH_TEST);
      drawStreamed(canvasVao, canvasVbo, noCanvas.data(), sizeof(noCanvas));
    }
    Note(d.state.program, d.state.blend, d.state.depthWrite, d.state.texture);
  }
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

void GlDevice::Render(const std::vector<Camera*>& cameras, const std::vector<DrawRecord>& list,
                      const LightingEnvironment& lighting,
                      const std::vector<CanvasItem>& canvasItems, CoverStep coverStep,
                      Color coverColor, const StillFade* fade, RenderStats& stats) {
  Impl& d = *impl_;
  d.frameNumber = Time::frameSerial();
  // The bars around the game's picture, then the picture's own area only.
  const Letterbox viewport = d.window->viewport();
  glDisable(GL_SCISSOR_TEST);
  if (viewport.x > 0 || viewport.y > 0 || viewport.width < d.window->drawableWidth() ||
      viewport.height < d.window->drawableHeight()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
  glEnable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  auto showCover = [&] {
    glClearColor(coverColor.r, coverColor.g, coverColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  };
  // Not even the sprite atlas is needed yet.
  if (coverStep == CoverStep::ColourOnly) return showCover();
  // The first camera clears the picture itself, unless the still picture covers it.
  if (cameras.empty()) {
    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  d.SyncAtlas();
  // The last camera that hides what is drawn before it; the canvas lies below it too when
  // that camera draws over the canvas.
  size_t cover = 0;
  for (size_t i = 0; i < cameras.size(); ++i)
    if (cameras[i]->hidesBelow) {
      cover = i;
      stats.drawnBehindCover = true;
    }
  const bool canvasHidden = cover > 0 && cameras[cover]->drawOverCanvas;
  bool belowDone = false;  // nothing more below the cover is worth drawing this frame
  bool canvasDrawn = false;
  auto drawCanvas = [&] {
    canvasDrawn = true;
    if (canvasHidden && belowDone) return;
    if (const Camera* main = Camera::main())
      d.DrawDebugLines(*main);               // over the scene, under the UI
    if (d.flushPoints.Pending()) glFlush();  // the scene is shaded while the canvas is laid out
    d.DrawCanvas(canvasItems, viewport, stats);
    // The canvas sets its own clips; later cameras clear the picture only, not the bars.
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
  };
  for (size_t i = 0; i < cameras.size(); ++i) {
    const Camera& cam = *cameras[i];
    if (cam.drawOverCanvas && !canvasDrawn) drawCanvas();
    const bool hidden = i < cover;
    if (hidden && belowDone) continue;
    if (i > 0) {
      if (cam.clearColor) {
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      } else {
        glClear(GL_DEPTH_BUFFER_BIT);
      }
    }
    belowDone =
        !d.DrawCamera(cam, static_cast<int>(i), list, lighting, viewport, hidden, fade, stats);
  }
  if (!canvasDrawn) drawCanvas();
  if (coverStep == CoverStep::SceneUnder) {
    if (!cameras.empty()) d.WarmStillPicture(*cameras[0], list, lighting, viewport, stats);
    d.DrawLatent();
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    showCover();
  }
  glDisable(GL_SCISSOR_TEST);
  // Drop buffers of meshes and textures nobody uses any more.
  for (auto it = d.meshes.begin(); it != d.meshes.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = d.meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = d.textures.begin(); it != d.textures.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = d.textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ep
