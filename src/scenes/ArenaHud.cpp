// The arena's in-match HUD: the round-start cue, the bars and texts, the on-screen controls, the
// hold timers with the reversal bar, and the white flash. It stands far from the ring, so that its
// controls never touch the robots' bodies.
#include "fighter/GPUITriggers.h"
#include "match/GPACS.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "scenes/ArenaParts.h"
#include "scenes/glue/ArenaBarReadout.h"
#include "scenes/glue/HoldTimerHud.h"

namespace krl::scenes::arena {

namespace {

using P = CurveProperty;

// The reversal bar's handle sweeps this far either side of the bar's middle, past the widest
// place of the safe zone.
constexpr float kHandleSweep = 0.5f;
constexpr float kHoldTimerLength = 3.0f;  // the two HUD timers

Obj Text(std::string name, std::string initial = {}) {
  Obj o(std::move(name));
  o.With(Comp<TextMesh>(std::move(initial)));
  return o;
}

// A bar: the x of its local scale is its value (full health is 1.25 long).
Obj Bar(std::string name, float y) {
  Obj o(std::move(name));
  o.At({0.0f, y, 0.0f}).Scaled({1.25f, 0.1f, 1.0f});
  return o;
}
Obj StaminaBar(std::string name) {
  Obj o = Bar(std::move(name), -0.15f);
  o.With(Clips({{"StaminaFlash", 0.5f, WrapMode::Loop}, {"StaminaNormal", 0.2f}}));
  return o;
}

// The on-screen controls are triggers: rays find them, and no body is ever pushed by them.
Obj Button(std::string name, Vec3 at, Vec3 size) {
  Obj o(std::move(name));
  o.At(at).With(Comp<BoxCollider>().Set(&BoxCollider::size, size).Set(&Collider::isTrigger, true));
  return o;
}

// The in clip starts the hold's timer, the out and reset clips stop it.
std::vector<ClipDef> HoldClips(const std::string& prefix) {
  return {{prefix + "Out", 0.3f, WrapMode::Once, {{0.0f, "StopTimer"}}},
          {prefix + "Reset", 0.1f, WrapMode::Once, {{0.0f, "StopTimer"}}},
          {prefix + "In", 0.3f, WrapMode::Once, {{0.0f, "StartTimer"}}}};
}

Comp<Animator> RoundCues() {
  return std::move(
      StateMachine("GamePlayMenu",
                   {// The round-start cue: "GPFadeIn" ends with the event that starts fighting.
                    {"GPFadeIn", {"GPFadeIn", 1.0f, WrapMode::Once, {{1.0f, "PlayTime"}}}},
                    {"GPFadeOut", {"GPFadeOut", 1.0f}},
                    {"GPKDIn", {"GPKDIn", 0.5f}},
                    {"GPKDOut", {"GPKDOut", 0.5f}}})
          // The round-start cue must reach fighting after the pause menu too, while time is
          // frozen.
          .Do([](Animator& a) { a.updateMode = AnimatorUpdateMode::RealTime; }));
}

// The bars, names, clock and round, with the readout of the bars for the transcript.
Obj LiveH() {
  // The two bar holders are mirrored, so the same narrow-screen x places each at its edge.
  Obj player("PBH");
  player.At({0.5f, 0.0f, 0.0f})
      .Holds({Bar("PlayerHealth", 0.0f), StaminaBar("PlayerSTA"), Text("PlayerName")});
  Obj cpu("CPH");
  cpu.At({0.5f, 0.0f, 0.0f})
      .Scaled({-1.0f, 1.0f, 1.0f})
      .Holds({Bar("CPUHealth", 0.0f), StaminaBar("CPUSTA"), Text("OponentName")});
  Obj live("LiveH");
  live.At({0.0f, 2.0f, 0.0f})
      .Holds({std::move(player), std::move(cpu), Text("TimerText", "1:45"),
              Text("RoundText", "1st"), Text("KDTimerText"), Text("EORIcon"), Text("UserName1"),
              Text("LvLNum1"), Text("UserWealth1"), Text("BarReadout")})
      .ThenWith(Comp<ArenaBarReadout>().Ref("director", "GameManager").Ref("text", "./BarReadout"));
  return live;
}

// The punch, grab and reverse buttons, pause, the three skips and the stick. The button and stick
// groups stand at x = 0, their controls to the right and the left inside them, so that the narrow
// screen's nudge of the groups (0.1 toward the middle) keeps the stick on the screen's left half,
// where the stick takes a finger.
std::vector<Obj> Controls() {
  Obj buttons("Buttons");
  buttons.At({0.0f, -2.0f, 0.0f})
      .Holds({Button("PunchButton", {1.1f, 0.0f, 0.0f}, {0.3f, 0.3f, 0.1f}),
              Button("GrabButton", {1.5f, 0.0f, 0.0f}, {0.3f, 0.3f, 0.1f}),
              Button("ReverseButton", {1.9f, 0.0f, 0.0f}, {0.3f, 0.3f, 0.1f})});
  Obj base("JYBG");
  base.At({-1.1f, 0.0f, 0.0f}).Holds({Button("JoystickButton", {}, {0.4f, 0.4f, 0.1f})});
  Obj stick("JYHolder");
  stick.At({0.0f, -2.0f, 0.0f}).Holds({std::move(base)});
  std::vector<Obj> out;
  out.push_back(std::move(buttons));
  out.push_back(Button("PauseButton", {0.0f, 2.5f, 0.0f}, {0.2f, 0.2f, 0.1f}));
  out.push_back(Button("SRButton", {0.0f, -2.5f, 0.0f}, {0.4f, 0.2f, 0.1f}));
  // The show's skip: its clip shows it once the skip opens.
  Obj skip = Button("SkipDemoButton", {1.5f, -2.5f, 0.0f}, {0.4f, 0.2f, 0.1f});
  skip.With(Clips({{"SkipDemoButton", 0.5f}}));
  out.push_back(std::move(skip));
  out.push_back(Button("SkipCreditsButton", {-1.5f, -2.5f, 0.0f}, {0.4f, 0.2f, 0.1f}));
  out.push_back(std::move(stick));
  return out;
}

// The grapple-choice timer and icons, switched on by the fight set-up.
Obj ActionUI() {
  Obj timer("ActionUITimer");
  timer.With(Clips({{"ActionUITimer", kHoldTimerLength}}));
  Obj o("ActionUI");
  o.With(Clips(HoldClips("ActionUI")), Comp<HoldTimerHud>()
                                           .Ref("Timer", "./ActionUITimer")
                                           .Set(&HoldTimerHud::TimerClip, "ActionUITimer"))
      .Holds({std::move(timer), Obj("UiPunch"), Obj("UiDDT"), Obj("UiSlam")})
      .Inactive();
  return o;
}

// The reversal bar: its timer, the safe zone and the handle's sweep.
Obj GrabUI() {
  Obj timer("GrabUITimer");
  timer.With(Clips({{"GrabUITimer", kHoldTimerLength}}));
  Obj safe("GrabBarSafe");
  safe.With(Comp<BoxCollider>()
                .Set(&BoxCollider::size, {0.3f, 0.2f, 0.2f})
                .Set(&Collider::isTrigger, true),
            Comp<GPUITriggers>());
  Obj handle("GrabBarHandle");
  handle.With(Comp<BoxCollider>()
                  .Set(&BoxCollider::size, {0.05f, 0.2f, 0.2f})
                  .Set(&Collider::isTrigger, true),
              Clips({{"GrabBarHandle", 1.0f, WrapMode::PingPong},
                     {"GrabHandle",
                      1.0f,
                      WrapMode::PingPong,
                      {},
                      {{"", P::LocalPositionX, {{0.0f, -kHandleSweep}, {1.0f, kHandleSweep}}}}}}));
  Obj o("GrabUI");
  o.With(Clips(HoldClips("GrabUI")), Comp<HoldTimerHud>()
                                         .Ref("Timer", "./GrabUITimer")
                                         .Set(&HoldTimerHud::TimerClip, "GrabUITimer")
                                         .Ref("Handle", "./GrabBarHandle")
                                         .Ref("Safe", "./GrabBarSafe"))
      .Holds({std::move(timer), std::move(safe), std::move(handle)});
  return o;
}

}  // namespace

Obj Hud() {
  std::vector<Obj> children;
  children.push_back(LiveH());
  children.push_back(Text("INPlayerName"));
  children.push_back(Text("INOponentName"));
  for (Obj& c : Controls()) children.push_back(std::move(c));
  children.push_back(ActionUI());
  children.push_back(GrabUI());
  Obj flash("WhiteFlash");
  flash.With(Clips({{"WhiteFlash", 0.3f}, {"WhiteFlashOut", 0.3f}, {"WhiteFlash1", 0.3f}}));
  children.push_back(std::move(flash));

  Obj hud("GamePlayMenu");
  hud.At({0.0f, kHudY, 0.0f}).With(RoundCues(), Comp<GPACS>()).Holds(std::move(children));
  return hud;
}

}  // namespace krl::scenes::arena
