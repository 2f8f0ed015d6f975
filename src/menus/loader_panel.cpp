/*
 * Moves the loading bar in one of two ways, chosen by a shared flag: while `asyncLoad` is set the
 * sequence writes the load's progress, otherwise the per-frame step sweeps the bar by elapsed
 * time. The sequence sets the flag before the load starts and clears it on its only way out.
 */
#include "menus/loader_panel.h"

#include "platform/core/scene_manager.h"
#include "platform/core/time.h"

namespace echopet {

void LoaderPanel::OnEnable() {
  loaderActive = true;
  SetFill(0);
}

void LoaderPanel::OnDisable() {
  loaderActive = false;
}

void LoaderPanel::OnUpdate() {
  if (asyncLoad) return;
  auto* fill = myFillingSprite.get();
  if (!fill) return;
  fill->fillAmount += ep::Time::deltaTime();
  if (fill->fillAmount >= 0.998f) fill->fillAmount = 0;
}

void LoaderPanel::SetFill(float fill) {
  if (auto* sprite = myFillingSprite.get()) sprite->fillAmount = fill;
}

ep::Sequence LoadALevel(ep::ObjectRef loaderPanel, std::string index) {
  if (auto* panel = loaderPanel.get()) panel->SetActive(true);
  LoaderPanel::asyncLoad = true;
  const auto load = ep::scenes::LoadAsync(index);
  for (;;) {
    // An unknown scene never loads: give the screen back rather than spin for ever.
    if (!load || load->isDone()) {
      LoaderPanel::asyncLoad = false;
      if (auto* panel = loaderPanel.get()) panel->SetActive(false);
      co_return;
    }
    // Looked up again on each pass, because the panel may be gone after a frame's wait.
    if (auto* panel = loaderPanel.get())
      if (auto* loader = panel->GetComponent<LoaderPanel>()) loader->SetFill(load->progress());
    co_await ep::NextFrame{};
  }
}

}  // namespace echopet
