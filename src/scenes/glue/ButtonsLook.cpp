/*
 * Gathers the visuals and texts of its object and everything beneath it once, at start, then
 * compares the menu's answer each frame and switches them only when it flips.
 */
#include "scenes/glue/ButtonsLook.h"

#include "frontend/MainMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/media/TextMesh.h"
#include "platform/media/Visual.h"

namespace krl::scenes {

KRL_REFS_DEFINE(ButtonsLook)

void ButtonsLook::Collect(GameObject& go) {
  for (Visual* v : go.GetComponents<Visual>()) looks_.push_back(v);
  for (TextMesh* t : go.GetComponents<TextMesh>()) looks_.push_back(t);
  for (Transform* c : go.transform().children()) Collect(c->gameObject());
}

void ButtonsLook::Start() {
  looks_.clear();
  Collect(gameObject());
  applied_ = false;
  LateUpdate();
}

void ButtonsLook::LateUpdate() {
  const MainMenu* menu = Menu.get();
  // Without a menu the looks stay on.
  const bool show = !menu || menu->OnScreenButtonsAct();
  if (!applied_ || show != shown_) Apply(show);
}

void ButtonsLook::Apply(bool show) {
  shown_ = show;
  // Until this is set, the first answer is applied even if it equals shown_'s initial false.
  applied_ = true;
  for (const Ref<Component>& c : looks_)
    if (c) c->SetEnabled(show);
}

}  // namespace krl::scenes
