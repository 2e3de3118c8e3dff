// The arena equalizer: strikes and low jumps, the replay's slow-down at its first strike, the
// raise's fall-back wait, the rest height and fade to white, and the director's flash request.
#include "match/Equalizer.h"

#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "platform/physics/Collider.h"

namespace krl::presentationtest {
namespace {

class Equalizers : public PresentationWorld {
 protected:
  Equalizer& Bar(const char* name, Vec3 at) {
    GameObject& go = w.CreateObject(name);
    go.transform().SetPosition(at);
    BoxCollider& box = go.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {0.5f, 0.5f, 0.5f};
    return go.AddComponent<Equalizer>();
  }
  // Something that strikes: a collider far from the bars until it is moved onto one.
  GameObject& Striker(const char* name, const char* tag) {
    GameObject& go = w.CreateObject(name);
    go.tag = tag;
    go.transform().SetPosition({100, 100, 100});
    go.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    return go;
  }
  static float Y(const Equalizer& e) { return e.transform().position().y; }
};

TEST_F(Equalizers, AStrikeRaisesTheBarAndTheLimiterMakesTheJumpALowOne) {
  Equalizer& bar = Bar("Bar", {0, -2.59f, 0});
  GameObject& limiter = Striker("EqualizerLimiter", "Equalizer");
  GameObject& ball = Striker("EqualizerBox", "Equalizer");
  GameObject& other = Striker("Fist", "Untagged");
  w.Frame();

  other.transform().SetPosition({0, -2.59f, 0});  // not tagged: no strike
  w.RunFor(0.1);
  EXPECT_FALSE(bar.Do);
  other.transform().SetPosition({100, 100, 100});

  Random::ScriptFloat(0.25f);  // red
  Random::ScriptFloat(0.75f);  // blue
  Random::ScriptFloat(-2.6f);  // the low jump's height
  Random::ScriptFloat(0.35f);  // the raise's length
  limiter.transform().SetPosition({0, -2.59f, 0});
  w.RunFor(0.05);
  EXPECT_TRUE(bar.Limited);
  EXPECT_TRUE(bar.Do);
  EXPECT_FLOAT_EQ(bar.LimitedPos, -2.6f);
  EXPECT_EQ(bar.newColor, (Color{0.25f, 1.0f, 0.75f, 1.0f}));
  w.RunFor(0.2);
  EXPECT_LT(Y(bar), -2.59f);  // toward the low height
  w.RunFor(0.2);
  EXPECT_FALSE(bar.Do);  // the raise is over: both flags drop
  EXPECT_FALSE(bar.Limited);
  limiter.transform().SetPosition({100, 100, 100});

  // A plain strike: a normal jump between the bounds.
  w.RunFor(0.1);
  ball.transform().SetPosition({0, Y(bar), 0});
  w.RunFor(0.05);
  EXPECT_TRUE(bar.Do);
  EXPECT_FALSE(bar.Limited);
  EXPECT_GE(bar.FinalYPos, bar.Min);
  EXPECT_LE(bar.FinalYPos, bar.Max);
}

TEST_F(Equalizers, TheFirstStrikeOfAReplaySlowsItAndLaterStrikesLeaveTheSpeedAlone) {
  Equalizer& bar = Bar("Bar", {0, -2.59f, 0});
  w.Frame();
  // Outside a replay a strike never touches the time scale.
  bar.EnterTrigger();
  EXPECT_EQ(w.time.timeScale, 1.0f);
  EXPECT_TRUE(ct->DoTimeScale);

  // The replay starts frozen; the panel's event restores the speed and arms the camera.
  gm->ReplayTime = true;
  ct->DoTimeScale = false;
  w.SetTimeScale(0.0f);
  bar.EnterTrigger();
  EXPECT_EQ(w.time.timeScale, 0.0f);
  versus->CTTimeScaleOne();
  EXPECT_EQ(w.time.timeScale, 1.0f);
  bar.EnterTrigger();
  EXPECT_FLOAT_EQ(w.time.timeScale, 0.3f);
  EXPECT_FALSE(ct->DoTimeScale);
  w.SetTimeScale(0.6f);  // the camera eases it
  bar.EnterTrigger();
  EXPECT_FLOAT_EQ(w.time.timeScale, 0.6f);
}

TEST_F(Equalizers, AStrikeWhileRaisedRestartsTheFallBackWait) {
  Equalizer& bar = Bar("Bar", {0, -2.59f, 0});
  w.Frame();
  for (float f : {0.5f, 0.5f, -2.2f, 0.3f}) Random::ScriptFloat(f);
  bar.EnterTrigger();
  w.RunFor(0.2);
  for (float f : {0.5f, 0.5f, -2.1f, 0.3f}) Random::ScriptFloat(f);
  bar.EnterTrigger();
  EXPECT_FLOAT_EQ(bar.FinalYPos, -2.1f);
  w.RunFor(0.15);  // the first wait would have ended here
  EXPECT_TRUE(bar.Do);
  w.RunFor(0.2);
  EXPECT_FALSE(bar.Do);
}

TEST_F(Equalizers, GetPosAloneKeepsTheBarRaised) {
  Equalizer& bar = Bar("Bar", {0, -2.59f, 0});
  w.Frame();
  Random::ScriptFloat(-2.1f);
  bar.GetPos();
  EXPECT_TRUE(bar.Do);
  w.RunFor(3.0);
  EXPECT_TRUE(bar.Do);
  EXPECT_NEAR(Y(bar), -2.1f, 0.01f);
  EXPECT_EQ(bar.transform().position().x, 0.0f);
}

TEST_F(Equalizers, AtRestTheBarsSinkAndFadeToWhiteAndAFlashRequestRecoloursThemAtOnce) {
  Equalizer& a = Bar("BarA", {1, 0, 2});
  Equalizer& b = Bar("BarB", {3, -1, 2});
  a.color = Color{1, 0, 0, 1};
  w.Frame();
  w.RunFor(10);
  for (const Equalizer* e : {&a, &b}) {
    EXPECT_NEAR(Y(*e), -2.59f, 0.01f);
    EXPECT_NEAR(e->color.g, 1.0f, 0.01f);
    EXPECT_NEAR(e->color.b, 1.0f, 0.01f);
  }
  EXPECT_EQ(a.transform().position().x, 1.0f);
  EXPECT_EQ(a.transform().position().z, 2.0f);

  // A request during a pause: every bar answers in one frame, and it ends on real time.
  w.SetTimeScale(0.0f);
  gm->ColorTime = true;
  w.Frame();
  for (const Equalizer* e : {&a, &b}) {
    EXPECT_TRUE(e->ColorTime);
    EXPECT_EQ(e->color, e->newColor);
    EXPECT_EQ(e->color.g, 1.0f);
    EXPECT_EQ(e->color.a, 1.0f);
  }
  const Color flashed = a.color;
  w.RunFor(0.1);
  EXPECT_TRUE(gm->ColorTime);
  w.RunFor(0.15);
  EXPECT_FALSE(gm->ColorTime);
  EXPECT_FALSE(a.ColorTime);
  EXPECT_FALSE(b.ColorTime);
  EXPECT_EQ(a.color, flashed);  // nothing fades while time stands still

  w.SetTimeScale(1.0f);
  w.RunFor(10);
  EXPECT_NEAR(a.color.r, 1.0f, 0.01f);
  EXPECT_NEAR(a.color.b, 1.0f, 0.01f);
}

// Heights are world heights whatever holds the bar: a row left where it was built, one moved and
// turned, and one moved again after the bar had come to rest under it.
TEST_F(Equalizers, UnderARowTheBarRestsAtItsWorldHeightAndFollowsTheRowsMoves) {
  GameObject& plainRow = w.CreateObject("PlainRow");
  GameObject& movedRow = w.CreateObject("MovedRow");
  movedRow.transform().localPosition = {5, 1, 0};
  movedRow.transform().localRotation = Quat::Euler(0, 90, 0);
  Equalizer& a = Bar("BarA", {1, 0, 2});
  Equalizer& b = Bar("BarB", {3, 0.5f, 4});
  a.transform().SetParent(&plainRow.transform());
  b.transform().SetParent(&movedRow.transform());
  w.Frame();
  w.RunFor(10);
  EXPECT_NEAR(Y(a), -2.59f, 0.01f);
  EXPECT_NEAR(Y(b), -2.59f, 0.01f);
  EXPECT_EQ(a.transform().position().x, 1.0f);  // only the height moves
  EXPECT_EQ(a.transform().position().z, 2.0f);
  EXPECT_NEAR(b.transform().position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(b.transform().position().z, 4.0f, 1e-4f);

  // The plain row is lifted and scaled, the other put back where it was built: both bars sink
  // to the same world height again.
  plainRow.transform().localPosition = {0, 2, 0};
  plainRow.transform().localScale = {1, 2, 1};
  movedRow.transform().localPosition = {0, 0, 0};
  movedRow.transform().localRotation = Quat{};
  w.RunFor(10);
  EXPECT_NEAR(Y(a), -2.59f, 0.01f);
  EXPECT_NEAR(Y(b), -2.59f, 0.01f);
  EXPECT_NEAR(a.transform().localPosition.y, (-2.59f - 2.0f) / 2.0f, 0.01f);
  EXPECT_NEAR(b.transform().localPosition.y, -2.59f, 0.01f);
}

}  // namespace
}  // namespace krl::presentationtest
