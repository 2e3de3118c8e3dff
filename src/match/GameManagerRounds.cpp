// The director's round end: the end-of-round icon, the fighters taken off the stage, the round
// decided on points (a coin toss on a tie) or the match ended by a robot down, the per-round
// records and the four-round tally, and the studio reactions that lead to the replay.
#include <array>
#include <cmath>
#include <string>

#include "core/RobotNames.h"
#include "core/UserPref.h"
#include "fighter/iRobotController.h"
#include "match/GameManager.h"
#include "match/GameManagerFlow.h"
#include "match/kernel/Rounds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/media/Camera.h"
#include "platform/text/NumberFormat.h"

namespace krl {

namespace flow {

// Ends a round by taking both fighters off the stage, choosing the winner and playing the studio
// reactions. WaitEndRound leads to EndRoundP1, which decides rounds 1 to 3 on points, passes the
// last round to RoundScores, or turns a knock-down into a finished match. EndRoundP2 then shows
// the robot that has not reacted yet, or starts the replay. These steps share PlayerWonTheRound,
// RoundCounter and the two Played flags, which have to be set before the reaction methods or
// EndRoundP2 read them. The table here ties a robot key to its studio members, and the record
// helpers move points and counters between the fighters, the stored fields and the panel.
const std::array<StudioSlot, 11>& StudioTable() {
// The key is pasted into three member names, so a row with the key Rhyno refers to RhynoIdle,
// RhynoIdleBS and RhynoWin. A new row in KRL_ROBOTS therefore needs those members, and the array
// size of 11 has to change with it.
#define KRL_STUDIO_ROW(key, name, picture) \
  StudioSlot{#key, &GameManager::key##Idle, &GameManager::key##IdleBS, &StudioManager::key##Win},
  static const std::array<StudioSlot, 11> kTable{{KRL_ROBOTS(KRL_STUDIO_ROW)}};
#undef KRL_STUDIO_ROW
  return kTable;
}

// The result points into a static table, so it stays valid for the whole run. An unknown key gives
// null, which callers have to check.
const StudioSlot* StudioSlotFor(std::string_view key) {
  for (const StudioSlot& s : StudioTable())
    if (s.key == key) return &s;
  return nullptr;
}

}  // namespace flow

using namespace flow;

namespace {

// The 32 record fields: for each of `Fst`, `Snd`, `Trd` and `Fth`, the player's and the
// computer's points, slams, reversals and landed punches.
struct RecordFields {
  int GameManager::*TotalP;
  int GameManager::*GrpP;
  int GameManager::*RevP;
  int GameManager::*LadP;
  int GameManager::*TotalO;
  int GameManager::*GrpO;
  int GameManager::*RevO;
  int GameManager::*LadO;
};
// Each row has to follow the order of RecordFields. All the pointers have the same type, so two
// swapped entries would still compile and silently mix up the numbers.
constexpr std::array<RecordFields, 4> kRecordFields{{
    {&GameManager::FstRoundTotalP, &GameManager::FstRoundGrpP, &GameManager::FstRoundRevP,
     &GameManager::FstRoundLadP, &GameManager::FstRoundTotalO, &GameManager::FstRoundGrpO,
     &GameManager::FstRoundRevO, &GameManager::FstRoundLadO},
    {&GameManager::SndRoundTotalP, &GameManager::SndRoundGrpP, &GameManager::SndRoundRevP,
     &GameManager::SndRoundLadP, &GameManager::SndRoundTotalO, &GameManager::SndRoundGrpO,
     &GameManager::SndRoundRevO, &GameManager::SndRoundLadO},
    {&GameManager::TrdRoundTotalP, &GameManager::TrdRoundGrpP, &GameManager::TrdRoundRevP,
     &GameManager::TrdRoundLadP, &GameManager::TrdRoundTotalO, &GameManager::TrdRoundGrpO,
     &GameManager::TrdRoundRevO, &GameManager::TrdRoundLadO},
    {&GameManager::FthRoundTotalP, &GameManager::FthRoundGrpP, &GameManager::FthRoundRevP,
     &GameManager::FthRoundLadP, &GameManager::FthRoundTotalO, &GameManager::FthRoundGrpO,
     &GameManager::FthRoundRevO, &GameManager::FthRoundLadO},
}};
constexpr int kTotals = 3;  // the `Fth` record, which becomes the match totals

void SetNumber(const Ref<TextMesh>& t, int v) { SetText(t, text::FormatInt(v)); }

// Total stays 0 because the points live in the director, not on the robot; CurrentRoundValues
// fills them in. A missing robot counts as all zeros.
matchkernel::SideRecord CountersOf(const iRobotController* r) {
  if (!r) return {};
  return {0, r->Grappler, r->Reverse, r->Landed};
}

void ClearCounters(iRobotController* r) {
  if (!r) return;
  r->Grappler = 0;
  r->Reverse = 0;
  r->Landed = 0;
}

// During a hold a robot's body can hang under the other robot, as ReplayMethod arranges it.
// Putting it back under its own root makes it follow that root again when the roots are switched
// off and on.
void ReleaseHold(iRobotController* r) {
  if (!r) return;
  if (r->TransObject && r->Root) r->TransObject->SetParent(r->Root.get());
  r->GrabMoveAction = false;
}

void SetRootActive(iRobotController* r, bool on) {
  if (r && r->Root) r->Root->gameObject().SetActive(on);
}

void SetMatchIsDone() {
  if (UserPref* record = UserPref::control.get()) record->MatchIsDone = true;
}

// The studio robot's reaction, by name: the studio presentation answers it.
void React(iRobotIdle* idle, std::string_view op) {
  if (idle) idle->gameObject().SendMessage(op);
}

}  // namespace

// --- Records ----------------------------------------------------------------------------------

matchkernel::RoundRecord GameManager::RecordOf(int index) const {
  // The index is not checked and has to be 0 to 3: 0 to 2 for rounds 1 to 3, and 3 for the totals.
  const RecordFields& f = kRecordFields[static_cast<size_t>(index)];
  return {{this->*f.TotalP, this->*f.GrpP, this->*f.RevP, this->*f.LadP},
          {this->*f.TotalO, this->*f.GrpO, this->*f.RevO, this->*f.LadO}};
}

void GameManager::SetRecord(int index, const matchkernel::RoundRecord& r) {
  const RecordFields& f = kRecordFields[static_cast<size_t>(index)];
  this->*f.TotalP = r.P.Total;
  this->*f.GrpP = r.P.Grp;
  this->*f.RevP = r.P.Rev;
  this->*f.LadP = r.P.Lad;
  this->*f.TotalO = r.O.Total;
  this->*f.GrpO = r.O.Grp;
  this->*f.RevO = r.O.Rev;
  this->*f.LadO = r.O.Lad;
}

// These are the live values of the round in progress. Once RoundScores has stored one of rounds 1
// to 3 it clears them, so a later call gives zeros until someone scores again.
matchkernel::RoundRecord GameManager::CurrentRoundValues() const {
  matchkernel::RoundRecord r{CountersOf(FinalPlayer.get()), CountersOf(FinalOponent.get())};
  r.P.Total = iROPoints;
  r.O.Total = iRTPoints;
  return r;
}

void GameManager::ShowRecord(const matchkernel::RoundRecord& r) {
  SetNumber(LTotal, r.P.Total);
  SetNumber(LGrappler, r.P.Grp);
  SetNumber(LReverse, r.P.Rev);
  SetNumber(LLanded, r.P.Lad);
  SetNumber(RTotal, r.O.Total);
  SetNumber(RGrappler, r.O.Grp);
  SetNumber(RReverse, r.O.Rev);
  SetNumber(RLanded, r.O.Lad);
}

// --- The end-of-round waits -------------------------------------------------------------------

Routine GameManager::WaitEOR() {
  co_await RealSeconds(1.2);
  // The flags are read after the wait. EndRoundP1 clears both when it ends a match by knock-down,
  // so the icon can reflect a robot down only while that has not happened yet.
  const bool down = PlayerKD || CPUKD;
  if (auto icon = matchkernel::EndOfRoundIcon(RoundCounter, down, WonByKO)) SetText(EORIcon, *icon);
  PlayState(EORAC, "EndRoundIcon");
}

Routine GameManager::WaitEndRound() {
  co_await Seconds(1.5);
  EndOfRound = true;
  StartOfRound = false;
  EndRoundP1();
}

// --- Deciding the round -----------------------------------------------------------------------

void GameManager::TakeFightersOffStage() {
  SetObjectActive(GPCam, false);
  iRobotController* P = FinalPlayer.get();
  iRobotController* O = FinalOponent.get();
  // Bodies go back to their own roots before the roots are switched off, so that neither fighter
  // stays attached to the other while hidden.
  ReleaseHold(P);
  ReleaseHold(O);
  SetRootActive(P, false);
  SetRootActive(O, false);
}

void GameManager::EndRoundP1() {
  TakeFightersOffStage();

  if (!PlayerKD && !CPUKD) {
    if (RoundCounter == matchkernel::kRounds) {
      RoundScores();
      SetMatchIsDone();
      return;
    }
    if (RoundCounter < 1 || RoundCounter > 3) return;
    const bool tied = iROPoints == iRTPoints;
    // The toss is drawn only on equal points; otherwise a plain 0 is passed.
    const float toss = tied ? Random::Range(0.0f, 1.0f) : 0.0f;
    PlayerWonTheRound = matchkernel::PlayerWinsRound(iROPoints, iRTPoints, toss);
    // The winner reacts first and its flag is set. With the player ahead 10 to 8, robot one reacts
    // here, the next EndRoundP2 shows robot two losing, and the one after that starts the replay.
    if (PlayerWonTheRound) {
      EndRoundRobotOne();
      iRobotOnePlayed = true;
      iRobotTwoPlayed = false;
    } else {
      EndRoundRobotTwo();
      iRobotOnePlayed = false;
      iRobotTwoPlayed = true;
    }
    return;
  }

  // A robot is down: the match ends in this round as a win by knock-out for the other one. With
  // both down at once the computer's robot wins, and the match is decided (its studio reaction,
  // win theme and achievements) once.
  RoundCounter = matchkernel::kRounds;
  SetMatchIsDone();
  const bool playerWins = !PlayerKD;
  PlayerWonTheRound = playerWins;
  // The reaction methods choose the clip from PlayerWonTheRound and the win theme from
  // RoundCounter, so both are already set by now.
  if (playerWins) {
    EndRoundRobotOne();
  } else {
    EndRoundRobotTwo();
  }
  iRobotOnePlayed = playerWins;
  iRobotTwoPlayed = !playerWins;
  EndResultDone = true;
  ShowWinnerMark(false);  // the heading names the winner
  std::string heading(TextOf(playerWins ? PlayerName : OponentName));
  heading += matchkernel::kWonByKOSuffix;
  SetText(Round, heading);
  EndWinMusic();

  // The round cut short is passed as the fourth one, whatever its number. A knock-out in round 2
  // adds round 1's record to the current values, while rounds 2 and 3 add what their records hold,
  // which is zero after ReMatch.
  const matchkernel::RoundRecord totals =
      matchkernel::Tally(RecordOf(0), RecordOf(1), RecordOf(2), CurrentRoundValues());
  SetRecord(kTotals, totals);
  ShowRecord(totals);
  // Cleared only after EndWinMusic, which passes CPUKD to the achievement checks.
  PlayerKD = false;
  CPUKD = false;
  // Makes RoundScores return early for the last round, so it cannot replace these totals and the
  // knock-out heading with a result on points.
  WonByKD = true;
}

void GameManager::RoundScores() {
  if (RoundCounter >= 1 && RoundCounter <= 3) {
    const int index = RoundCounter - 1;
    // Stores a round once. A second call for the same round would otherwise overwrite the record
    // with the counters just cleared; instead it only shows the stored numbers again.
    if (storedRound_ != RoundCounter) {
      SetRecord(index, CurrentRoundValues());
      storedRound_ = RoundCounter;
      iROPoints = 0;
      iRTPoints = 0;
      ClearCounters(FinalPlayer.get());
      ClearCounters(FinalOponent.get());
    }
    SetText(Round, *matchkernel::RoundHeading(RoundCounter));
    ShowRecord(RecordOf(index));
    ShowWinnerMark(false);
    return;
  }
  if (RoundCounter != matchkernel::kRounds || WonByKD) return;

  matchkernel::RoundRecord totals =
      matchkernel::Tally(RecordOf(0), RecordOf(1), RecordOf(2), CurrentRoundValues());
  SetRecord(kTotals, totals);
  SetText(Round, matchkernel::kFinalHeading);
  ShowRecord(totals);
  // A tie on points goes by a toss that adds a point to one side; the panel keeps the tie, and
  // its mark says whom the toss made the winner.
  const bool tied = FthRoundTotalP == FthRoundTotalO;
  if (tied) {
    const matchkernel::MatchTotals broken =
        matchkernel::BreakTie({FthRoundTotalP, FthRoundTotalO}, Random::Range(0.0f, 1.0f));
    // Only the fields change, because ShowRecord has already run. Totals of 12 and 12 stay on the
    // panel while one field moves ahead to decide the winner below.
    FthRoundTotalP = broken.player;
    FthRoundTotalO = broken.computer;
  }
  // EndResultDone lets the match be decided once: a later call cannot change the winner or repeat
  // the reaction, theme and achievements.
  if (FthRoundTotalP > FthRoundTotalO && !EndResultDone) {
    PlayerWonTheRound = true;
    EndRoundRobotOne();
    iRobotOnePlayed = true;
    iRobotTwoPlayed = false;
    EndResultDone = true;
    EndWinMusic();
  }
  if (FthRoundTotalP < FthRoundTotalO && !EndResultDone) {
    PlayerWonTheRound = false;
    EndRoundRobotTwo();
    iRobotOnePlayed = false;
    iRobotTwoPlayed = true;
    EndResultDone = true;
    EndWinMusic();
  }
  ShowWinnerMark(true, tied);
}

void GameManager::ShowWinnerMark(bool shown, bool tossed) {
  TextMesh* mark = WinnerMark.get();
  if (!mark) return;
  GameObject& go = mark->gameObject();
  if (shown) {
    SetText(WinnerMark, tossed ? matchkernel::kTossWinnerMark : matchkernel::kWinnerMark);
    // The scene places the mark over one column; the player's is on the left.
    Transform& t = go.transform();
    // Taking the absolute value first makes repeated calls harmless. A mark at 3.5 or -3.5 goes to
    // -3.5 when the player won and to 3.5 when the computer did.
    const float x = std::abs(t.localPosition.x);
    t.localPosition.SetX(PlayerWonTheRound ? -x : x);
  }
  if (go.activeSelf() != shown) go.SetActive(shown);
}

// --- The studio reactions ---------------------------------------------------------------------

void GameManager::HideStudioRobots() {
  for (const StudioSlot& s : StudioTable())
    if (ObjectActive(this->*s.idle)) SetObjectActive(this->*s.idle, false);
}

// Returns null for an unknown key or an empty slot; React accepts null and does nothing. Robots
// already showing stay visible, so callers hide them first when only one should be seen.
krl::iRobotIdle* GameManager::ShowStudioRobot(const std::string& key) {
  const StudioSlot* s = StudioSlotFor(key);
  if (!s) {
    Debug::Log("GameManager: no studio robot for the robot key \"" + key + "\"");
    return nullptr;
  }
  SetActive(this->*s->shownWith, true);
  krl::iRobotIdle* idle = (this->*s->idle).get();
  if (idle) idle->gameObject().SetActive(true);
  return idle;
}

// Serves the player's robot both as winner and as loser. The win theme starts only for a winner in
// the last round, so losing reactions and earlier rounds leave it alone.
void GameManager::EndRoundRobotOne() {
  HideStudioRobots();
  krl::iRobotIdle* idle = ShowStudioRobot(iRobotOne);
  if (!PlayerWonTheRound) {
    React(idle, "PlayLower");
    return;
  }
  React(idle, "PlayHigher");
  if (RoundCounter == matchkernel::kRounds && SM)
    if (const StudioSlot* s = StudioSlotFor(iRobotOne)) (SM.get()->*s->winTheme)();
}

// The counterpart for the computer's robot, with the test reversed: PlayerWonTheRound means this
// one lost. Its messages end in 1, which keeps them apart from robot one's.
void GameManager::EndRoundRobotTwo() {
  HideStudioRobots();
  krl::iRobotIdle* idle = ShowStudioRobot(iRobotTwo);
  if (PlayerWonTheRound) {
    React(idle, "PlayLower1");
    return;
  }
  React(idle, "PlayHigher1");
  if (RoundCounter == matchkernel::kRounds && SM)
    if (const StudioSlot* s = StudioSlotFor(iRobotTwo)) (SM.get()->*s->winTheme)();
}

// Advances the studio sequence by one step per call. In the last round it goes straight to the
// replay without showing the loser; if neither Played flag is set in an earlier round, it does
// nothing.
void GameManager::EndRoundP2() {
  if (RoundCounter == matchkernel::kRounds) {
    StartReplay();
    return;
  }
  if (iRobotOnePlayed && iRobotTwoPlayed) {
    StartReplay();
  } else if (iRobotOnePlayed) {
    EndRoundRobotTwo();
    iRobotTwoPlayed = true;
  } else if (iRobotTwoPlayed) {
    EndRoundRobotOne();
    iRobotOnePlayed = true;
  }
}

}  // namespace krl
