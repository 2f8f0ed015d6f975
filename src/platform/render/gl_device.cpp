/*
 * A frame is drawn here in OpenGL: the bars, then the cameras in order, with debug lines and the
 * canvas put in before the first camera that draws over the canvas, or after them all. Init has to
 * build the programs, vertex layouts and white texture first, and Create gives null when it fails.
 * Mesh and texture objects are kept beside a weak owner and deleted at the end of a full frame
 * once that owner is gone. While a cover hides the scene, the still picture and driver states not
 * met yet are readied beneath it.
 */
#include "platform/render/gl_device.h"
#include "platform/backend/side_gl_context.h"
#include "platform/backend/window_backend.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/cover_order.h"
#include "platform/render/debug_lines.h"
#include "platform/render/gl_device_impl.h"
#include "platform/render/gl_program.h"
#include "platform/render/icon_painter.h"
#include "platform/render/mesh.h"
#include "platform/render/primitives.h"
#include "platform/render/still_order.h"

namespace ep {
namespace {

// Positions are taken as already in world space. There is no model matrix, so quads with different
// transforms can share one draw.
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

// Debug lines: flat coloured segments in world space.
const char* kLineVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); })";
// Gives premultiplied colour, which the blend function set in Render expects.
const char* kLineFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); })";

void RegisterSoftDot() {
  if (SpriteAtlas::Get().HasSprite(kDefaultParticle)) return;
  IconPainter p(64, 64);
  // White throughout, with only the alpha falling to 0 at the rim, so a tint multiplied in keeps
  // its hue right to the edge.
  p.FillCircle({50, 50}, 48, Paint::Radial({50, 50}, 48, {1, 1, 1, 1}, {1, 1, 1, 0}));
  p.RegisterSprite(kDefaultParticle);
}

}  // namespace

// The GL context must still be current here. Create comes this way too when Init stops part way;
// GL passes over names that are 0.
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

// Stops at the first program that fails, with the reason left in `error`. The programs come first
// because the uniform locations below are asked of them.
bool GlDevice::Impl::Init(std::string& error) {
  if (!meshPrograms.Build(error)) return false;
  quadProgram = LinkProgram(kQuadVs, kQuadFs, error);
  if (!quadProgram) return false;
  if (!BuildPictureProgram(error) || !BuildCanvasPrograms(error)) return false;
  lineProgram = LinkProgram(kLineVs, kLineFs, error);
  if (!lineProgram) return false;
  GLint stencilBits = 0;
  // Framebuffer 0 is the window. Its stencil size is asked for because a context may come without
  // one, and a stencil mask cannot work with no bits.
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
  // In mode 1 the shader puts the glyph edge at 0.5, which fits the atlas's 128 of 255 (0.502).
  // The width of the soft step follows fwidth, so the edge stays about a pixel wide at any size.
  quadMode = glGetUniformLocation(quadProgram, "uMode");
  // At 1 the shader's alpha comes out as 0, so the blend function set in Render takes nothing away
  // from what lies behind and the colour is added. Additive and plain quads thus need no change of
  // blend function.
  quadAdditive = glGetUniformLocation(quadProgram, "uAdditive");

  // Both pairs hold QuadVertex. The VAO records each attribute together with the buffer bound at
  // that moment, so the buffer must be bound before the pointers are set, and binding the VAO is
  // later enough to draw.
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

  // Canvas corners are 2D and carry two pairs more than quads do. Locations 0 to 4 have to match
  // the inputs of the canvas shaders.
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

  // Multiplying by white leaves a colour as it is, so a draw without a picture can bind this and
  // keep the same shader.
  const uint8_t px[4] = {255, 255, 255, 255};
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // The default filter for shrinking wants mipmaps; with only one level uploaded, the texture
  // would be incomplete and read as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  RegisterSoftDot();
  return true;
}

