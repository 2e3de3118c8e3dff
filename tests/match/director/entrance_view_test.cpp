// The entrance show on the real arena as a player sees it: each robot walks out of the gate into
// the picture of the camera that films the show, whole and past its near plane, and the plate of
// the robot that entered is drawn; the versus screen draws both robots' plates.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ArenaFixture.h"
#include "platform/media/Camera.h"
#include "platform/media/Visual.h"
#include "platform/physics/CameraView.h"
#include "scenes/SceneLook.h"

namespace krl {
namespace {

class EntranceView : public ArenaTest {
 protected:
  // Starts a match whose show brings in the computer's robot first, or the player's.
  void StartInOrder(bool opponentFirst) {
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
      Random::Seed(seed);
      Start();
      world().Frame();
      if (gm().RnadomEntrance == opponentFirst) return;
    }
    FAIL() << "no seed gives this order";
  }

  // Every corner of every box the robot draws projects inside the camera's picture, beyond its
  // near plane.
  static void ExpectInView(const Camera& cam, GameObject& robot) {
    const CameraView view = cam.View();
    int boxes = 0;
    std::vector<Transform*> parts{&robot.transform()};
    for (size_t i = 0; i < parts.size(); ++i)
      for (Transform* c : parts[i]->children()) parts.push_back(c);
    for (Transform* t : parts) {
      for (const Visual* v : t->gameObject().GetComponents<Visual>()) {
        if (!v->enabled() || v->shape != VisualShape::Box) continue;
        ++boxes;
        for (int corner = 0; corner < 8; ++corner) {
          const Vec3 local{v->center.x + (corner & 1 ? 0.5f : -0.5f) * v->size.x,
                           v->center.y + (corner & 2 ? 0.5f : -0.5f) * v->size.y,
                           v->center.z + (corner & 4 ? 0.5f : -0.5f) * v->size.z};
          const Vec3 p = view.WorldToScreenPoint(t->TransformPoint(local));
          EXPECT_GT(p.z, cam.nearClipPlane) << t->gameObject().name;
          EXPECT_GE(p.x, 0.0f) << t->gameObject().name;
          EXPECT_LE(p.x, static_cast<float>(view.pixelWidth)) << t->gameObject().name;
          EXPECT_GE(p.y, 0.0f) << t->gameObject().name;
          EXPECT_LE(p.y, static_cast<float>(view.pixelHeight)) << t->gameObject().name;
        }
      }
    }
    EXPECT_GE(boxes, 5) << robot.name << ": legs, torso, head and two fists";
  }

  // The colour of the torso a presentation robot draws.
  static Color TorsoColor(GameObject& robot) {
    const Transform* t = robot.transform().Find("Body/Pose/Torso");
    EXPECT_TRUE(t) << robot.name;
    return t ? t->gameObject().GetComponent<Visual>()->color : Color{};
  }

  // The colour of the frame round a robot's picture on an overlay.
  static Color FrameColor(GameObject& picture) {
    const Transform* t = picture.transform().Find("Frame");
    EXPECT_TRUE(t) << picture.name;
    return t ? t->gameObject().GetComponent<Visual>()->color : Color{};
  }

  // Whether the object or any part under it draws something.
  static bool DrawsAnything(GameObject& go) {
    if (Drawn(go)) return true;
    for (Transform* c : go.transform().children())
      if (DrawsAnything(c->gameObject())) return true;
    return false;
  }

  static bool Drawn(GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    for (const Visual* v : go.GetComponents<Visual>())
      if (v->enabled()) return true;
    return false;
  }
};

TEST_F(EntranceView, EachRobotEntersInTheShowsPictureAndItsPlateIsDrawn) {
  for (const bool opponentFirst : {false, true}) {
    SCOPED_TRACE(opponentFirst);
    StartInOrder(opponentFirst);
    World& w = world();
    const std::string first = opponentFirst ? "Buster" : "iRobot";
    const std::string second = opponentFirst ? "iRobot" : "Buster";
    GameObject* lensObj = w.Find("FightLens");
    ASSERT_TRUE(lensObj);
    const Camera& lens = *lensObj->GetComponent<Camera>();
    for (const std::string& key : {first, second}) {
      SCOPED_TRACE(key);
      // The robot's "Transition" event: it has walked in and its name comes up.
      GameObject* robot = nullptr;
      ASSERT_TRUE(w.RunUntil(
          [&] {
            robot = w.Find(key + "Demo");
            return robot && robot->GetComponent<Animation>()->IsPlaying(key + "Entrance") &&
                   robot->GetComponent<Animation>()->GetState(key + "Entrance")->time >= 5.5f;
          },
          40.0));
      EXPECT_TRUE(lensObj->activeInHierarchy());
      ExpectInView(lens, *robot);
      GameObject* plate = w.Find(key + "Name");
      ASSERT_TRUE(plate) << "the plate of the robot that entered";
      EXPECT_TRUE(Drawn(*plate));
      EXPECT_TRUE(Drawn(*w.Find(key + "Pic")));
      // In the colours its fighter wears: the player's robot in the player's, the other in the
      // computer's.
      const Color side = key == "iRobot" ? scenes::look::kPlayerBody : scenes::look::kOponentBody;
      EXPECT_EQ(TorsoColor(*robot), side);
      // Its picture framed in the same colours, the figure in the robot's own.
      EXPECT_EQ(FrameColor(*w.Find(key + "Pic")), side);
    }
    // The studio robot the show cuts to between the entrances wears its side's colours too.
    GameObject* studio = w.Find(first + "Idle");
    ASSERT_TRUE(studio && studio->activeInHierarchy());
    EXPECT_EQ(TorsoColor(*studio),
              first == "iRobot" ? scenes::look::kPlayerBody : scenes::look::kOponentBody);
    // The versus screen: both plates side by side.
    ASSERT_TRUE(w.RunUntil([&] { return Lines("clip", "VSTransition VSTransition") > 0; }, 5.0));
    w.RunFor(1.0);
    for (const std::string& key : {first, second}) {
      // The show's corner picture is gone with the show's overlay, frame and all.
      if (GameObject* shown = w.Find(key + "Pic")) {
        EXPECT_FALSE(DrawsAnything(*shown));
      }
      EXPECT_TRUE(Drawn(*w.Find("VS" + key + "Name")));
      EXPECT_TRUE(Drawn(*w.Find("VS" + key + "Pic")));
      EXPECT_EQ(FrameColor(*w.Find("VS" + key + "Pic")),
                key == "iRobot" ? scenes::look::kPlayerBody : scenes::look::kOponentBody);
    }
    Transcript::Get().Clear();
  }
}

}  // namespace
}  // namespace krl
