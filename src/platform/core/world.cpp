/*
 * Stores the game's objects in creation order and takes their components through create, enable,
 * start, update, disable and destroy. Refresh is the hub: it works out whether an object is
 * active, fires the handlers for a change and goes on to the children. Enabling queues a
 * component's start, and update passes skip it until RunPendingStarts has run it. Destroy only
 * queues its target for FlushDestroys, while DestroyScene and DestroyAll free at once.
 */
#include "platform/core/world.h"
#include "platform/core/delayed_calls.h"
#include "platform/core/sequence_runner.h"

#include <algorithm>
#include <cassert>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace ep {
namespace {
World* g_world = nullptr;

}  // namespace

World::World() {
  g_world = this;
}

World::~World() {
  // Runs while Get can still return this world, so OnDestroy handlers may use the shorthands.
  DestroyAll();
  // A world constructed later has taken the pointer over and keeps it.
  if (g_world == this) g_world = nullptr;
}

World& World::Get() {
  assert(g_world && "no engine is running");
  return *g_world;
}

GameObject& World::CreateInternal(std::string name, Transform* parent, bool constructing) {
  // A child joins its parent's scene whatever the creation scene is, so objects made under a
  // persistent parent are persistent too.
  const int scene = parent ? parent->gameObject().sceneId() : creationScene_;
  auto owned = std::make_unique<GameObject>(*this, std::move(name), scene);
  // The object stays put on the heap when its owner moves into objects_, so this reference holds.
  GameObject& o = *owned;
  o.creationSeq_ = nextSeq_++;
  o.constructing_ = constructing;
  objects_.push_back(std::move(owned));
  namesSeen_.insert(o.name_);
  // Linked both ways before Refresh, which reads the parent to decide whether the object is
  // active.
  if (parent) {
    o.transform_.parent_ = parent;
    parent->children_.push_back(&o.transform_);
  }
  Refresh(o);
  return o;
}

GameObject& World::Create(std::string name, Transform* parent) {
  return CreateInternal(std::move(name), parent, false);
}

void World::RegisterTemplate(std::string name, TemplateBuilder builder) {
  // Registering a name again replaces the earlier builder.
  templates_[std::move(name)] = std::move(builder);
}

GameObject* World::Instantiate(const std::string& templateName, Transform* parent,
                               std::optional<Placement> placement) {
  auto it = templates_.find(templateName);
  if (it == templates_.end()) {
    LogError("no object template named \"" + templateName + "\"");
    return nullptr;
  }
  // Built whole before any handler runs, like a loaded resource.
  GameObject& root = CreateInternal(templateName, parent, true);
  // Objects the builder creates below the root stay inactive too, because their parent is.
  it->second(root);
  // Set before activation, so OnCreate and OnEnable already see the requested pose. Without a
  // placement the builder's pose stands.
  if (placement) {
    root.transform_.SetPosition(placement->position);
    root.transform_.SetRotation(placement->rotation);
  }
  // With the flag cleared, Refresh wakes the root and then its children. Under an inactive parent
  // all of them stay asleep until that parent wakes.
  root.constructing_ = false;
  Refresh(root);
  return &root;
}

// The oldest match wins, as objects_ is in creation order. An object marked for destruction is
// passed over although it still exists.
GameObject* World::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyPending_ && o->name_ == name) return o.get();
  return nullptr;
}

