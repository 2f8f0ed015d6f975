// The renderer: each frame it simulates particles (Animate) and, at draw order 50,
// draws every camera's view of the scene and then the canvas list over it. Headless
// runs draw nothing but keep the same per-frame draw list, so tests can read what
// would be drawn and in which order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine_service.h"
#include "platform/core/handle.h"
#include "platform/render/light.h"
#include "platform/render/mesh_look.h"

namespace ep {

class Renderer;
class Camera;
class GlDevice;
class DrawStateLog;

enum class DrawKind { Mesh, Sprite, Text, Particles };

struct DrawRecord {
  Ref<Renderer> renderer;
  std::string objectName;
  DrawKind kind = DrawKind::Mesh;
  int sortingOrder = 0;
  bool transparent = false;
  float depth = 0;  // of the bounds' centre along the camera's view
  int camera = 0;   // index among the frame's cameras, in drawing order
};

struct RenderStats {
  int cameras = 0;  // drawn: those whose view cannot show are left out (lead_camera.h)
  int drawCalls = 0;
  int triangles = 0;
  int particles = 0;
  int canvasItems = 0;
  int stillRedraws = 0;       // times the still scenery's picture was drawn (again)
  int stillRedrawPixels = 0;  // how much of it
  int lastFirstDraws = 0;     // covering see-through meshes drawn in reverse under the stencil
  // A camera said it hides what lies below it (Camera::hidesBelow); and the scene below
  // was still being got ready behind it: scenery about to join the still picture, or the
  // picture drawn.
  bool drawnBehindCover = false;
  bool preparingBehindCover = false;
};

// The first camera's two looks while a LookFade runs on it: the still scenery is kept in
// both and shown as their blend, `remaining` of the look left over the look aimed at.
struct StillFade {
  LightingEnvironment fromLighting, toLighting;
  Color fromBackground, toBackground;
  float remaining = 0;
  // The fade this one took over from (LookFade::earlier), in the same terms: the look
  // this one leaves is its blend, which its two pictures give without a new drawing.
  struct Earlier {
    LightingEnvironment fromLighting, toLighting;
    Color fromBackground, toBackground;
    float remaining = 0;
  };
  std::optional<Earlier> earlier;
};

class RenderService : public EngineService {
 public:
  RenderService();
  ~RenderService() override;
  static RenderService& Get();

  int order() const override { return 50; }
  void Animate() override;
  void Draw() override;
  void BeforeShutdown() override;

  // Renderers and lights make themselves known when created.
  void Track(Renderer& renderer);
  void Track(Light& light);

  // What the last frame drew, camera by camera in order.
  const std::vector<DrawRecord>& drawList() const { return drawList_; }
  const RenderStats& stats() const { return stats_; }
  // The lights of the current scene as the shaders see them.
  LightingEnvironment lighting() const;
  // The two looks of a LookFade running on `camera`; none when it has none under way.
  std::optional<StillFade> FadeOf(const Camera& camera) const;
  // The lights with each switched one (Light::switchIntensities) at its switch's other
  // intensity; none when no light stands at either end of its switch.
  std::optional<LightingEnvironment> SwitchedLighting() const;
  // True when frames are drawn into a window.
  bool drawing() const { return gl_ != nullptr; }

  // While set, the game's picture shows only this colour: a transition's sheet that hides
  // everything at first. The first covered frame is the colour alone, quick to show; the
  // later ones draw the scene under it, so that the drawing states it needs are met
  // before anyone sees them (platform/render/state_warmup.h).
  void CoverScreen(std::optional<Color> color);
  const std::optional<Color>& cover() const { return cover_; }
  // True once the last frame drew the scene, met no drawing state for the first time and
  // left no scenery about to join the still picture (whose first drawing is a long frame):
  // lifting a cover then shows only frames as light as later ones. Always without a window.
  bool readyToShow() const;
  // The drawing states met so far, by Time::frameSerial; null without a window.
  const DrawStateLog* drawStates() const;
  // The mesh looks met so far, by Time::frameSerial; null without a window.
  const MeshLookLog* meshLooks() const;
  // Meets `looks` on a low-priority worker with a GL context of its own, so that a scene
  // shown later finds their code built (look_warmer.h). Once a run; nothing without a
  // window.
  void WarmLooksInBackground(std::vector<MeshLook> looks);
  // The worker met them all or gave up; always without a window.
  bool looksWarmed() const;
  // The sprite atlas's texture at mip `level` as the GL holds it; empty without a window.
  std::vector<uint8_t> AtlasTexels(int level);

 private:
  void BuildDrawList(const std::vector<Camera*>& cameras);
  // Drops the cameras whose view cannot show (lead_camera.h) from `cameras` and the list.
  void LeaveOutCamerasThatCannotShow(std::vector<Camera*>& cameras);

  // Each renderer with its kind, found once when it is tracked (a dynamic_cast per
  // renderer per frame was a fifth of a headless frame).
  struct Tracked {
    Ref<Renderer> renderer;
    DrawKind kind;
    explicit operator bool() const { return static_cast<bool>(renderer); }
  };
  std::vector<Tracked> renderers_;
  std::vector<Ref<Light>> lights_;
  std::vector<DrawRecord> drawList_;
  RenderStats stats_;
  std::unique_ptr<GlDevice> gl_;
  std::optional<Color> cover_;
  int coveredFrames_ = 0;       // drawn under the present cover
  bool lastDrewScene_ = false;  // the last frame drew the scene (under a cover or not)
};

}  // namespace ep
