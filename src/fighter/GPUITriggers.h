#pragma once
// The reversal bar's safe zone: tells whether the bar's moving handle is inside it.
#include <string>

#include "platform/engine/Component.h"

namespace krl {

class Collider;

class GPUITriggers : public Component {
 public:
  bool In = false;
  std::string ColName = "GrabBarHandle";

  // Only the handle's collider counts; the zone's other contacts never change `In`.
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace krl
