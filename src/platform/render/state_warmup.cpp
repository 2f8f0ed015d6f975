#include "platform/render/state_warmup.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/core/log.h"
#include "platform/render/static_layer.h"

namespace ep {

CoverStep CoverStepFor(bool covered, int coveredFramesBefore) {
  if (!covered) return CoverStep::None;
  return coveredFramesBefore == 0 ? CoverStep::ColourOnly : CoverStep::SceneUnder;
}

WarmTarget::~WarmTarget() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

bool WarmTarget::Bind() {
  if (failed_) return false;
  if (!framebuffer_) {
    std::string problem;
    if (!StaticLayer::MakeFramebuffer(kSide, kSide, framebuffer_, color_, depth_, problem)) {
      LogDebug("renderer: no warm-up target (" + problem + ")");
      failed_ = true;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSide, kSide);
  glScissor(0, 0, kSide, kSide);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return true;
}

void WarmTarget::CopyToScreen(int x, int y) {
  if (framebuffer_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glScissor(x, y, kSide, kSide);
    glBlitFramebuffer(0, 0, kSide, kSide, x, y, x + kSide, y + kSide,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace ep
