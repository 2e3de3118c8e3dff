// What the arena's HUD and panels draw, read from the renderer's own list of what each camera
// shows: the clock in the screen's middle, fight buttons a thumb can hit, the count only while a
// robot is counted, the end-of-round caption only at the round's end, and the results naming
// both columns.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ArenaFixture.h"
#include "match/PuaseMenu.h"
#include "match/TransitionScreen.h"
#include "platform/anim/Animator.h"
#include "platform/input/InputSystem.h"
#include "platform/media/Camera.h"
#include "platform/media/RenderList.h"
#include "platform/media/TextMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace krl {
namespace {

class HudTest : public ArenaTest {
 protected:
  void TearDown() override {
    ArenaTest::TearDown();
    Screen::SetSize(1920, 1080);
  }

  // Where the renderer draws this text this frame (screen pixels), if it draws it at all.
  std::optional<Vec2> DrawnAt(const TextMesh* mesh) {
    RenderList list;
    list.Build(world());
    for (const RenderPass& pass : list.passes())
      for (const ScreenText& t : pass.texts)
        if (t.mesh == mesh) return t.at;
    return std::nullopt;
  }
  bool Drawn(const Ref<TextMesh>& t) { return t && DrawnAt(t.get()).has_value(); }
  // Any drawn text that starts with `prefix`.
  bool DrawsTextStarting(const std::string& prefix) {
    RenderList list;
    list.Build(world());
    for (const RenderPass& pass : list.passes())
      for (const ScreenText& t : pass.texts)
        if (t.mesh->text().rfind(prefix, 0) == 0) return true;
    return false;
  }

  Vec3 OnScreen(Vec3 worldPoint) { return gm().Cam->View().WorldToScreenPoint(worldPoint); }
  ScreenPoint PixelOf(const BoxCollider& c) {
    const Vec3 p = OnScreen(c.worldCenter());
    return {p.x, p.y};
  }
  // The control a touch at this pixel meets first.
  const Collider* HitAt(Vec2 pixel) {
    RaycastHit hit;
    if (!Physics::Raycast(gm().Cam->View().ScreenPointToRay(pixel), hit)) return nullptr;
    return hit.collider;
  }
  // The button's left and right edges on the screen.
  std::pair<float, float> Span(const BoxCollider& c) {
    const Vec3 half = c.transform().lossyScale() * 0.5f;
    const float l = OnScreen(c.worldCenter() - Vec3{c.size.x * half.x, 0, 0}).x;
    const float r = OnScreen(c.worldCenter() + Vec3{c.size.x * half.x, 0, 0}).x;
    return {std::min(l, r), std::max(l, r)};
  }
};

class HudOnScreen : public HudTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// On both common 16:9 screens (where the set-up moves the HUD's holders) and on a wide one (where
// it leaves them) the clock stands in the middle, the bars' readout for the transcript is not
// drawn, and the fight buttons are apart, wide enough and hit by a tap on them. The names stay with
// their bars whichever side the robots stand on.
TEST_P(HudOnScreen, TheClockIsCentredAndTheButtonsAreApartAndLargeEnough) {
  const auto [width, height] = GetParam();
  Screen::SetSize(width, height);
  World& w = Start();
  RunUntilLive();
  w.RunFor(1.0);
  GameManager& g = gm();

  const std::optional<Vec2> clock = DrawnAt(g.TimerText.get());
  ASSERT_TRUE(clock);
  EXPECT_NEAR(clock->x, width / 2.0f, 3.0f);
  EXPECT_FALSE(DrawsTextStarting("player health"));

  const float scale = static_cast<float>(height) / 720.0f;  // pixels per pixel at 1280 x 720
  const auto punch = Span(*g.PunchButton), grab = Span(*g.GrabButton);
  EXPECT_GE(punch.second - punch.first, 80.0f * scale);
  EXPECT_GE(grab.second - grab.first, 80.0f * scale);
  EXPECT_TRUE(grab.second < punch.first || punch.second < grab.first);
  for (const Ref<BoxCollider>& b : {g.PunchButton, g.GrabButton, g.ReverseButton}) {
    const ScreenPoint p = PixelOf(*b);
    EXPECT_EQ(HitAt({p.x, p.y}), b.get()) << b->gameObject().name;
  }
  // The names: the player's over the player's bar on the left, the opponent's on the right, and
  // the same after the robots swap places.
  auto check = [&] {
    const std::optional<Vec2> name = DrawnAt(g.PlayerName.get());
    const std::optional<Vec2> other = DrawnAt(g.OponentName.get());
    ASSERT_TRUE(name && other);
    const float bar = OnScreen(g.PlayerHealth->position()).x;
    const float otherBar = OnScreen(g.CPUHealth->position()).x;
    EXPECT_LT(name->x, width / 2.0f);
    EXPECT_GT(other->x, width / 2.0f);
    EXPECT_LT(name->x, bar);  // the player's bar grows from the clock to the left
    EXPECT_GT(other->x, otherBar);
  };
  check();
  const Vec3 p = g.FinalPlayer->transform().position();
  const Vec3 o = g.FinalOponent->transform().position();
  g.FinalPlayer->transform().SetPosition(o);
  g.FinalOponent->transform().SetPosition(p);
  w.RunFrames(2);
  check();
}

INSTANTIATE_TEST_SUITE_P(Screens, HudOnScreen,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080},
                                           std::pair{2400, 1080}));