// Gives the GL buffers of a mesh, uploading them on first sight. The vertices are read at upload
// only, so a mesh must not be changed afterwards.
const GpuMesh& GlDevice::Impl::MeshBuffers(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& g = meshes[mesh.get()];
  // A new mesh may be given the address of one that was freed. The weak owner tells them apart,
  // and on a mismatch the entry's GL names are kept and filled with the new mesh.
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
  // The index buffer binding is part of the VAO, so it has to be made while the VAO is bound;
  // draws then find it without binding it again.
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
  // Emptied first, since the entry may have held another mesh. It is set only when all vertices
  // share exactly one normal that is not zero, as on a flat quad.
  g.oneNormal.reset();
  if (!mesh->vertices.empty() && mesh->vertices.front().normal != Vec3(0) &&
      std::all_of(mesh->vertices.begin(), mesh->vertices.end(),
                  [&](const Vertex& v) { return v.normal == mesh->vertices.front().normal; }))
    g.oneNormal = mesh->vertices.front().normal;
  return g;
}

std::unique_ptr<GlDevice> GlDevice::Create(WindowBackend& window) {
  auto impl = std::make_unique<Impl>();
  // Held as a bare pointer, so the window must outlive the device.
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

// Turns each line into two vertices and draws them all in one call, coloured per vertex.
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
  // A whole new upload each time lets the driver hand out fresh storage instead of waiting for a
  // draw that still reads the old one.
  glBufferData(GL_ARRAY_BUFFER, lineVerts.size() * sizeof(LineVertex), lineVerts.data(),
               GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);  // a query line shows through what it hits
  glEnable(GL_BLEND);
  // With the depth test off GL writes no depth either, so the state is noted as one without depth
  // writes, whatever the mask says.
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
  // Only the first call gets through, so the programs are not rebuilt while a warmer is at work or
  // after it is done.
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
  // frameNumber is set at the start of Render, so until the next Render this asks about the frame
  // just drawn.
  return impl_->drawStates.NewIn(impl_->frameNumber);
}

bool GlDevice::stillPictureJoining() const {
  return impl_->stillLayer->joiningSoon() > 0;
}

// These must be the very names that later draws bind: the log compares states by program and
// texture, so another name would ready a state that is never asked for.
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
      pictureStandIn.TextureFor(stillLayer->pictureTexture(), viewport.width, viewport.height);
  names.picture = pictureProgram;
  return names;
}

// Draws one collapsed triangle for each state not met yet, so that its slow first use happens
// under the cover. As each is noted below, a second call draws only what has turned up since.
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
      // A model matrix of zeros sends all corners to the same point, whatever the camera's
      // uniforms hold.
      glUniformMatrix4fv(mu.model, 1, GL_FALSE, &collapsed[0][0]);
      glEnable(GL_DEPTH_TEST);
      glEnable(GL_CULL_FACE);
      glBindVertexArray(MeshBuffers(SharedPrimitive(PrimitiveType::Quad)).vao);
      // One triangle of the quad is enough to make the driver ready the state. The null is an
      // offset into the index buffer that the VAO holds, not a missing pointer.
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
    // Entered like a real draw, so the state no longer counts as new when the scene first uses it.
    Note(d.state.program, d.state.blend, d.state.depthWrite, d.state.texture);
    if (d.kind == LatentKind::Mesh)
      NoteLook(d.state.program, d.state.blend, d.state.depthWrite, d.state.texture);
  }
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  // Has to go back on: while the depth mask is off, glClear leaves the depth buffer untouched as
  // well.
  glDepthMask(GL_TRUE);
}

// Keeps still pictures for two lead cameras, the present one and the one before it. With A, B, A
// the second A gets its pictures back. With A, B, C those of A are dropped, those of B go aside
// and C starts with empty layers.
void GlDevice::Impl::FollowLeadCamera(Camera& lead) {
  // An id that is set on a reference that no longer resolves means the camera put aside is gone.
  // Its pictures are dropped before the id is compared below.
  if (asideCamera.id() != HandleId{} && !asideCamera) {
    stillAside.reset();
    keptAside.reset();
    asideCamera.reset();
  }
  if (stillCamera.id() == lead.handleId()) return;
  const Ref<Camera> leading(lead);
  if (asideCamera.id() == lead.handleId()) {
    // Back to the pictures it left.
    std::swap(stillLayer, stillAside);
    std::swap(keptLayer, keptAside);
    std::swap(stillCamera, asideCamera);
    return;
  }
  if (!stillCamera) {
    // The first camera, or one in the place of a camera gone (a new scene): the pictures
    // as they are, drawn again as its view differs.
    stillCamera = leading;
    return;
  }
  // The pictures put aside before are given back; these go aside, and it starts afresh.
  stillAside = std::make_unique<StaticLayer>();
  keptAside = std::make_unique<StaticLayer>();
  std::swap(stillLayer, stillAside);
  std::swap(keptLayer, keptAside);
  asideCamera = std::exchange(stillCamera, leading);
}

