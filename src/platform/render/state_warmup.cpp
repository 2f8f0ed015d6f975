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
  StaticLayer::ReleaseTarget(target_);
}

bool WarmTarget::Bind() {
  if (failed_) return false;
  if (!target_.framebuffer) {
    std::string problem;
    if (!StaticLayer::MakeTarget(kSide, kSide, target_, problem)) {
      LogDebug("renderer: no warm-up target (" + problem + ")");
      failed_ = true;
      return false;
    }
  }
  StaticLayer::BindTarget(target_, kSide, kSide, {0, 0, kSide, kSide});
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return true;
}

void WarmTarget::CopyToScreen(int x, int y) {
  if (!target_.framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  StaticLayer::UnbindTarget(target_);
  StaticLayer::CopyTarget(target_, kSide, kSide, x, y);
}

}  // namespace ep
