// Frame cost of the animation and UI services on scenes of the game's size.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/anim/anim.h"
#include "platform/core/engine.h"
#include "platform/core/input_state.h"
#include "platform/core/objects.h"
#include "platform/ui/ui.h"

namespace {

// Characters of 24 bones, each playing a looping clip that keys every bone, with an
// animator whose talking layer overrides a third of them.
void BM_AnimateCharacters(benchmark::State& state) {
  ep::Engine engine;
  const int characters = static_cast<int>(state.range(0));
  auto clip = std::make_shared<ep::AnimationClip>("Idle", ep::WrapMode::Loop);
  auto talk = std::make_shared<ep::AnimationClip>("Talk", ep::WrapMode::Loop);
  // Clip keys and scene objects meet by name, so both loops must build the same "bone" + number
  // strings. Five keys at 0.25 s steps make the idle clip one second long, and b % 3 picks bones
  // 0, 3, ... 21, so talk keys 8 of the 24.
  for (int b = 0; b < 24; ++b) {
    const std::string bone = "bone" + std::to_string(b);
    for (int k = 0; k < 5; ++k)
      clip->Key(bone, k * 0.25f, {.position = ep::Vec3(k, b, 0), .euler = ep::Vec3(0, k * 10, b)});
    if (b % 3 == 0)
      talk->Rotation(bone, 0, ep::Vec3(5, 0, 0)).Rotation(bone, 0.5f, ep::Vec3(-5, 0, 0));
  }
  auto controller = std::make_shared<ep::AnimatorController>();
  // True from the start, so the Quiet to Talking condition holds without a SetBool call on any
  // animator.
  controller->AddBool("IdleTalk", true);
  controller->AddLayer("Base Layer").AddState("Idle");
  auto& layer = controller->AddLayer("Talk");
  layer.AddState("Quiet");
  layer.AddState("Talking").SetClip(talk);
  layer.AddTransition("Quiet", "Talking").When("IdleTalk", true);
  for (int c = 0; c < characters; ++c) {
    ep::GameObject& root = ep::CreateObject("pet");
    // Each bone becomes the parent of the next, giving one chain 24 deep under the root, not 24
    // siblings.
    ep::Transform* parent = &root.transform();
    for (int b = 0; b < 24; ++b)
      parent = &ep::CreateObject("bone" + std::to_string(b), parent).transform();
    root.AddComponent<ep::ClipPlayer>().AddClip(clip);
    root.GetComponent<ep::ClipPlayer>()->Play("Idle");
    // One controller and one pair of clips serve all characters; only the objects and their
    // components grow with the argument.
    root.AddComponent<ep::Animator>().SetController(controller);
  }
  for (auto _ : state) engine.Step();
  // Counting characters, not frames, makes the rates of the 1 and 8 runs comparable per character.
  state.SetItemsProcessed(state.iterations() * characters);
}
BENCHMARK(BM_AnimateCharacters)->Arg(1)->Arg(8);

// A room screen's worth of widgets: buttons with labels, a few running tweens, the
// pointer moving over them.
void BM_UiFrame(benchmark::State& state) {
  ep::Engine engine;
  const int buttons = static_cast<int>(state.range(0));
  ep::GameObject& root = ep::CreateObject("UI Root");
  root.AddComponent<ep::UiRoot>();
  for (int i = 0; i < buttons; ++i) {
    ep::GameObject& o = ep::CreateObject("button", &root.transform());
    // Rows of ten, using integer division for the row: button 23 lands at x = 20 + 3 * 50 = 170, y
    // = 20 + 2 * 60 = 140.
    o.transform().SetLocalPosition({20.0f + (i % 10) * 50, 20.0f + (i / 10) * 60, 0});
    auto& sprite = o.AddComponent<ep::SpriteWidget>();
    sprite.spriteName = "volume-btn";
    sprite.size = {48, 48};
    // Depths cycle through 0 to 6, which keeps every button's depth below the labels' 8.
    sprite.depth = i % 7;
    o.AddComponent<ep::Button>();
    ep::GameObject& text = ep::CreateObject("label", &o.transform());
    auto& label = text.AddComponent<ep::LabelWidget>();
    label.text = "100";
    label.depth = 8;
    // Every tenth button gets a tween, so 5 of 50 or 20 of 200. PingPong keeps them running
    // however many iterations are timed; a one-shot would end after its second and leave later
    // frames cheaper.
    if (i % 10 == 0) ep::TweenScale::Begin(o, 1, ep::Vec3(1.2f)).style = ep::Tween::Style::PingPong;
  }
  float x = 0;
  for (auto _ : state) {
    // Climbs in steps of 7 to 546, the first value above 540, then starts again from 0. The move
    // is pushed before Step so that the frame has pointer input to handle.
    x = x > 540 ? 0 : x + 7;
    engine.input().PushPointerMove({x, 300});
    engine.Step();
  }
  state.SetItemsProcessed(state.iterations() * buttons);
}
BENCHMARK(BM_UiFrame)->Arg(50)->Arg(200);

}  // namespace
