/*
 * Lays the squares out once, then drives them all from a single scale that the shared timing law
 * changes every frame. When the union takes over the drawing, the squares stay as hidden objects:
 * they are still scaled, and their positions are what the union mesh is rebuilt from each frame.
 */
#include "effects/small_shape_transition.h"

#include "effects/square_grid_mesh.h"

#include "platform/core/app_services.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/primitives.h"
#include "platform/render/solid_texture.h"

namespace echopet {

void SmallShapeTransition::OnCreate() {
  ep::Camera* camera = screenCamera ? screenCamera.get() : ep::Camera::main();
  // This is the world point of the screen's top right corner, not a width and height. With a
  // corner at (3, 5) the grid starts at (-3, -5), and twelve centres 2 apart reach (19, 17).
  if (camera)
    ScreenSize = camera->ScreenToWorldPoint(
        {static_cast<float>(ep::Screen::width()), static_cast<float>(ep::Screen::height()), 0});
  // Must precede BuildGrid, which gives the squares this scale. An unset direction keeps 5, which
  // suits the FADE_IN it becomes two lines later.
  if (FadeType == FADE_TYPE::FADE_OUT) initalScale = 0;
  BuildGrid();
  fade_timing::ApplyDefaults(TimeLimit, FadeType);
}

void SmallShapeTransition::BuildGrid() {
  xPos = -ScreenSize.x;
  yPos = -ScreenSize.y;
  auto material = std::make_shared<ep::Material>("Transparent/Diffuse");
  material->mainTexture = fadeTexture;
  // `columns` counts the lines going up and `rows` the squares within a line, so square i of a
  // line sits at index line * rows + i in cubeList. ShowScale relies on this order.
  for (int line = 0; line < columns; ++line) {
    for (int i = 0; i < rows; ++i) {
      // Named "square": "Cube" is the name the voice detector looks for.
      ep::GameObject& square = ep::CreatePrimitive(ep::PrimitiveType::Cube, "square", &transform());
      // A square only shows; it must not stand in the way of the scene's physics.
      if (auto* collider = square.GetComponent<ep::Collider>()) collider->SetEnabled(false);
      square.SetLayer(gameObject().layer());  // drawn by the camera that draws this object
      square.GetComponent<ep::MeshRenderer>()->SetSharedMaterial(material);
      square.transform().SetLocalScale({initalScale, initalScale, 1});
      square.transform().SetPosition({xPos, yPos, 0});
      cubeList.emplace_back(square);
      xPos += offset;
    }
    xPos = -ScreenSize.x;
    yPos += offset;
  }
  DrawAsUnion(material);
}

void SmallShapeTransition::DrawAsUnion(const std::shared_ptr<ep::Material>& material) {
  // A texture with varied or see-through pixels would look different where squares overlap, so
  // those squares go on drawing themselves and unionRenderer stays unset.
  if (cubeList.empty() || (fadeTexture && !ep::SolidOpaqueColour(fadeTexture->pixels()))) return;
  ep::GameObject& grid = ep::CreateObject("squareUnion", &transform());
  grid.SetLayer(gameObject().layer());
  auto& renderer = grid.AddComponent<ep::MeshRenderer>();
  renderer.SetSharedMaterial(material);
  for (const ep::ObjectRef& ref : cubeList)
    ref->GetComponent<ep::MeshRenderer>()->SetEnabled(false);
  // Set before ShowScale, which builds the union's mesh only when it finds this renderer; the
  // first picture is then ready before any update.
  unionRenderer = renderer;
  ShowScale();
}

void SmallShapeTransition::OnUpdate() {
  if (!fade_timing::StepScale(TimeLimit, FadeType, fadeInFact, ep::Time::deltaTime(),
                              initalScale)) {
    ep::Destroy(gameObject());
    return;
  }
  ShowScale();
}

void SmallShapeTransition::ShowScale() {
  for (const ep::ObjectRef& ref : cubeList)
    if (ep::GameObject* square = ref.get())
      square->transform().SetLocalScale({initalScale, initalScale, 1});
  ep::MeshRenderer* renderer = unionRenderer.get();
  if (!renderer) return;
  // The squares' centres as placed: the first line's across, each line's first up.
  std::vector<float> across, up;
  // BuildGrid steps by a positive offset, so the centres come out ascending, as MergedSpans
  // requires.
  for (int i = 0; i < rows; ++i)
    across.push_back(cubeList[static_cast<size_t>(i)]->transform().position().x);
  for (int line = 0; line < columns; ++line)
    up.push_back(cubeList[static_cast<size_t>(line * rows)]->transform().position().y);
  // Each square's own front face: its side is the scale, toward the camera at -z.
  const ep::Transform& first = cubeList.front()->transform();
  // The cube's near face lies at local z -0.5. The z scale stays 1, so the face keeps its depth
  // while x and y change.
  const float front = first.TransformPoint({0, 0, -0.5f}).z;
  const ep::Mesh faces =
      SpanFaces(MergedSpans(across, initalScale), MergedSpans(up, initalScale), front);
  auto local = std::make_shared<ep::Mesh>();
  // The faces are in world coordinates; the renderer's own transform would move them a second time
  // if they weren't brought into its local space.
  local->Append(faces, renderer->transform().worldToLocal());
  renderer->mesh = std::move(local);
}

}  // namespace echopet