// The count shows from its first number until the robot gets up; the next count shows "10", not
// the last count's number; a retry during a count starts round 1 with no count shown.
TEST_F(HudTest, TheCountShowsOnlyWhileARobotIsCounted) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  EXPECT_FALSE(Drawn(g.KDTimerText));

  g.CPUHealth->localScale.SetX(1.0f);  // above 0.6: the computer always gets up
  g.CPUKDMethod();
  w.Frame();
  EXPECT_TRUE(Drawn(g.KDTimerText));
  EXPECT_EQ(g.KDTimerText->text(), "10");
  ASSERT_TRUE(w.RunUntil([&] { return g.KDTimerText->text() == "6"; }, 10.0));
  EXPECT_TRUE(Drawn(g.KDTimerText));
  ASSERT_TRUE(w.RunUntil([&] { return !g.CPUKD; }, 10.0));
  w.Frame();
  EXPECT_FALSE(Drawn(g.KDTimerText)) << g.KDTimerText->text();

  // A second count, then a retry from the pause panel while it runs.
  const std::string last = g.KDTimerText->text();
  EXPECT_NE(last, "10");
  g.CPUKDMethod();
  w.Frame();
  EXPECT_TRUE(Drawn(g.KDTimerText));
  EXPECT_EQ(g.KDTimerText->text(), "10");  // not the last count's number
  ASSERT_TRUE(w.RunUntil([&] { return g.KDTimerText->text() == "9"; }, 10.0));
  PuaseMenu& pm = *g.PauseMenu->gameObject().GetComponent<PuaseMenu>();
  InputSystem::Get().TapTouch(PixelOf(*g.PauseButton));
  w.Frame();
  ASSERT_TRUE(g.Paused);
  ASSERT_TRUE(w.RunUntil([&] { return pm.Available; }, 3.0));
  InputSystem::Get().TapTouch(PixelOf(*pm.B2Button));
  w.RunFrames(2);
  InputSystem::Get().TapTouch(PixelOf(*pm.AcceptButton));
  ASSERT_TRUE(w.RunUntil([&] { return g.PlayTime; }, 5.0));
  w.Frame();
  EXPECT_EQ(g.RoundCounter, 1);
  EXPECT_TRUE(Drawn(g.TimerText));
  EXPECT_FALSE(Drawn(g.KDTimerText)) << g.KDTimerText->text();
}

// A match on points: each round's end shows its own caption, round 2 shows no text of round 1,
// and the final results name both columns, the points winner's over the higher total.
TEST_F(HudTest, EachRoundEndsWithItsCaptionAndTheResultsNameTheColumns) {
  World& w = Start();
  RunUntilLive();
  GameManager& g = gm();
  g.FinalOponent->Playable = false;
  g.iROPoints = 30;  // the player leads round 1
  // The bell, then the caption 1.2 s later.
  ASSERT_TRUE(w.RunUntil([&] { return g.EndOfRound || !g.PlayTime; }, 120.0));
  ASSERT_TRUE(w.RunUntil([&] { return Drawn(g.EORIcon); }, 3.0));
  EXPECT_EQ(g.EORIcon->text(), "End of 1st Round");
  EXPECT_FALSE(Drawn(g.TimerText));  // the round's HUD has faded out

  // The results of round 1 with both names, then round 2 live.
  ASSERT_TRUE(w.RunUntil([&] { return g.CanSkipResults; }, 60.0));
  EXPECT_TRUE(Drawn(g.Round));
  EXPECT_FALSE(Drawn(g.EORIcon));
  const TransitionScreen& results = *g.ResultPannel->gameObject().GetComponent<TransitionScreen>();
  const std::optional<Vec2> left = DrawnAt(results.iRobotName->GetComponent<TextMesh>());
  const std::optional<Vec2> right = DrawnAt(results.BusterName->GetComponent<TextMesh>());
  ASSERT_TRUE(left && right);
  EXPECT_EQ(results.iRobotName->GetComponent<TextMesh>()->text(), "iRobo");
  const std::optional<Vec2> leftTotal = DrawnAt(g.LTotal.get());
  const std::optional<Vec2> rightTotal = DrawnAt(g.RTotal.get());
  ASSERT_TRUE(leftTotal && rightTotal);
  EXPECT_NEAR(left->x, leftTotal->x, 2.0f);
  EXPECT_NEAR(right->x, rightTotal->x, 2.0f);
  EXPECT_EQ(g.LTotal->text(), "30");
  InputSystem::Get().TapTouch(PixelOf(*g.SRButton));
  ASSERT_TRUE(w.RunUntil([&] { return g.PlayTime; }, 30.0));
  EXPECT_EQ(g.RoundText->text(), "2nd");
  EXPECT_TRUE(Drawn(g.RoundText));
  EXPECT_FALSE(Drawn(g.EORIcon));
  EXPECT_FALSE(Drawn(g.KDTimerText));
  EXPECT_FALSE(DrawsTextStarting("End of"));
}

