// The OpenGL side of the renderer (GL 3.3 core): programs, buffers and textures, and
// the drawing of one frame. Only the render service uses it.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/render/canvas.h"
#include "platform/render/draw_state_log.h"
#include "platform/render/light.h"
#include "platform/render/mesh_look.h"
#include "platform/render/render_service.h"
#include "platform/render/state_warmup.h"

namespace ep {

class WindowBackend;
class Camera;
class Mesh;
class Texture;
struct Particle;

class GlDevice {
 public:
  // Null (with a log line) when the shaders cannot be built.
  static std::unique_ptr<GlDevice> Create(WindowBackend& window);
  ~GlDevice();

  // One frame; under a cover (`coverStep` not None) the game's picture shows `coverColor`.
  // With `fade`, the first camera's still scenery shows as the blend of its two looks.
  // `switched`: the lights with their switches turned (RenderService::SwitchedLighting),
  // whose picture of the still scenery is drawn ahead behind a cover.
  void Render(const std::vector<Camera*>& cameras, const std::vector<DrawRecord>& list,
              const LightingEnvironment& lighting, const std::vector<CanvasItem>& canvasItems,
              CoverStep coverStep, Color coverColor, const StillFade* fade,
              const LightingEnvironment* switched, RenderStats& stats);
  // The drawing states met so far, and how many the last frame met first.
  const DrawStateLog& drawStates() const;
  int newDrawStatesLastFrame() const;
  // The looks of the meshes drawn so far (mesh_look.h).
  const MeshLookLog& meshLooks() const;
  // Meets `looks` on a worker with a context of its own (look_warmer.h); once a run.
  void WarmLooks(std::vector<MeshLook> looks);
  // The worker met them all, or could not.
  bool looksWarmed() const;
  // Scenery of the last frame is about to join the still picture, which will then be
  // drawn in full (a long frame on a software rasterizer).
  bool stillPictureJoining() const;
  // The sprite atlas's texture as the GL holds it at mip `level` (RGBA8, rows top-down),
  // after sending it any change; for checks.
  std::vector<uint8_t> AtlasTexels(int level);

 private:
  struct Impl;
  explicit GlDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace ep
