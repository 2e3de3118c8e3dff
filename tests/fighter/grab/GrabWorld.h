#pragma once
// The fighter test world with what holds need besides: slam clips on both robots, a reversal
// bar handle with its sweep state, and helpers that put the robots into a hold directly.
#include <cmath>

#include "fighter/controller/FighterWorld.h"
#include "fighter/kernel/Grapple.h"
#include "match/kernel/Damage.h"

namespace krl::fightertest {

inline constexpr float kSlamLength = 2.0f;

class GrabWorld : public FighterWorld {
 protected:
  Animation* handle = nullptr;
  GPUITriggers* safe = nullptr;

  void SetUp() override {
    FighterWorld::SetUp();
    for (Robot* r : {&player, &cpu}) {
      for (const char* n :
           {"PS1", "PS2", "PS3", "DDT1", "DDT2", "PW1", "PW2", "AI1", "AI2", "KDStage1Loop",
            "KDStage2Loop", "KDsPart1", "GrabRelease", "ERIdleLoop", "ERIdleLoop1"})
        r->anim->AddClip(AnimationClip::Make(n, kSlamLength));
      r->ir->PunchSlam = {"PS1", "PS2", "PS3"};
      r->ir->DDT = {"DDT1", "DDT2"};
      r->ir->PowerSlam = {"PW1", "PW2"};
      r->ir->AiSlam = {"AI1", "AI2"};
    }
    handle = w.Find("GrabBarHandle")->GetComponent<Animation>();
    handle->AddClip(AnimationClip::Make("GrabHandle", 1.0f, WrapMode::PingPong));
    safe = w.Find("GrabBarSafe")->GetComponent<GPUITriggers>();
    SetUpMatch();
    Random::ClearScript();
  }

  // The player holds the computer in the loop, its grapple open.
  void PlayerHolds() {
    player.ir->GrabMove = true;
    player.ir->DoGrapple = true;
    player.anim->Play("GrabLoop");
    cpu.ir->BeenGrabed = true;
    cpu.anim->SetEnabled(false);
  }

  // The computer holds the player, the reversal bar running.
  void ComputerHolds() {
    cpu.ir->AiGrabCall = true;
    cpu.ir->PlayerInRange = true;
    cpu.ir->GrabCall();
    handle->Play("GrabHandle");
  }
};

}  // namespace krl::fightertest
