#include "scenes/glue/ArenaBarReadout.h"

#include <cmath>
#include <cstdio>

#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"

namespace krl::scenes {

KRL_REFS_DEFINE(ArenaBarReadout)

void ArenaBarReadout::LateUpdate() {
  GameManager* gm = director.get();
  if (!gm || !gm->PlayerHealth || !gm->CPUHealth || !gm->PlayerSTA || !gm->CPUSTA) return;
  const std::array<float, 4> bars{gm->PlayerHealth->localScale.x, gm->PlayerSTA->localScale.x,
                                  gm->CPUHealth->localScale.x, gm->CPUSTA->localScale.x};
  bool changed = !written_ || gm->iROPoints != points_[0] || gm->iRTPoints != points_[1];
  for (size_t i = 0; i < bars.size(); ++i)
    if (std::fabs(bars[i] - bars_[i]) >= step) changed = true;
  if (!changed) return;
  std::array<char, 160> buf{};
  written_ = true;
  bars_ = bars;
  points_ = {gm->iROPoints, gm->iRTPoints};
  std::snprintf(buf.data(), buf.size(),
                "player health %.2f stamina %.2f points %d | cpu health %.2f stamina %.2f "
                "points %d",
                static_cast<double>(bars[0]), static_cast<double>(bars[1]), points_[0],
                static_cast<double>(bars[2]), static_cast<double>(bars[3]), points_[1]);
  if (last_ == buf.data()) return;
  last_ = buf.data();
  Transcript::Get().Note(TranscriptKind::Text, "BarReadout: ", last_);
}

}  // namespace krl::scenes
