/*
 * Seeds the coin balance only when no value is stored, so an existing one survives, then keeps the
 * first instance across loads while later ones destroy themselves.
 */
#include "shop/initialize_plugins.h"

#include "common/prefs_keys.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"

namespace echopet {

void InitializePlugins::OnCreate() {
  if (!ep::PrefsStore::HasKey(prefs::kMyCoins))
    ep::PrefsStore::SetInt(prefs::kMyCoins, prefs::kStartingCoins);
}

void InitializePlugins::OnStart() {
  if (once) {
    ep::Destroy(gameObject());
    return;
  }
  ep::Log("querying....!!");
  once = true;
  _instance = this;
  ep::KeepAcrossLoads(gameObject());
}

}  // namespace echopet
