/*
 * Loading has two halves. A request looks the scene up and fills a single pending slot with the
 * steps its recipe adds; Advance later runs those steps, one per call for a background load or all
 * of them for an immediate one, then destroys the current scene and activates the new one. What
 * the steps build is kept apart under the pending scene's own id until the switch. As there is one
 * slot, a newer request replaces a load still under way.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace ep {

bool SceneManager::Register(std::string name, int buildIndex, SceneRecipe recipe) {
  for (const Entry& e : entries_) {
    if (e.name == name) {
      LogError("scene \"" + name + "\" is registered twice; the second is refused");
      return false;
    }
    if (e.buildIndex == buildIndex) {
      LogError("scene \"" + name + "\" wants build index " + std::to_string(buildIndex) +
               ", which \"" + e.name + "\" has; it is refused");
      return false;
    }
  }
  entries_.push_back({std::move(name), buildIndex, std::move(recipe)});
  return true;
}

// A load already begun keeps the steps of the old recipe, since Begin has called it by then.
bool SceneManager::Replace(const std::string& name, SceneRecipe recipe) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.name == name; });
  if (it == entries_.end()) return false;
  it->recipe = std::move(recipe);
  return true;
}

const SceneManager::Entry* SceneManager::Find(const std::string& name) const {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.name == name; });
  return it == entries_.end() ? nullptr : &*it;
}

std::optional<std::string> SceneManager::NameOfIndex(int buildIndex) const {
  for (const Entry& e : entries_)
    if (e.buildIndex == buildIndex) return e.name;
  return std::nullopt;
}

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> names;
  for (const Entry& e : entries_) names.push_back(e.name);
  return names;
}

// Gives -1 while no entry bears activeName_.
int SceneManager::activeBuildIndex() const {
  const Entry* e = Find(activeName_);
  return e ? e->buildIndex : -1;
}

// Drops the load under way, along with whatever its steps have built; its SceneLoad then stays not
// done for whoever still polls it. The recipe itself runs here, within the request, and only the
// steps it adds are put off.
void SceneManager::Begin(const Entry& e, bool background) {
  if (pending_ && pending_->sceneId >= 0) World::Get().DestroyScene(pending_->sceneId);
  pending_ = std::make_unique<Pending>();
  pending_->entry = &e;
  pending_->background = background;
  pending_->load = std::make_shared<SceneLoad>();
  pending_->load->name_ = e.name;
  if (e.recipe) e.recipe(pending_->steps);
}

bool SceneManager::LoadNow(const std::string& name) {
  const Entry* e = Find(name);
  if (!e) {
    LogError("cannot load scene \"" + name + "\": no scene of that name");
    return false;
  }
  Begin(*e, false);
  return true;
}

bool SceneManager::LoadNow(int buildIndex) {
  auto name = NameOfIndex(buildIndex);
  if (!name) {
    LogError("cannot load scene " + std::to_string(buildIndex) + ": no scene at that index");
    return false;
  }
  return LoadNow(*name);
}

std::shared_ptr<const SceneLoad> SceneManager::LoadInBackground(const std::string& name) {
  const Entry* e = Find(name);
  if (!e) {
    LogError("cannot load scene \"" + name + "\": no scene of that name");
    return nullptr;
  }
  Begin(*e, true);
  return pending_->load;
}

void SceneManager::RunStep(World& world) {
  Pending& p = *pending_;
  if (p.sceneId < 0) p.sceneId = world.NewSceneId();
  // The creation scene is set for the length of one step and then put back, so objects made
  // between the steps of a background load do not land in the half-built scene.
  const int previous = world.creationScene();
  world.SetCreationScene(p.sceneId);
  // Move the step out first: a step may start another load and replace pending_.
  auto step = std::move(p.steps.steps_[p.nextStep++]);
  step();
  world.SetCreationScene(previous);
}

bool SceneManager::Advance(World& world) {
  if (!pending_) return false;
  // This copy marks which load the call began with: a step may replace pending_, and holding the
  // old SceneLoad means a new one cannot get the same address.
  std::shared_ptr<SceneLoad> load = pending_->load;
  if (pending_->background) {
    if (pending_->nextStep < pending_->steps.size()) RunStep(world);
    if (!pending_ || pending_->load != load) return false;
    // With 4 steps, progress reads 0.25, 0.5 and 0.75 after the first three calls; the fourth runs
    // the last step and switches in the same call. With no steps the test is 0 < 0, so it switches
    // without dividing by zero.
    const size_t total = pending_->steps.size();
    if (pending_->nextStep < total) {
      load->progress_ = static_cast<float>(pending_->nextStep) / static_cast<float>(total);
      return false;
    }
  } else {
    while (pending_ && pending_->load == load && pending_->nextStep < pending_->steps.size())
      RunStep(world);
    if (!pending_ || pending_->load != load) return false;
  }
  Switch(world);
  return true;
}

void SceneManager::Switch(World& world) {
  // The slot is emptied first, so a load requested from here on finds nothing pending and cannot
  // destroy the scene being activated.
  std::unique_ptr<Pending> p = std::move(pending_);
  // A recipe without steps never reached RunStep, so its scene still needs an id.
  if (p->sceneId < 0) p->sceneId = world.NewSceneId();
  world.DestroyScene(world.currentScene());
  activeName_ = p->entry->name;
  p->load->progress_ = 1;
  p->load->done_ = true;
  world.ActivateScene(p->sceneId);
}

namespace scenes {
bool Load(const std::string& name) {
  return Engine::Get().scenes().LoadNow(name);
}
bool Load(int buildIndex) {
  return Engine::Get().scenes().LoadNow(buildIndex);
}
std::shared_ptr<const SceneLoad> LoadAsync(const std::string& name) {
  return Engine::Get().scenes().LoadInBackground(name);
}
const std::string& ActiveName() {
  return Engine::Get().scenes().activeName();
}
int ActiveBuildIndex() {
  return Engine::Get().scenes().activeBuildIndex();
}
}  // namespace scenes

}  // namespace ep
