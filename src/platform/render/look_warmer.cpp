/*
 * Issues one GL draw per WarmDraw on a worker thread, each with the render target, texture and
 * state its look asks for, so that the driver builds code for it. Start hands the context and the
 * looks to the thread; Run binds the context, sets up shared objects, loops over WarmDraws and
 * frees them before it unbinds. The threads signal through atomics: the destructor raises stop_,
 * which the loop polls, and Run reports through drawn_ and finished_.
 */
#include "platform/render/look_warmer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "platform/backend/side_gl_context.h"
#include "platform/core/log.h"
#include "platform/core/worker_priority.h"
#include "platform/render/look_warm_plan.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_programs.h"
#include "platform/render/static_layer.h"

namespace ep {
namespace {

// A small texture of that shape, with its filtering, mip levels and wrapping set as the
// device sets those of its own shape.
GLuint MakeTexture(const TextureShape& shape) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!shape.filtered) {
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  } else {
    // A side of 4 is a power of two, 6 is not. The mip chain runs down to 1x1, with all levels
    // read from one buffer sized for the largest: 6x4 goes to 3x2, then 1x1, and leaves level at
    // 2, the last index uploaded.
    int width = shape.potWidth ? 4 : 6, height = shape.potHeight ? 4 : 6, level = 0;
    const std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4, 255);
    for (;; ++level) {
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texels.data());
      if (width == 1 && height == 1) break;
      width = std::max(1, width / 2);
      height = std::max(1, height / 2);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  const GLint wrap = shape.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}

// The draw state a mesh of that look is drawn with (GlDevice::DrawMesh, the covering
// meshes' stencil and the frame's defaults); a settling draw tests depth as no game draw
// does, so that its code is built whatever the disk holds of the game's looks.
void SetDrawState(const MeshLook& look, bool settling) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(settling ? GL_GREATER : GL_LEQUAL);
  glDepthMask(look.depthWrite ? GL_TRUE : GL_FALSE);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // GL state outlasts a draw, so each switch is set both ways here; a look must not inherit
  // blending or the stencil test from the one before.
  if (look.blend)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  if (look.stencil) {
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    // A pixel passes only while its stencil value is 0, and drawing it raises that to 1, so
    // overlapping meshes cover it once.
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  } else {
    glDisable(GL_STENCIL_TEST);
  }
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

}  // namespace

LookWarmer::~LookWarmer() {
  stop_ = true;
  // Run uses context_ up to its last statement, so the join must come before the reset.
  if (worker_.joinable()) worker_.join();
  context_.reset();  // on the main thread, as it was made
}

void LookWarmer::Start(std::unique_ptr<SideGlContext> context, std::vector<MeshLook> looks) {
  if (worker_.joinable()) return;
  if (!context) {
    finished_ = true;
    return;
  }
  context_ = std::move(context);
  // context_ is set before the thread exists, as Run reads it without a lock; the looks move into
  // the lambda, so they live as long as the worker needs them.
  worker_ = std::thread([this, looks = std::move(looks)] { Run(looks); });
}

void LookWarmer::Run(const std::vector<MeshLook>& looks) {
  LowerThisThreadTo(WorkerPriority::AfterFirstFrame);
  // Its destructor sets the flag on every way out of Run, early returns included, and only after
  // the context is unbound.
  struct Finish {
    std::atomic<bool>& finished;
    ~Finish() { finished = true; }
  } finish{finished_};
  if (!context_->Bind()) {
    LogDebug("renderer: the side context cannot be used; looks are met where first drawn");
    context_->Unbind();
    return;
  }
  {
    // Kept across looks; the fresh one is linked again for each of its draws.
    MeshPrograms kept, fresh;
    std::string error;
    StaticLayer::Target picture;
    if (!kept.Build(error)) {
      LogDebug("renderer: no mesh programs on the side context (" + error + ")");
    } else if (!StaticLayer::MakeTarget(4, 4, picture, error)) {
      LogDebug("renderer: no still picture target on the side context (" + error + ")");
    } else {
      // One triangle whose corners all land on one point: nothing is drawn, but the driver
      // readies the look's code for the draw.
      GLuint vao = 0, vbo = 0, ibo = 0;
      glGenVertexArrays(1, &vao);
      glGenBuffers(1, &vbo);
      glGenBuffers(1, &ibo);
      // Bound first because the VAO records the index buffer and the attribute pointers; each
      // pointer in turn takes the buffer bound to GL_ARRAY_BUFFER at that moment.
      glBindVertexArray(vao);
      const std::array<Vertex, 3> corners{};
      const std::array<uint32_t, 3> indices{0, 1, 2};
      glBindBuffer(GL_ARRAY_BUFFER, vbo);
      glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            (void*)offsetof(Vertex, position));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            (void*)offsetof(Vertex, normal));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
      std::map<TextureShape, GLuint> textures;
      const Mat4 collapsed(0.0f);
      for (const WarmDraw& draw : WarmDraws(looks)) {
        if (stop_) break;
        const MeshLook& look = draw.look;
        if (draw.freshProgram && !fresh.BuildIndex(look.variant, error)) {
          LogDebug("renderer: no mesh program on the side context (" + error + ")");
          break;
        }
        if (look.offscreen)
          StaticLayer::BindTarget(picture, 4, 4, {0, 0, 4, 4});
        else
          glBindFramebuffer(GL_FRAMEBUFFER, 0);
        auto texture = textures.find(look.texture);
        if (texture == textures.end())
          texture = textures.emplace(look.texture, MakeTexture(look.texture)).first;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->second);
        SetDrawState(look, draw.settling);
        // The uniform location belongs to this program, so the program must be in use before the
        // matrix is set.
        const MeshUniforms& mu = (draw.freshProgram ? fresh : kept).UseIndex(look.variant);
        glUniformMatrix4fv(mu.model, 1, GL_FALSE, &collapsed[0][0]);
        glBindVertexArray(vao);
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
        if (look.offscreen) StaticLayer::UnbindTarget(picture);
        ++drawn_;
      }
      // Waits until GL has carried out every draw, so finished() does not turn true while some are
      // still queued.
      glFinish();
      for (const auto& [shape, id] : textures) glDeleteTextures(1, &id);
      glDeleteBuffers(1, &vbo);
      glDeleteBuffers(1, &ibo);
      glDeleteVertexArrays(1, &vao);
      StaticLayer::ReleaseTarget(picture);
    }
  }
  // By now the block has closed, so the program sets were destroyed with the context still bound.
  context_->Unbind();
}

}  // namespace ep
