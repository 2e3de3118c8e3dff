// The arena's in-match HUD: the round-start cue, the bars and texts, the on-screen controls, the
// hold timers with the reversal bar, and the white flash. It stands far from the ring, so that its
// controls never touch the robots' bodies.
#include "match/GPACS.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "scenes/ArenaParts.h"
#include "scenes/HoldHud.h"
#include "scenes/SceneLook.h"
#include "scenes/SceneWords.h"
#include "scenes/glue/ArenaBarReadout.h"
#include "scenes/glue/HoldTimerHud.h"

namespace krl::scenes::arena {

namespace {

// The bars start full: full health is 1.25 long.
constexpr float kFullBar = 1.25f;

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

// The bars, the clock and the round stand at the top of the screen, above the robots' heads as
// the fight camera frames them; the player's row above them, at the screen's top edge.
constexpr float kLiveY = 3.5f;
constexpr float kUserRowY = 4.4f - kLiveY;
// The band behind the top rows reaches from the screen's top edge (5) down to 2.8, under the round.
constexpr float kTopBandY = 3.9f;
constexpr float kCountY = -4.5f;

// A place in "LiveH" given from the screen's middle (see kLiveX).
Vec3 Mid(float x, float y) { return {x - kLiveX, y, 0.0f}; }

// A robot's intro name: the match's set-up writes the robot's name here too, but the name
// above its bars already shows it whenever the HUD does, so this one stays switched off and is
// never drawn (the screen shows each robot's name once, not a second time under the first as a
// round begins).
Obj IntroName(std::string name) {
  Obj o(std::move(name));
  o.With(Comp<TextMesh>()).Inactive();
  return o;
}

// The bars, names, clock, round and the knock-down count, with the readout of the bars for the
// transcript.
Obj LiveH() {
  // The two bar holders stand in sides centred on the clock; the narrow screen sets both holders'
  // x, so the player's side is mirrored and the two bars grow outward from the clock, the
  // player's to the left (where the fight camera shows the player's robot), the opponent's to the
  // right. The names stand above their bars' outer halves; the clock and the round between the
  // bars.
  Obj player("PBH");
  player.At({0.5f, 0.0f, 0.0f})
      .With(BarTrack(0.0f, kFullBar), BarTrack(-0.15f, kFullBar))
      .Holds({Bar("PlayerHealth", 0.0f, kFullBar), StaminaBar("PlayerSTA", kFullBar),
              Text("PlayerName", {}, {0.75f, 0.22f, 0.0f}, look::kTextSmall, look::kPlayerFists),
              IntroName("INPlayerName")});
  Obj playerSide("PlayerSide");
  playerSide.At(Mid(0.0f, 0.0f)).Scaled({-1.0f, 1.0f, 1.0f}).Holds({std::move(player)});
  Obj cpu("CPH");
  cpu.At({0.5f, 0.0f, 0.0f})
      .With(BarTrack(0.0f, kFullBar), BarTrack(-0.15f, kFullBar))
      .Holds({Bar("CPUHealth", 0.0f, kFullBar), StaminaBar("CPUSTA", kFullBar),
              Text("OponentName", {}, {0.75f, 0.22f, 0.0f}, look::kTextSmall, look::kOponentFists),
              IntroName("INOponentName")});
  Obj cpuSide("CPUSide");
  cpuSide.At(Mid(0.0f, 0.0f)).Holds({std::move(cpu)});
  // The count: shown only while a robot is counted, at the bottom under the get-up bar, where
  // the knock-down shot leaves the floor clear of both robots.
  Obj count = Text("KDTimerText", {}, Mid(0.0f, kCountY - kLiveY), look::kTextBig, look::kTextGold);
  count.With(std::move(
      Comp<LookSwitch>().Ref("WhileCounting", "GameManager").Ref("OnlyWith", "GamePlayMenu")));
  // The top rows stand on a band of their own, so the ropes and the crowd behind never run
  // through them.
  Obj band("TopBand");
  band.At(Mid(0.0f, kTopBandY - kLiveY))
      .With(look::QuadVisual({30.0f, 2 * (5.0f - kTopBandY), 1.0f}, look::kHudBand,
                             look::kBack - 10));
  Obj live("LiveH");
  live.At({kLiveX, kLiveY, 0.0f})
      .Holds({std::move(band), std::move(playerSide), std::move(cpuSide),
              Text("TimerText", "1:45", Mid(0.0f, 0.45f), look::kTextMedium),
              Text("RoundText", "1st", Mid(0.0f, -0.4f), look::kTextSmall, look::kTextGold),
              std::move(count),
              // The player's nickname and level at the top left, the credits at the top right.
              Text("UserName1", {}, Mid(-6.6f, kUserRowY)),
              Text("LevelLabel", "LEVEL", Mid(-5.4f, kUserRowY), look::kTextSmall, look::kTextDim),
              Text("LvLNum1", {}, Mid(-4.8f, kUserRowY)),
              Text("UserWealth1", {}, Mid(5.6f, kUserRowY))})
      // The bars' readout goes to the transcript only; nothing of it is drawn.
      .ThenWith(Comp<ArenaBarReadout>().Ref("director", "GameManager"));
  return live;
}

// The punch, grab and reverse buttons, pause, the three skips and the stick. The fight buttons
// stand in a row at the bottom right, the stick at the bottom left (on the screen's left half,
// where the stick takes a finger), each at least 90 pixels across at 1280 x 720 (the HUD is 10
// units high, 72 pixels a unit there). The button and stick groups stand at x = 0, their controls
// inside them, so that the narrow screen's nudge of the groups (0.1 toward the middle) keeps them
// in their halves.
constexpr Vec3 kFightButton{1.3f, 0.9f, 0.1f};
constexpr Vec3 kSkipButton{1.8f, 0.6f, 0.1f};
std::vector<Obj> Controls(bool hasCredits) {
  Obj buttons("Buttons");
  buttons.At({0.0f, -3.6f, 0.0f})
      .Holds({Button("PunchButton", {7.2f, 0.0f, 0.0f}, kFightButton, "PUNCH"),
              Button("GrabButton", {5.7f, 0.0f, 0.0f}, kFightButton, "GRAB"),
              Button("ReverseButton", {4.2f, 0.0f, 0.0f}, kFightButton, "REV")});
  Obj base("JYBG");
  base.At({-6.4f, 0.3f, 0.0f})
      .With(look::QuadVisual({1.9f, 1.9f, 1.0f}, look::kBarBack, look::kBack))
      .Holds({Button("JoystickButton", {}, {0.9f, 0.9f, 0.1f})});
  Obj stick("JYHolder");
  stick.At({0.0f, -3.6f, 0.0f}).Holds({std::move(base)});
  std::vector<Obj> out;
  out.push_back(std::move(buttons));
  // The pause in the top right corner, clear of the clock and the bars.
  out.push_back(Button("PauseButton", {7.9f, 4.3f, 0.0f}, {1.0f, 0.7f, 0.1f}, "II"));
  // The results' skip shows with the results panel, whatever the HUD shows.
  Obj results = Button("SRButton", {0.0f, -2.6f, 0.0f}, kSkipButton, "SKIP");
  results.With(
      std::move(look::ShownBetween({"ResultPannel"},
                                   {"ResultPannelSkip", "ResultPannelSkipAC", "ResultPannelOut"})
                    .Ref("StatesOf", "ResultPannelNew")));
  out.push_back(std::move(results));
  // The show's skip: its clip shows it once the skip opens. Once used it does nothing more, so it
  // goes with the skip's cut (the button itself stays until the round's HUD comes in).
  Obj skip = Button("SkipDemoButton", {6.8f, -4.2f, 0.0f}, kSkipButton, "SKIP");
  skip.With(
      Clips({{"SkipDemoButton", 0.5f}}),
      std::move(look::ShownBetween({"SkipDemoButton"}, {})
                    .Refs("HiddenWhile", {RefSource("GamePlayMenu"), RefSource("SkipDemo")})));
  out.push_back(std::move(skip));
  // The credits' skip shows while the roll plays, whatever the HUD shows; the arenas without a
  // roll never show it.
  Obj credits = Button("SkipCreditsButton", {6.8f, -4.2f, 0.0f}, kSkipButton, "SKIP");
  Comp<LookSwitch> duringRoll = look::ShownWhilePlaying({"CreditsRoll"});
  if (hasCredits) duringRoll.Ref("StatesOf", "Credits");
  credits.With(std::move(duringRoll));
  out.push_back(std::move(credits));
  out.push_back(std::move(stick));
  return out;
}

// The grapple-choice timer and cards, switched on by the fight set-up, shown during a hold.
Obj ActionUI() {
  std::vector<Obj> parts = hold::ChoiceCards();
  parts.push_back(hold::Timer("ActionUITimer", "GamePlayMenu", {0.0f, -0.62f, 0.0f}, 6.0f, 0.14f));
  Obj o("ActionUI");
  o.At(hold::kChoiceAt)
      .With(Clips(HoldClips("ActionUI")), Comp<HoldTimerHud>()
                                              .Ref("Timer", "./ActionUITimer")
                                              .Set(&HoldTimerHud::TimerClip, "ActionUITimer"))
      .With(hold::ChoiceShown("GamePlayMenu"))
      .Holds(std::move(parts))
      .Inactive();
  return o;
}

// The reversal bar: its timer, the safe zone and the handle's sweep.
Obj GrabUI() {
  Obj o("GrabUI");
  o.At(hold::kBarAt)
      .Scaled(hold::kBarScale)
      .With(Clips(HoldClips("GrabUI")),
            Comp<HoldTimerHud>()
                .Ref("Timer", "./GrabUITimer")
                .Set(&HoldTimerHud::TimerClip, "GrabUITimer")
                .Ref("Handle", "./GrabBarHandle")
                .Ref("Safe", "./GrabBarSafe"),
            hold::ReversalTrack(), hold::BarShown("GamePlayMenu"))
      // The timer under the bar, as wide as the track (in the bar's units).
      .Holds({hold::Timer("GrabUITimer", "GamePlayMenu", {0.0f, -0.24f, 0.0f}, 1.1f, 0.056f),
              hold::SafeZone(),
              hold::Handle(
                  Clips({{"GrabBarHandle", 1.0f, WrapMode::PingPong}, hold::HandleSweep()}))});
  return o;
}

}  // namespace

Obj Hud(bool hasCredits) {
  std::vector<Obj> children;
  children.push_back(LiveH());
  for (Obj& c : Controls(hasCredits)) children.push_back(std::move(c));
  children.push_back(ActionUI());
  children.push_back(GrabUI());
  Obj flash("WhiteFlash");
  flash.With(Clips({{"WhiteFlash", 0.3f}, {"WhiteFlashOut", 0.3f}, {"WhiteFlash1", 0.3f}}),
             look::QuadVisual({20.0f, 12.0f, 1.0f}, look::kFlash, look::kTop + 10),
             look::ShownWhilePlaying({"WhiteFlash", "WhiteFlash1"}));
  children.push_back(std::move(flash));

  Obj hud("GamePlayMenu");
  // The HUD shows from a round's fade-in to its fade-out, so not over the entrance show nor the
  // results; the show's skip, the flash and the hold bars rule their own looks.
  hud.At({0.0f, kHudY, 0.0f})
      .With(RoundCues(), Comp<GPACS>(),
            look::ShownBetween({"GPFadeIn", "GPKDIn", "GPKDOut"}, {"GPFadeOut"}))
      .Holds(std::move(children));
  return hud;
}

}  // namespace krl::scenes::arena
