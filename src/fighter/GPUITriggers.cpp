/*
 * Switches In on and off as the object named by ColName enters and leaves, whatever else touches
 * the trigger.
 */
#include "fighter/GPUITriggers.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace krl {

void GPUITriggers::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name == ColName) In = true;
}

void GPUITriggers::OnTriggerExit(Collider& other) {
  if (other.gameObject().name == ColName) In = false;
}

}  // namespace krl
