/*
 * Passes the end-of-round event to the director; without one it is ignored.
 */
#include "scenes/glue/TrainingRoundEnd.h"

#include "training/TCGM.h"

namespace krl::scenes {

KRL_REFS_DEFINE(TrainingRoundEnd)

void TrainingRoundEnd::EndRoundP1() {
  if (Director) Director->EndRoundP1();
}

}  // namespace krl::scenes
