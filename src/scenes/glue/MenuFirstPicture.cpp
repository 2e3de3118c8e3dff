/*
 * Has the menu set its first looks; an empty handle does nothing.
 */
#include "scenes/glue/MenuFirstPicture.h"

#include "frontend/MainMenu.h"

namespace krl::scenes {

KRL_REFS_DEFINE(MenuFirstPicture)

void MenuFirstPicture::Start() {
  if (MainMenu* m = menu.get()) m->SetFirstLooks();
}

}  // namespace krl::scenes
