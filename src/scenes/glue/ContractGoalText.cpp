/*
 * Rebuilds the goal line from the player record on enabling and again every late step, so a
 * changed record shows without any notification.
 */
#include "scenes/glue/ContractGoalText.h"

#include "core/UserPref.h"
#include "frontend/kernel/CareerTables.h"
#include "platform/engine/GameObject.h"
#include "platform/media/TextMesh.h"
#include "platform/text/NumberFormat.h"

namespace krl::scenes {

std::string ContractGoalText::For(const std::string& contract, int goal) {
  const frontendkernel::Contract* c = frontendkernel::ContractNamed(contract);
  // An unknown contract name also gives an empty line.
  if (!c || goal <= 0) return {};
  // A goal of 1 where only wins count reads "Goal: 1 fight won".
  return "Goal: " + text::FormatInt(goal) + (goal == 1 ? " fight" : " fights") +
         (c->everyFightCounts ? "" : " won");
}

// Written as the notice comes in, before it is first drawn, and kept while it shows.
void ContractGoalText::OnEnable() { Apply(); }
void ContractGoalText::LateUpdate() { Apply(); }

void ContractGoalText::Apply() {
  if (!text_) text_ = gameObject().GetComponent<TextMesh>();
  const UserPref* rec = UserPref::control.get();
  // With no player record the text keeps what it had.
  if (TextMesh* t = text_.get(); t && rec) t->SetText(For(rec->ContractName, rec->ContractGoal));
}

}  // namespace krl::scenes
