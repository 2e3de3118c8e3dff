#pragma once
// Toronto's arena in a world of the real scenes, as the look tests want it: iRobot against Buster
// on Normal, run through the entrance show to the first round's fighting.
#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "scenes/ArenaScene.h"
#include "scenes/Scenes.h"

namespace krl::test {

// The arena's director once the first round is live (the entrance show runs about 35 s); null
// when the scene or its director is missing. The caller asserts `PlayTime`: a show that never
// ends leaves it false.
inline GameManager* ArenaInPlay(World& w) {
  w.Build([&] { scenes::BuildKeptObjects(w); });
  scenes::SetMatchRecord("iRobot", "Buster", "Normal");
  if (!w.LoadSceneNow("TorontoStage")) return nullptr;
  GameObject* director = w.Find("GameManager");
  GameManager* gm = director ? director->GetComponent<GameManager>() : nullptr;
  if (!gm) return nullptr;
  for (int frame = 0; frame < 60 * 30 && !gm->PlayTime; ++frame) w.Frame();
  return gm;
}

}  // namespace krl::test
