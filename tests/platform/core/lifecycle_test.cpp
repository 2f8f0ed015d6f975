/*
 * Checks the order in which components receive create, enable, start, update, disable and pause
 * events. Recorder components append entries such as "a.start" to a shared journal, and the tests
 * compare it with an exact list after stepping the engine or switching objects on and off. Create
 * and enable come at once on an active object, while start waits for a step, so the point at which
 * a test steps or clears the journal decides what it sees.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "support/recorder.h"

using eptest::Journal;
using eptest::Recorder;

namespace {

// Keeps only the entries whose text contains `what`.
Journal Only(const Journal& j, const std::string& what) {
  // Matching is by substring and keeps the order: "start" picks "a.start", and "." picks every
  // entry in that form.
  Journal out;
  std::copy_if(j.begin(), j.end(), std::back_inserter(out),
               [&](const std::string& s) { return s.find(what) != std::string::npos; });
  return out;
}

}  // namespace

TEST(Lifecycle, CreateAndEnableRunAtOnceStartBeforeFirstUpdate) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  ep::Engine engine;
  auto& o = ep::CreateObject("a");
  auto& r = o.AddComponent<Recorder>(j, "a");
  r.recordUpdates = true;
  EXPECT_EQ(j, (Journal{"a.create", "a.enable"}));
  engine.Step();
  engine.Step();
  EXPECT_EQ(j, (Journal{"a.create", "a.enable", "a.start", "a.update", "a.update"}));
}

TEST(Lifecycle, StartsRunByExecutionOrderThenCreationOrder) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  ep::Engine engine;
  auto& o = ep::CreateObject("a");
  // Added as late, first, mid1, mid2 with orders 5, -10, 0, 0. Sorting by order puts first ahead
  // and late at the end, and the tie at 0 falls back to creation order.
  o.AddComponent<Recorder>(j, "late", 5);
  o.AddComponent<Recorder>(j, "first", -10);
  o.AddComponent<Recorder>(j, "mid1", 0);
  o.AddComponent<Recorder>(j, "mid2", 0);
  engine.Step();
  EXPECT_EQ(Only(j, "start"), (Journal{"first.start", "mid1.start", "mid2.start", "late.start"}));
}

TEST(Lifecycle, ObjectMadeDuringAStartStartsInTheSameFrameAfterThePass) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  ep::Engine engine;
  ep::RegisterTemplate("Pet", [&](ep::GameObject& root) {
    root.AddComponent<Recorder>(j, "pet", -100);  // lower order, but made later
    auto& child = ep::CreateObject("paw", &root.transform());
    child.AddComponent<Recorder>(j, "paw");
  });
  auto& ui = ep::CreateObject("UI Root");
  // The template is instantiated inside the manager's start, so the pet's create and enable
  // entries land between manager.start and controller.start. Its order of -100 would put its start
  // before the controller's if it joined the pass already running.
  ui.AddComponent<Recorder>(j, "manager", -1).onStart = [] { ep::Instantiate("Pet"); };
  ui.AddComponent<Recorder>(j, "controller", 0);
  engine.Step();
  EXPECT_EQ(Only(j, "."),
            (Journal{"manager.create", "manager.enable", "controller.create", "controller.enable",
                     "manager.start", "pet.create", "pet.enable", "paw.create", "paw.enable",
                     "controller.start", "pet.start", "paw.start"}));
}

TEST(Lifecycle, InstantiateBuildsTheWholeTemplateBeforeAnyHandler) {
  ep::Engine engine;
  // Starts at -1 so that a handler that never ran differs from one that saw no children.
  int childrenSeenAtCreate = -1;
  struct Probe : ep::Component {
    int* seen;
    explicit Probe(int* s) : seen(s) {}
    // Reads 2 although the component is added before either child, because the handler runs only
    // after the template function has returned. Run straight from AddComponent, it would read 0.
    void OnCreate() override { *seen = transform().childCount(); }
  };
  ep::RegisterTemplate("T", [&](ep::GameObject& root) {
    root.AddComponent<Probe>(&childrenSeenAtCreate);
    ep::CreateObject("c1", &root.transform());
    ep::CreateObject("c2", &root.transform());
  });
  ep::GameObject* t = ep::Instantiate("T");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name(), "T");
  EXPECT_EQ(childrenSeenAtCreate, 2);
  EXPECT_EQ(ep::Instantiate("Nope"), nullptr);
}

TEST(Lifecycle, DeactivationDisablesTheSubtreeAndReactivationEnablesWithoutCreatingAgain) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  ep::Engine engine;
  auto& parent = ep::CreateObject("p");
  auto& child = ep::CreateObject("c", &parent.transform());
  parent.AddComponent<Recorder>(j, "p");
  child.AddComponent<Recorder>(j, "c");
  engine.Step();
  j.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag is untouched; it is inactive only through its parent, which is why
  // reactivating the parent alone brings it back.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(j, (Journal{"p.disable", "c.disable"}));
  j.clear();
  parent.SetActive(true);
  EXPECT_EQ(j, (Journal{"p.enable", "c.enable"}));
}

TEST(Lifecycle, ComponentOnInactiveObjectIsCreatedOnFirstActivation) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  ep::Engine engine;
  auto& o = ep::CreateObject("o");
  o.SetActive(false);
  o.AddComponent<Recorder>(j, "r");
  engine.Step();
  // Stepping does not create the component either; its first entries wait for the activation
  // below.
  EXPECT_TRUE(j.empty());
  o.SetActive(true);
  engine.Step();
  EXPECT_EQ(j, (Journal{"r.create", "r.enable", "r.start"}));
}

TEST(Lifecycle, DisabledComponentStartsWhenFirstEnabled) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  ep::Engine engine;
  auto& o = ep::CreateObject("o");
  auto& r = o.AddComponent<Recorder>(j, "r");
  // Create and enable already ran inside AddComponent, so disabling here comes too late to stop
  // them but ahead of the first step, which would have run the start.
  r.SetEnabled(false);
  engine.Step();
  EXPECT_EQ(j, (Journal{"r.create", "r.enable", "r.disable"}));
  r.SetEnabled(true);
  engine.Step();
  EXPECT_EQ(Only(j, "start"), (Journal{"r.start"}));
}

TEST(Lifecycle, PauseReachesActiveComponents) {
  Journal j;  // outlives the engine, whose teardown still writes to it
  ep::Engine engine;
  ep::CreateObject("a").AddComponent<Recorder>(j, "a");
  auto& off = ep::CreateObject("b");
  off.AddComponent<Recorder>(j, "b");
  off.SetActive(false);
  // Clears the disable entry of b as well, so any later entry from it could only come from the
  // pause calls.
  j.clear();
  engine.SetPaused(true);
  engine.SetPaused(true);  // no change, no second event
  engine.SetPaused(false);
  EXPECT_EQ(j, (Journal{"a.pause", "a.resume"}));
}
