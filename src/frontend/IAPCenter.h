#pragma once
// The store object of the main menu: the purchase service's listener. The store tiles call its
// three pack operations; the purchases themselves come with the credit store, and until then the
// operations do nothing.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace krl {

class MainMenu;

class IAPCenter : public Component {
 public:
  Ref<MainMenu> mainMenu;  // the menu found when the store object started

  void Buy_6500_PACK();
  void Buy_12500_PACK();
  void Buy_27500_PACK();

  KRL_OPS(IAPCenter, Component, KRL_OP(IAPCenter, Buy_6500_PACK), KRL_OP(IAPCenter, Buy_12500_PACK),
          KRL_OP(IAPCenter, Buy_27500_PACK))
};

}  // namespace krl
