/*
 * Builds the voice lab: a measuring source and detector on the camera, a cube with its own source,
 * capture and display, and a canvas of hints, read-outs and buttons. The order follows the
 * references: the detector exists before the display that points at it, and the labels are handed
 * to the display and the capture once the canvas is there. From then on VoiceLabDisplay polls
 * detector and capture each frame and writes the cube's look and the read-outs, while the buttons
 * call straight into the capture.
 */
#include "scenes/voice_lab_scene.h"

#include <algorithm>

#include "common/number_text.h"
#include "effects/auto_scroll.h"
#include "platform/audio/audio_source.h"
#include "platform/core/objects.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/primitives.h"
#include "scenes/back_to_menu.h"
#include "scenes/paged_strip.h"
#include "scenes/ui_kit.h"
#include "voice/sound_availability_detection.h"
#include "voice/voice_recognition.h"

namespace echopet {
namespace {

constexpr ep::Color kListening{0.35f, 0.8f, 0.45f, 1};
constexpr ep::Color kRecording{0.95f, 0.3f, 0.25f, 1};
constexpr ep::Color kReplaying{0.3f, 0.55f, 0.95f, 1};
constexpr ep::Color kInk{0.12f, 0.16f, 0.3f, 1};

// Shows on the cube and in the read-outs what the detector hears and what the capture does.
class VoiceLabDisplay : public ep::Component {
 public:
  // OnUpdate does nothing unless both of these are set; a missing label only loses its own
  // read-out.
  ep::Ref<SoundAvailabilityDetection> detector;
  ep::Ref<VoiceRecognition> capture;
  ep::Ref<ep::LabelWidget> loudnessLabel, pitchLabel, stateLabel;