// The cover step decides how much is done. ColourOnly returns after one clear; SceneUnder draws
// the whole frame, readies what later frames need and then clears over it.
void GlDevice::Render(const std::vector<Camera*>& cameras, const std::vector<DrawRecord>& list,
                      const LightingEnvironment& lighting,
                      const std::vector<CanvasItem>& canvasItems, CoverStep coverStep,
                      Color coverColor, const StillFade* fade, const LightingEnvironment* switched,
                      RenderStats& stats) {
  Impl& d = *impl_;
  d.frameNumber = Time::frameSerial();
  if (!cameras.empty()) d.FollowLeadCamera(*cameras.front());
  d.switchedLook = switched;
  // The bars around the game's picture, then the picture's own area only.
  const Letterbox viewport = d.window->viewport();
  // glClear keeps to the scissor box. It is off while the bars are painted black across the
  // window, then set to the picture's area so that later clears leave the bars alone.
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
  // Equal depths pass, so of two surfaces at the very same depth the one drawn later shows.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // Made for premultiplied colours: an alpha of 1 replaces what is behind, and an alpha of 0 only
  // adds to it.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // A clear needs no program or texture, so it works before those are ready. It counts on the
  // scissor box being the picture's area, and leaves the scissor test off as the end of a frame
  // does.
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
      // The last such camera wins: if cameras 1 and 3 hide what is below, this ends as 3 and
      // cameras 0 to 2 are hidden. 0 also stands for no cover, as nothing lies below the first
      // camera.
      cover = i;
      stats.drawnBehindCover = true;
    }
  const bool canvasHidden = cover > 0 && cameras[cover]->drawOverCanvas;
  bool belowDone = false;  // nothing more below the cover is worth drawing this frame
  bool canvasDrawn = false;
  auto drawCanvas = [&] {
    // Set before the early return, so that a canvas passed over counts as dealt with. Otherwise
    // the call after the loop would draw it on top of the camera that hides it.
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
    // Once a hidden camera reports that nothing more is worth drawing, the hidden ones after it
    // are passed over. The cover and the cameras above it are not hidden, so they are still drawn.
    if (hidden && belowDone) continue;
    if (i > 0) {
      if (cam.clearColor) {
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      } else {
        // Depth is cleared for each camera after the first, so its scene lies over the earlier
        // ones whatever their depths; their colours stay as the background.
        glClear(GL_DEPTH_BUFFER_BIT);
      }
    }
    belowDone =
        !d.DrawCamera(cam, static_cast<int>(i), list, lighting, viewport, hidden, fade, stats);
  }
  if (!canvasDrawn) drawCanvas();
  // The cover is painted over all this in the same frame, so slow first uses can be got out of the
  // way without showing.
  if (coverStep == CoverStep::SceneUnder) {
    if (!cameras.empty()) d.WarmStillPicture(*cameras[0], list, lighting, viewport, stats);
    d.DrawLatent();
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // The clear in showCover fills the scissor box only, so that has to be the picture's area
    // again, whatever the warming draws have left.
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    showCover();
  }
  glDisable(GL_SCISSOR_TEST);
  // Drop buffers of meshes and textures nobody uses any more.
  for (auto it = d.meshes.begin(); it != d.meshes.end();) {
    // Without this sweep, entries of freed meshes would pile up. It runs after all drawing, when
    // this frame needs no more buffers, and erase gives the next entry, hence no step in that
    // branch.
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