// A whole match on points: the final results read "Final" over the two robots' names, and the
// points winner's name stands over the higher total.
TEST_F(HudTest, TheFinalResultsOnPointsNameTheWinnerOverTheHigherTotal) {
  World& w = Start();
  GameManager& g = gm();
  while (!(g.RoundCounter == 4 && g.CanSkipResults) && w.time.realTime < 900.0) {
    if (g.PlayTime) {
      g.FinalOponent->Playable = false;  // the computer stands still: no knock-downs
      g.iRTPoints = 0;
      g.iROPoints = 20;  // the player leads every round
    }
    if (g.CanSkipResults && g.RoundCounter < 4) InputSystem::Get().TapTouch(PixelOf(*g.SRButton));
    w.Frame();
  }
  ASSERT_EQ(g.RoundCounter, 4);
  ASSERT_TRUE(g.CanSkipResults);
  EXPECT_EQ(g.Round->text(), "Final");
  EXPECT_TRUE(Drawn(g.Round));
  EXPECT_EQ(g.LTotal->text(), "80");
  EXPECT_EQ(g.RTotal->text(), "0");
  const TransitionScreen& results = *g.ResultPannel->gameObject().GetComponent<TransitionScreen>();
  const std::optional<Vec2> winner = DrawnAt(results.iRobotName->GetComponent<TextMesh>());
  const std::optional<Vec2> total = DrawnAt(g.LTotal.get());
  ASSERT_TRUE(winner && total);
  EXPECT_NEAR(winner->x, total->x, 2.0f);
  EXPECT_GT(winner->y, total->y);  // above its column
  EXPECT_TRUE(DrawnAt(results.BusterName->GetComponent<TextMesh>()));
}

// The final results of a match on points mark its winner in the winner's column; on a tie the
// panel keeps the tied totals and the mark names the toss's winner, so the screen never reads as
// a draw.
TEST_F(HudTest, TheFinalResultsMarkTheWinnerOnPointsAndTheTossWinnerOnATie) {
  struct Case {
    int player, computer;  // points each round
    const char* mark;
    const char* total;  // the totals shown, one each side
  };
  for (const Case& c : {Case{20, 0, "WINNER", nullptr}, Case{0, 20, "WINNER", nullptr},
                        Case{15, 15, "WON ON THE TOSS", "60"}}) {
    SCOPED_TRACE(std::to_string(c.player) + " to " + std::to_string(c.computer));
    World& w = Start();
    GameManager& g = gm();
    while (!(g.RoundCounter == 4 && g.CanSkipResults) && w.time.realTime < 900.0) {
      if (g.PlayTime) {
        g.FinalOponent->Playable = false;
        g.iROPoints = c.player;
        g.iRTPoints = c.computer;
      }
      if (g.RoundCounter < 4 && g.CanSkipResults) {
        ASSERT_FALSE(Drawn(g.WinnerMark)) << "round " << g.RoundCounter;
        InputSystem::Get().TapTouch(PixelOf(*g.SRButton));
      }
      w.Frame();
    }
    ASSERT_TRUE(g.CanSkipResults);
    EXPECT_EQ(g.Round->text(), "Final");
    if (c.total) {
      EXPECT_EQ(g.LTotal->text(), c.total);
      EXPECT_EQ(g.RTotal->text(), c.total);
    }
    const bool playerWon = GameManagerTestAccess::PlayerWonTheRound(g);
    if (c.player != c.computer) {
      EXPECT_EQ(playerWon, c.player > c.computer);
    }
    ASSERT_TRUE(g.WinnerMark);
    EXPECT_EQ(g.WinnerMark->text(), c.mark);
    const std::optional<Vec2> mark = DrawnAt(g.WinnerMark.get());
    const std::optional<Vec2> total = DrawnAt((playerWon ? g.LTotal : g.RTotal).get());
    ASSERT_TRUE(mark && total);
    EXPECT_NEAR(mark->x, total->x, 2.0f) << "in the winner's column";
  }
}

}  // namespace
}  // namespace krl