  void OnUpdate() override {
    SoundAvailabilityDetection* heard = detector.get();
    VoiceRecognition* cube = capture.get();
    if (!heard || !cube) return;
    // Recording wins: while capturing() holds, a set isPlaying does not count as replaying. The
    // colour and the state label test in the same order, so they agree.
    const bool replaying = SoundAvailabilityDetection::isPlaying && !cube->capturing();
    const ep::Color look = cube->capturing() ? kRecording : replaying ? kReplaying : kListening;
    if (auto* r = gameObject().GetComponent<ep::MeshRenderer>()) r->material().color = look;
    // Loudness counts up to 60, so the cube grows to at most 1 + 60 / 40 = 2.5 times its size; 0
    // leaves it at 1 and 20 gives 1.5.
    const float swell = 1 + std::min(heard->loudness, 60.0f) / 40.0f;
    transform().SetLocalScale(ep::Vec3(swell));
    // Multiplying by the frame's time keeps the turn at 35 degrees a second at any frame rate.
    transform().Rotate({0, 35 * ep::Time::deltaTime(), 0});
    if (auto* l = loudnessLabel.get()) l->text = "Loudness = " + NumberText(heard->loudness);
    if (auto* l = pitchLabel.get())
      l->text = "Pitch = " + NumberText(heard->myFundamentalFrequency);
    if (auto* l = stateLabel.get())
      l->text = cube->capturing() ? "recording..." : replaying ? "replaying" : "listening";
  }
};

constexpr paged_strip::Card kHints[] = {
    {"mic-btn", "Say something: the cube records you and plays you back."},
    {"record-btn", "Red: the cube is recording. Blue: it plays back what it heard."},
    {"play-btn", "Record takes 3 s by hand; Play plays those 3 s back."},
};

// A rectangle given as x, y from the top-left corner, width and height, on the canvas.
ep::Vec2 CentreOf(float x, float y, float w, float h) {
  // Moves from corner to centre and flips y to the canvas's bottom-left origin: 10, 70, 60, 50
  // gives x = 10 + 30 = 40 and y = 960 - 70 - 25 = 865.
  return {x + w / 2, 960 - y - h / 2};
}

void Build() {
  ep::GameObject& cam = ep::CreateObject("Main Camera");
  cam.SetTag(ep::Camera::kMainTag);
  auto& camera = cam.AddComponent<ep::Camera>();
  camera.fieldOfView = 45;
  camera.backgroundColor = {0.93f, 0.95f, 0.99f, 1};
  cam.transform().SetPosition({0, 0.6f, -7});
  // The detector's source plays the live microphone: measured, never heard.
  cam.AddComponent<ep::AudioSource>().SetRoute(ep::AudioRoute::MeasureOnly);
  auto& detector = cam.AddComponent<SoundAvailabilityDetection>();

  ep::GameObject& sun = ep::CreateObject("Key Light");
  sun.AddComponent<ep::Light>().intensity = 0.9f;
  sun.transform().SetEulerAngles({35, 30, 0});

  ep::GameObject& cube = ep::CreatePrimitive(ep::PrimitiveType::Cube, "Cube");
  cube.transform().SetPosition({0, 0.9f, 0});
  cube.transform().SetEulerAngles({20, 30, 0});
  cube.AddComponent<ep::AudioSource>();  // the capture source: records and replays
  auto& capture = cube.AddComponent<VoiceRecognition>();
  // The display must sit on the cube itself, because it colours, scales and turns its own object.
  auto& display = cube.AddComponent<VoiceLabDisplay>();
  display.detector = detector;
  display.capture = capture;

  ep::GameObject& root = ui_kit::Root("UI Root");
  root.AddComponent<BackToMenu>();
  ep::Transform& t = root.transform();
  ui_kit::Label(t, "labTitle", "Voice lab", {350, 878}, {300, 70}, 48, 1, kInk);
  // What the lab does, one hint at a time.
  const paged_strip::Layout hints{.cellWidth = 360,
                                  .cellsShown = 1,
                                  .height = 170,
                                  .scale = 1,
                                  .fontSize = 24,
                                  .panelDepth = 3};
  ep::GameObject& strip = paged_strip::Build(t, "labHints", {300, 100}, hints, kHints, kInk);
  strip.AddComponent<AutoScrollVertical>();
  // The starting text stands until the display's first update overwrites it.
  display.stateLabel =
      ui_kit::Label(t, "stateReadout", "listening", {270, 330}, {400, 50}, 34, 1, kInk);
  display.loudnessLabel =
      ui_kit::Label(t, "loudnessReadout", "", {270, 275}, {480, 40}, 28, 1, kInk);
  display.pitchLabel = ui_kit::Label(t, "pitchReadout", "", {270, 235}, {480, 40}, 28, 1, kInk);

  // The capture's debug buttons and read-outs, where its debug drawing puts them.
  ep::Button& record =
      ui_kit::MakeButton(t, "Record", "mic-btn", CentreOf(10, 70, 60, 50), {60, 50}, 2);
  // The lambda holds a plain reference to the capture, so it must not run after the cube's
  // component is gone; the same goes for Play below.
  record.onClick.Add(capture, [&capture] { capture.DebugRecord(); });
  ep::Button& play =
      ui_kit::MakeButton(t, "Play", "play-btn", CentreOf(110, 70, 60, 50), {60, 50}, 2);
  play.onClick.Add(capture, [&capture] { capture.DebugPlay(); });
  // The box 100, 200, 100, 100 is centred at {150, 710}; the next read-out lies 100 further right
  // at {250, 710}, so the two meet at x = 200 without overlapping.
  capture.volumeReadout =
      ui_kit::Label(t, "volumeReadout", "", CentreOf(100, 200, 100, 100), {100, 100}, 15, 1, kInk);
  capture.lastSamplesReadout = ui_kit::Label(t, "lastSamplesReadout", "",
                                             CentreOf(200, 200, 100, 100), {100, 100}, 15, 1, kInk);

  ep::Button& back = ui_kit::MakeButton(t, "Back", "back-btn", {60, 60}, {90, 90}, 2);
  back.onClick.Add(display, [] { ep::scenes::Load(scene_names::kMainScene); });
}

}  // namespace

void BuildVoiceLabScene(ep::SceneSteps& steps) {
  // The whole scene is a single step, so the references Build ties between its objects never span
  // two steps.
  steps.Add(Build);
}

}  // namespace echopet