// Inactive objects count, but not those of a scene that is neither current nor persistent, such as
// one filled before ActivateScene.
GameObject* World::FindIncludingInactive(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroyPending_ && SceneLive(o->sceneId_) && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

void World::Destroy(GameObject& object, float delaySeconds) {
  destroyQueue_.push_back({ObjectRef(object), {}, Time::timeAsDouble() + delaySeconds});
  // Hides the object from the finds from now on; its handlers still run until FlushDestroys. A
  // delay of 2 at time 10 gives due 12 and no mark yet.
  if (delaySeconds <= 0) object.destroyPending_ = true;
}

void World::Destroy(Component& component, float delaySeconds) {
  destroyQueue_.push_back({{}, Ref<Component>(component), Time::timeAsDouble() + delaySeconds});
}

void World::KeepAcrossLoads(GameObject& object) {
  // Must leave its parent first: destruction takes everything below a root, so it would otherwise
  // go with the old scene.
  if (object.parent()) object.transform_.SetParent(nullptr, true);
  Transform::SetSceneRecursively(object.transform_, kPersistentScene);
}

// ---- lifecycle ----

void World::Refresh(GameObject& o) {
  // The parent's stored flag is trusted, not worked out again, so parents must be refreshed before
  // their children.
  const GameObject* parent = o.parent();
  const bool want = o.activeSelf_ && !o.constructing_ &&
                    (parent ? parent->activeInHierarchy_ : SceneLive(o.sceneId_));
  if (want != o.activeInHierarchy_) {
    // Stored before the handlers run, so a nested Refresh from one of them sees the new state and
    // does not fire the same change twice.
    o.activeInHierarchy_ = want;
    // Handlers may change the hierarchy; walk a snapshot and re-check as we go.
    std::vector<Ref<Component>> comps;
    comps.reserve(o.components_.size());
    for (const auto& c : o.components_) comps.emplace_back(c.get());
    if (want) {
      for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || c->destroyed_) continue;
        // An earlier handler switched the object off; the remaining components wait for the next
        // activation.
        if (!o.activeInHierarchy_) break;
        if (!c->created_) {
          c->created_ = true;
          c->OnCreate();
        }
        if (o.activeInHierarchy_) EnableComponent(*c);
      }
    } else {
      Engine* engine = Engine::TryGet();
      for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c) continue;
        DisableComponent(*c);
        // Sequences end when the object goes inactive; disabling just the component does not stop
        // them here.
        if (engine) engine->sequences().StopAll(*c);
      }
    }
  }
  std::vector<ObjectRef> kids;
  kids.reserve(o.transform_.children_.size());
  for (Transform* t : o.transform_.children_) kids.emplace_back(t->gameObject());
  for (auto& k : kids)
    if (GameObject* child = k.get(); child && child->parent() == &o) Refresh(*child);
}

void World::EnableComponent(Component& c) {
  // enabledFired_ pairs each OnEnable with one OnDisable, however often this is called.
  if (c.enabledFired_ || !c.enabled_ || c.destroyed_) return;
  c.enabledFired_ = true;
  c.OnEnable();
  // Queued even if OnEnable switched the component off again; RunPendingStarts checks once more.
  if (!c.started_) QueueStart(c);
}

void World::DisableComponent(Component& c) {
  if (!c.enabledFired_) return;
  c.enabledFired_ = false;
  c.OnDisable();
}

