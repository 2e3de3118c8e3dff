/*
 * Checks how queued finger events become the input system's list of touches for each frame. A test
 * queues events with TouchEvent or TapTouch, calls Frame so that the system takes them in, then
 * compares the whole list as one string, which covers ids, order, phases and positions together. A
 * finger shows one change a frame, so the number of Frame calls between checks is part of what is
 * tested. The fixture gives each test its own InputSystem and frame counter, so no finger stays
 * down from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputSystem.h"

namespace krl {
namespace {

class TouchTest : public ::testing::Test {
 protected:
  // The counter goes up before it is used, so the first frame begins at 1/30; dividing by 30.0
  // keeps the fraction that integer division would drop.
  void Frame() { in.BeginFrame(++frame / 30.0); }

  // The frame's touches as "id:phase@x,y" joined by spaces.
  std::string Touches() const {
    std::string s;
    for (const Touch& t : in.touches()) {
      if (!s.empty()) s += ' ';
      // The casts cut fractions off, so 100.7 would read as 100; a move of less than a pixel could
      // go unseen here.
      s += std::to_string(t.fingerId) + ':' + std::string(TouchPhaseWord(t.phase)) + '@' +
           std::to_string(static_cast<int>(t.position.x)) + ',' +
           std::to_string(static_cast<int>(t.position.y));
    }
    return s;
  }

  InputSystem in;
  int frame = 0;
};

TEST_F(TouchTest, PhasesProgressAndAnEndedTouchShowsForOneFrame) {
  in.TouchEvent(0, TouchPhase::Began, {100, 200});
  Frame();
  EXPECT_EQ(Touches(), "0:began@100,200");
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (ScreenPoint{0, 0}));
  // No event is queued before this frame: a finger that is merely held turns from began to
  // stationary by itself.
  Frame();
  EXPECT_EQ(Touches(), "0:stationary@100,200");
  in.TouchEvent(0, TouchPhase::Moved, {130, 190});
  Frame();
  EXPECT_EQ(Touches(), "0:moved@130,190");
  // Measured from the position shown the frame before: 130 - 100 = 30 and 190 - 200 = -10.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (ScreenPoint{30, -10}));
  Frame();
  EXPECT_EQ(Touches(), "0:stationary@130,190");
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (ScreenPoint{0, 0}));
  in.TouchEvent(0, TouchPhase::Ended, {130, 190});
  Frame();
  EXPECT_EQ(Touches(), "0:ended@130,190");
  Frame();
  EXPECT_EQ(Touches(), "");
  EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(TouchTest, CanceledTouchAlsoShowsForOneFrame) {
  in.TouchEvent(4, TouchPhase::Began, {1, 2});
  Frame();
  in.TouchEvent(4, TouchPhase::Canceled, {3, 4});
  Frame();
  EXPECT_EQ(Touches(), "4:canceled@3,4");
  Frame();
  EXPECT_EQ(Touches(), "");
}

TEST_F(TouchTest, EventsOfOneFingerQueuedTogetherSpreadOverFrames) {
  in.TouchEvent(0, TouchPhase::Began, {10, 10});
  in.TouchEvent(0, TouchPhase::Moved, {20, 10});
  in.TouchEvent(0, TouchPhase::Moved, {40, 10});  // merges with the move before
  in.TouchEvent(0, TouchPhase::Ended, {40, 10});
  Frame();
  EXPECT_EQ(Touches(), "0:began@10,10");
  Frame();
  EXPECT_EQ(Touches(), "0:moved@40,10");
  // The delta covers both merged moves, from 10 to 40, not just the last step of 20.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (ScreenPoint{30, 0}));
  Frame();
  EXPECT_EQ(Touches(), "0:ended@40,10");
  Frame();
  EXPECT_EQ(Touches(), "");
}

TEST_F(TouchTest, TwoTouchesInAFrameKeepTheirIdsAndOrder) {
  in.TouchEvent(1, TouchPhase::Began, {900, 100});
  in.TouchEvent(0, TouchPhase::Began, {100, 100});
  Frame();
  EXPECT_EQ(Touches(), "1:began@900,100 0:began@100,100");
  in.TouchEvent(1, TouchPhase::Ended, {900, 100});
  in.TouchEvent(0, TouchPhase::Moved, {150, 100});
  Frame();
  EXPECT_EQ(Touches(), "1:ended@900,100 0:moved@150,100");
  Frame();
  EXPECT_EQ(Touches(), "0:stationary@150,100") << "the remaining finger keeps its id";
  // Finger 1 went down after finger 0 this time, so it is listed second; its earlier place is not
  // kept.
  in.TouchEvent(1, TouchPhase::Began, {500, 500});
  Frame();
  EXPECT_EQ(Touches(), "0:stationary@150,100 1:began@500,500");
}

// Many touches queued at once: each finger takes one change a frame, and fingers that go down in
// the same frame are listed in the order their touches were queued, not by id.
TEST_F(TouchTest, ALongQueueOfTouchesKeepsEachFingersOrder) {
  // Each round's number is the y of its events, so an event taken from the wrong round shows in
  // the comparison. A round plays out in three frames, 600 for all 200.
  for (int i = 0; i < 200; ++i) {
    in.TouchEvent(7, TouchPhase::Began, {7, static_cast<float>(i)});
    in.TouchEvent(3, TouchPhase::Began, {3, static_cast<float>(i)});
    in.TouchEvent(7, TouchPhase::Moved, {8, static_cast<float>(i)});
    in.TouchEvent(7, TouchPhase::Ended, {8, static_cast<float>(i)});
    in.TouchEvent(3, TouchPhase::Moved, {4, static_cast<float>(i)});
    in.TouchEvent(3, TouchPhase::Moved, {5, static_cast<float>(i)});  // merges with the move
    in.TouchEvent(3, TouchPhase::Ended, {5, static_cast<float>(i)});
  }
  // Only fingers 7 and 3 are in use, so the lowest free one is 0 even with the whole queue still
  // waiting.
  EXPECT_EQ(in.FreeFingerId(), 0);
  for (int i = 0; i < 200; ++i) {
    const std::string y = std::to_string(i);
    Frame();
    ASSERT_EQ(Touches(), "7:began@7," + y + " 3:began@3," + y) << i;
    Frame();
    ASSERT_EQ(Touches(), "7:moved@8," + y + " 3:moved@5," + y) << i;
    Frame();
    ASSERT_EQ(Touches(), "7:ended@8," + y + " 3:ended@5," + y) << i;
  }
  Frame();
  EXPECT_EQ(Touches(), "");
}

TEST_F(TouchTest, AFingerLiftedAndPutDownAgainInOneQueueGivesAFreshTouch) {
  in.TouchEvent(2, TouchPhase::Began, {1, 1});
  Frame();
  in.TouchEvent(2, TouchPhase::Ended, {1, 1});
  in.TouchEvent(2, TouchPhase::Began, {7, 7});
  // The end takes this frame for finger 2, so the new touch has to wait for the next one.
  Frame();
  EXPECT_EQ(Touches(), "2:ended@1,1");
  Frame();
  EXPECT_EQ(Touches(), "2:began@7,7");
}

TEST_F(TouchTest, EventsThatDoNotFitTheFingersStateAreMadeSound) {
  in.TouchEvent(0, TouchPhase::Ended, {5, 5});   // not down: dropped
  in.TouchEvent(1, TouchPhase::Moved, {6, 6});   // not down: begins
  in.TouchEvent(-1, TouchPhase::Began, {1, 1});  // outside the finger range: ignored
  // Valid ids run from 0 to kMaxFingers - 1, which makes this the first one past the range.
  in.TouchEvent(kMaxFingers, TouchPhase::Began, {1, 1});
  Frame();
  EXPECT_EQ(Touches(), "1:began@6,6");
  in.TouchEvent(1, TouchPhase::Began, {8, 6});  // already down: a move
  Frame();
  EXPECT_EQ(Touches(), "1:moved@8,6");
  // The position of a stationary event is not taken over: the touch stays at 8,6.
  in.TouchEvent(1, TouchPhase::Stationary, {9, 9});
  Frame();
  EXPECT_EQ(Touches(), "1:stationary@8,6");
}

TEST_F(TouchTest, TapTakesTheLowestFreeFingerAndLastsTwoFrames) {
  in.TouchEvent(0, TouchPhase::Began, {1, 1});
  Frame();
  // A tap queues both its press and its release, and one change a frame spreads them over two
  // frames.
  EXPECT_EQ(in.TapTouch({50, 60}), 1);
  EXPECT_EQ(in.TapTouch({70, 80}), 2) << "finger 1 is waiting in the queue";
  Frame();
  EXPECT_EQ(Touches(), "0:stationary@1,1 1:began@50,60 2:began@70,80");
  Frame();
  EXPECT_EQ(Touches(), "0:stationary@1,1 1:ended@50,60 2:ended@70,80");
  Frame();
  EXPECT_EQ(Touches(), "0:stationary@1,1");
  EXPECT_EQ(in.FreeFingerId(), 1);
}

TEST_F(TouchTest, TapWithEveryFingerDownGivesNothing) {
  for (int f = 0; f < kMaxFingers; ++f) in.TouchEvent(f, TouchPhase::Began, {0, 0});
  Frame();
  EXPECT_EQ(in.touchCount(), kMaxFingers);
  EXPECT_EQ(in.FreeFingerId(), -1);
  // With no finger free the result is empty; no finger that is down gets reused.
  EXPECT_FALSE(in.TapTouch({1, 1}).has_value());
}

TEST_F(TouchTest, GetTouchOutsideTheListIsNoTouch) {
  in.TouchEvent(0, TouchPhase::Began, {1, 1});
  Frame();
  // With one touch in the list, these indices lie before it, just past it and far past it.
  for (int i : {-1, 1, 1000}) {
    Touch t = in.GetTouch(i);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
  }
}

TEST(TouchPhaseTest, WordsConvertBothWays) {
  for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                       TouchPhase::Ended, TouchPhase::Canceled}) {
    EXPECT_EQ(ParseTouchPhase(TouchPhaseWord(p)), p);
  }
  // Parsing is strict about case and spelling: the word is "began", and "canceled" has one l.
  EXPECT_FALSE(ParseTouchPhase("Began"));
  EXPECT_FALSE(ParseTouchPhase("cancelled"));
  EXPECT_FALSE(ParseTouchPhase(""));
}

}  // namespace
}  // namespace krl
