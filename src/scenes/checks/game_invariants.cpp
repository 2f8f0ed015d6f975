/*
 * Compares the game's saved values, flags and live objects with what the previous check saw, and
 * describes the first broken rule in words. Check looks at coins, then modal flags, then scenes,
 * then duplicate plugin objects, and returns at the first failure, so later groups are not
 * examined on that call. The coin and scene checks remember their last values in members, which is
 * why the calls must follow the frames one by one.
 */
#include "scenes/checks/game_invariants.h"

#include "character/animation_handler.h"
#include "common/prefs_keys.h"
#include "common/scene_names.h"
#include "menus/instructions_panel.h"
#include "menus/loader_panel.h"
#include "menus/popup_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/prefs_store.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "shop/get_more_coins.h"
#include "shop/initialize_plugins.h"

namespace echopet {
namespace {

// What can be bought; once a key is there it stays.
constexpr const char* kOwnershipKeys[] = {prefs::kGym, prefs::kPlayGround, prefs::kOwl,
                                          prefs::kTurtle};

// Keeps "no balance saved yet" apart from a balance of 0; CheckCoins treats the two differently.
std::optional<int> StoredCoins() {
  if (!ep::PrefsStore::HasKey(prefs::kMyCoins)) return std::nullopt;
  return ep::PrefsStore::GetInt(prefs::kMyCoins);
}

template <typename Panel>
bool Shows() {
  return !ep::FindComponentsOfType<Panel>().empty();
}

// The flag and the panel must agree both ways. A mismatch reads, for example,
// "PopupPanel.popupPanelActive is true while the popup does not show".
std::optional<std::string> FlagMatches(const char* flag, bool set, const char* panel, bool shows) {
  if (set == shows) return std::nullopt;
  return std::string(flag) + " is " + (set ? "true" : "false") + " while " + panel +
         (shows ? " shows" : " does not show");
}

}  // namespace

std::optional<std::string> GameInvariants::Check(ep::Engine& engine) {
  const std::string scene = engine.scenes().activeName();
  if (auto broken = CheckCoins(scene)) return broken;
  if (auto broken = CheckModalFlags()) return broken;
  if (auto broken = CheckScenes(engine)) return broken;
  // A duplicate made by entering a scene removes itself on its first frame; one that lives
  // on past a second check is a second application-wide object (one being built by a
  // background load is not live yet and is not counted).
  InitializePlugins* owner = InitializePlugins::_instance.get();
  // duplicates_ holds the extra objects found by the previous check. One that has since been
  // destroyed gives null and is skipped, as is one that became the owner or is inactive.
  for (const auto& seen : duplicates_)
    if (InitializePlugins* d = seen.get(); d && d != owner && d->gameObject().activeInHierarchy())
      return std::string("a second InitializePlugins outlived its first frame");
  // Rebuilt on every pass, so an object is judged only against the check just before.
  duplicates_.clear();
  for (InitializePlugins* p : ep::FindComponentsOfType<InitializePlugins>())
    if (p != owner) {
      ep::Ref<InitializePlugins> ref;
      ref = p;
      duplicates_.push_back(ref);
    }
  // Reached only when every rule held. Until then CheckCoins has no trusted earlier balance and
  // does not judge changes.
  first_ = false;
  return std::nullopt;
}

std::optional<std::string> GameInvariants::CheckCoins(const std::string& scene) {
  const std::optional<int> coins = StoredCoins();
  std::set<std::string> owned;
  for (const char* key : kOwnershipKeys)
    if (ep::PrefsStore::HasKey(key)) owned.insert(key);
  // Only the number of owned keys is compared. One new key excuses a drop of any size; the price
  // is not checked.
  const bool bought = owned.size() > owned_.size();
  // The previous scene counts too, so a reward first seen on the frame that leaves the fairy game
  // is still accepted.
  const bool rewarded = scene == scene_names::kFairyGame || scene_ == scene_names::kFairyGame;
  std::optional<std::string> broken;
  if (coins && *coins < 0) broken = "the coin balance is negative: " + std::to_string(*coins);
  for (const auto& key : owned_)
    if (!broken && !owned.contains(key)) broken = "the bought \"" + key + "\" was taken away";
  // A missing balance differs from any number, so creation and deletion both get here. Going from
  // 50 to 30 with no new key is reported, while a first balance equal to kStartingCoins matches no
  // branch and passes.
  if (!broken && !first_ && coins != coins_) {
    if (!coins)
      broken = "the coin balance was deleted";
    else if (!coins_ && *coins != prefs::kStartingCoins)
      broken = "the first balance is " + std::to_string(*coins) + ", not " +
               std::to_string(prefs::kStartingCoins);
    else if (coins_ && *coins < *coins_ && !bought)
      broken = "coins went from " + std::to_string(*coins_) + " to " + std::to_string(*coins) +
               " and nothing was bought";
    else if (coins_ && *coins > *coins_ && !rewarded)
      broken = "coins went from " + std::to_string(*coins_) + " to " + std::to_string(*coins) +
               " outside the fairy game";
  }
  // Saved even when a rule broke, so one bad change is reported once and not again on every later
  // frame.
  coins_ = coins;
  owned_ = std::move(owned);
  scene_ = scene;
  return broken;
}

std::optional<std::string> GameInvariants::CheckModalFlags() {
  if (auto b = FlagMatches("PopupPanel.popupPanelActive", PopupPanel::popupPanelActive, "the popup",
                           Shows<PopupPanel>()))
    return b;
  if (auto b = FlagMatches("LoaderPanel.loaderActive", LoaderPanel::loaderActive,
                           "the loading panel", Shows<LoaderPanel>()))
    return b;
  if (auto b = FlagMatches("InstructionsPanel.instructionPanelPresent",
                           InstructionsPanel::instructionPanelPresent, "the instructions panel",
                           Shows<InstructionsPanel>()))
    return b;
  // The coins panel is one of the shop panels that set the handler's flag.
  if (Shows<GetMoreCoins>()) {
    // Checked one way only: other shop panels may set the flag while the coins panel is closed. A
    // missing handler counts as broken.
    AnimationHandler* handler = AnimationHandler::_instance.get();
    if (!handler || !handler->coinsPanelActive)
      return std::string("the coins panel shows while coinsPanelActive is false");
  }
  return std::nullopt;
}

std::optional<std::string> GameInvariants::CheckScenes(ep::Engine& engine) {
  ep::World& world = engine.world();
  // A change of id means the old scene was left; -1 stands for no scene seen yet. Ids are never
  // removed from unloaded_, so this relies on every load getting a new id.
  if (sceneId_ != world.currentScene()) {
    if (sceneId_ >= 0) unloaded_.insert(sceneId_);
    sceneId_ = world.currentScene();
  }
  for (const auto& o : world.objects())
    if (unloaded_.contains(o->sceneId()))
      return "\"" + o->name() + "\" of an unloaded scene is still there";
  // Sources register with the mixer while they live: as many as there are source components.
  size_t sources = 0;
  for (const auto& o : world.objects()) sources += o->GetComponents<ep::AudioSource>().size();
  const size_t mixing = ep::AudioSystem::Get().mixer().sources().size();
  // More in the mixer means a source outlived its object; fewer means a live one was not
  // registered.
  if (mixing != sources)
    return std::to_string(mixing) + " audio sources in the mixer for " + std::to_string(sources) +
           " on scene objects";
  return std::nullopt;
}

}  // namespace echopet