void World::QueueStart(Component& c) {
  // Switching on and off repeatedly before the start still leaves one entry.
  if (c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.emplace_back(c);
}

void World::OnActiveChanged(GameObject& object) {
  Refresh(object);
}

void World::OnComponentAttached(GameObject& object, Component& c) {
  c.creationSeq_ = nextSeq_++;
  // Kept out of updateList_ for now, because a handler may attach components while ForEachLive
  // walks that list.
  incoming_.push_back(&c);
  // OnCreate then waits for the Refresh that activates the object.
  if (!object.activeInHierarchy_) return;
  c.created_ = true;
  c.OnCreate();
  if (object.activeInHierarchy_) EnableComponent(c);
}

void World::OnComponentEnabledChanged(Component& c) {
  // On an inactive object only the setting changes; Refresh acts on it at activation.
  if (!c.owner_->activeInHierarchy_ || !c.created_) return;
  if (c.enabled_)
    EnableComponent(c);
  else
    DisableComponent(c);
}

void World::RunPendingStarts() {
  // Repeats until the queue is empty, so components that an OnStart brings in also start within
  // this call.
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    std::vector<Component*> live;
    for (auto& r : batch)
      if (Component* c = r.get()) {
        // Cleared before any handler runs, so a component skipped below can be queued again.
        c->startQueued_ = false;
        live.push_back(c);
      }
    std::stable_sort(live.begin(), live.end(), [](const Component* a, const Component* b) {
      // Lower execution order first, ties by age: orders 10, 0, 0 with creation numbers 3, 9, 7
      // start as 7, 9, 3.
      return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_
                                                      : a->creationSeq_ < b->creationSeq_;
    });
    // Held as refs again, since an OnStart may end components further down the batch.
    std::vector<Ref<Component>> order(live.begin(), live.end());
    for (auto& r : order) {
      Component* c = r.get();
      // One that was disabled meanwhile starts when it is next enabled.
      if (!c || c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->OnStart();
    }
  }
}

void World::ForEachLive(void (Component::*handler)()) {
  if (!incoming_.empty()) {
    updateList_.insert(updateList_.end(), incoming_.begin(), incoming_.end());
    incoming_.clear();
    updateListDirty_ = true;
  }
  if (updateListDirty_) {
    std::stable_sort(
        updateList_.begin(), updateList_.end(), [](const Component* a, const Component* b) {
          return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_
                                                          : a->creationSeq_ < b->creationSeq_;
        });
    updateListDirty_ = false;
  }
  // Components are freed only in FlushDestroys, so the pointers hold for the pass.
  const size_t n = updateList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    // Tested just before each call, as a handler earlier in the pass may have disabled or retired
    // this one.
    if (c->started_ && c->enabledFired_ && !c->destroyed_ && c->owner_->activeInHierarchy_)
      (c->*handler)();
  }
}

void World::RunFixedSteps() {
  ForEachLive(&Component::OnFixedStep);
}
void World::RunUpdates() {
  ForEachLive(&Component::OnUpdate);
}
void World::RunLateUpdates() {
  ForEachLive(&Component::OnLateUpdate);
}

void World::BroadcastPause(bool paused) {
  // Collected first, so handlers can create objects without disturbing the walk.
  std::vector<Ref<Component>> all;
  for (const auto& o : objects_)
    if (o->activeInHierarchy_)
      for (const auto& c : o->components_) all.emplace_back(*c);
  for (auto& r : all)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->OnPause(paused);
}

// ---- destruction ----

void World::FlushDestroys() {
  const double now = Time::timeAsDouble();
  // Whatever is still queued after the last round stays for the next call.
  for (int guard = 0; guard < 16; ++guard) {  // handlers may destroy more
    std::vector<GameObject*> roots;
    std::vector<Component*> comps;
    std::vector<PendingDestroy> later;
    for (auto& d : destroyQueue_) {
      // An entry due at 12 goes at 11.9999995 but waits at 11.99.
      if (d.due > now + 1e-6) {  // slack for summed frame times
        later.push_back(d);
        continue;
      }
      // A target already gone, perhaps with its parent, comes back null and its entry lapses.
      if (GameObject* o = d.object.get()) roots.push_back(o);
      if (Component* c = d.component.get()) comps.push_back(c);
    }
    // Put back before handlers run, so that what they queue is added to it, not overwritten.
    destroyQueue_ = std::move(later);
    if (roots.empty() && comps.empty()) break;
    DestroyNow(std::move(roots), std::move(comps));
  }
}

void World::DestroyNow(std::vector<GameObject*> roots, std::vector<Component*> components) {
  // Everything under a destroyed root goes with it.
  std::vector<GameObject*> doomed;
  auto collect = [&](auto&& self, GameObject& o) -> void {
    // A child queued together with its parent is listed once.
    if (std::find(doomed.begin(), doomed.end(), &o) != doomed.end()) return;
    doomed.push_back(&o);
    for (Transform* t : o.transform_.children_) self(self, t->gameObject());
  };
  for (GameObject* r : roots) collect(collect, *r);
  for (GameObject* o : doomed) o->destroyPending_ = true;

  Engine* engine = Engine::TryGet();
  auto retire = [&](Component& c) {
    if (c.destroyed_) return;
    DisableComponent(c);
    // Set before OnDestroy, so a second retire of the same component returns at once.
    c.destroyed_ = true;
    c.owner_->ForgetLookups();
    // Without an OnCreate there is no OnDestroy.
    if (c.created_) c.OnDestroy();
    if (engine) {
      engine->sequences().StopAll(c);
      engine->calls().CancelAll(c);
    }
  };
  for (GameObject* o : doomed) {
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_) retire(*c);
  }
  for (Component* c : components) retire(*c);

  // Unlink, then free.
  auto isDoomed = [&](const Component* c) { return c->destroyed_; };
  // These lists hold raw pointers and the test reads the component, so this must come before the
  // memory goes.
  std::erase_if(updateList_, isDoomed);
  std::erase_if(incoming_, isDoomed);
  for (Component* c : components) {
    GameObject& o = *c->owner_;
    if (o.destroyPending_) continue;  // goes with its object
    std::erase_if(o.components_, [&](const auto& p) { return p.get() == c; });
    o.ForgetLookups();
  }
  // Only a surviving parent needs its link cut.
  for (GameObject* o : doomed)
    if (Transform* p = o->transform_.parent_; p && !p->owner_->destroyPending_)
      std::erase(p->children_, &o->transform_);
  std::erase_if(objects_, [&](const auto& p) {
    return std::find(doomed.begin(), doomed.end(), p.get()) != doomed.end();
  });
}

// Frees without the queue, so it must not be called from inside an update pass, which walks
// updateList_ by a fixed count.
void World::DestroyScene(int sceneId) {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (o->sceneId_ == sceneId && !o->parent()) roots.push_back(o.get());
  DestroyNow(std::move(roots), {});
}

bool World::EverNamed(std::string_view name) const {
  // The set also remembers objects destroyed since the scene was activated; the scan covers live
  // names not recorded in it.
  return namesSeen_.find(name) != namesSeen_.end() || FindIncludingInactive(name);
}

void World::ActivateScene(int sceneId) {
  // Must precede the Refresh calls, which ask SceneLive.
  currentScene_ = sceneId;
  creationScene_ = sceneId;
  namesSeen_.clear();
  for (const auto& o : objects_)
    if (SceneLive(o->sceneId_)) namesSeen_.insert(o->name_);
  std::vector<ObjectRef> roots;
  for (const auto& o : objects_)
    if (o->sceneId_ == sceneId && !o->parent()) roots.emplace_back(*o);
  for (auto& r : roots)
    if (GameObject* o = r.get()) Refresh(*o);
}

void World::DestroyAll() {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->parent()) roots.push_back(o.get());
  DestroyNow(std::move(roots), {});
  // Cleared last, because OnDestroy handlers may have queued more.
  destroyQueue_.clear();
  pendingStarts_.clear();
}

// ---- shorthands ----

GameObject& CreateObject(std::string name, Transform* parent) {
  return World::Get().Create(std::move(name), parent);
}
GameObject* Instantiate(const std::string& templateName, Transform* parent) {
  return World::Get().Instantiate(templateName, parent);
}
GameObject* Instantiate(const std::string& templateName, Vec3 position, Quat rotation,
                        Transform* parent) {
  return World::Get().Instantiate(templateName, parent, Placement{position, rotation});
}
// Stops when visit returns false. It walks the store itself, so visit must not create objects or
// free them at once.
void ForEachActiveObject(const std::function<bool(GameObject&)>& visit) {
  for (const auto& o : World::Get().objects())
    if (o->activeInHierarchy() && !visit(*o)) return;
}
GameObject* FindObject(std::string_view name) {
  return World::Get().Find(name);
}
GameObject* FindWithTag(std::string_view tag) {
  return World::Get().FindWithTag(tag);
}
void Destroy(GameObject& object, float delaySeconds) {
  World::Get().Destroy(object, delaySeconds);
}
void Destroy(Component& component, float delaySeconds) {
  World::Get().Destroy(component, delaySeconds);
}
void KeepAcrossLoads(GameObject& object) {
  World::Get().KeepAcrossLoads(object);
}
void RegisterTemplate(std::string name, TemplateBuilder builder) {
  World::Get().RegisterTemplate(std::move(name), std::move(builder));
}

}  // namespace ep
