/*
 * Casts rays at colliders in a small world and checks which one is hit, where and how far away,
 * then checks the camera conversions that turn a screen point into such a ray. Objects are placed
 * through the fixture's world, while the queries are static Physics calls that are never handed a
 * world, so they have to find the fixture's colliders by themselves. Some tests change transforms
 * or sizes around a physics step, because the shapes kept by the step must still agree with the
 * live objects. The camera tests at the end need no world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics/CameraView.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace krl {
namespace {

class Raycasts : public ::testing::Test {
 protected:
  World w;
  // Sets the position before adding the component, so the collider never exists anywhere else.
  // Tests hold the returned reference across later calls, so a component has to keep its address
  // while more objects are created.
  template <class C>
  C& Make(const std::string& name, Vec3 pos) {
    // A pointer, because the component only comes into being inside the callback. It is
    // dereferenced right after Build, which relies on Build running the callback before it
    // returns.
    C* c = nullptr;
    w.Build([&] {
      GameObject& go = w.CreateObject(name);
      go.transform().localPosition = pos;
      c = &go.AddComponent<C>();
    });
    return *c;
  }
};

// The far box is created first and the near sphere second, so the order of creation cannot produce
// the right answer by accident.
TEST_F(Raycasts, TheNearestColliderOnTheRayWinsTriggersIncluded) {
  auto& far = Make<BoxCollider>("Far", {0, 0, 10});
  auto& near = Make<SphereCollider>("Near", {0, 0, 6});
  near.isTrigger = true;
  auto& body = near.gameObject().AddComponent<Rigidbody>();
  Make<BoxCollider>("Aside", {3, 0, 3});
  Make<BoxCollider>("Behind", {0, 0, -3});
  RaycastHit hit;
  // The direction has length 2, yet the distance is expected in world units: the sphere's surface
  // is at 6 - 0.5 = 5.5, not at half of that.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 2}), hit));
  EXPECT_EQ(hit.collider, &near);
  EXPECT_EQ(hit.transform, &near.transform());
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_NEAR(hit.distance, 5.5f, 1e-5);
  EXPECT_NEAR(hit.point.z, 5.5f, 1e-5);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5);
  // Disabling the collider alone, with its object still active, takes it out of the query. The
  // next nearest on the ray is the far box, whose face is at 10 - 0.5 = 9.5, so a limit of 9.4
  // misses it.
  near.SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100, hit));
  EXPECT_EQ(hit.collider, &far);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 9.4f, hit));  // short of it
}

TEST_F(Raycasts, MissesWhatIsNotThereOrNotSimulated) {
  // Every kind of shape, alone in the world at z = 5, and rays that miss it with and without a
  // length limit. A ray with no limit that misses must not count as a hit at infinity.
  auto& box = Make<BoxCollider>("Box", {0, 0, 5});
  auto& sphere = Make<SphereCollider>("Sphere", {0, 0, 5});
  auto& upright = Make<CapsuleCollider>("Upright", {0, 0, 5});
  auto& lying = Make<CapsuleCollider>("Lying", {0, 0, 5});
  lying.direction = CapsuleCollider::X;
  auto& pointing = Make<CapsuleCollider>("Pointing", {0, 0, 5});
  // Turned along the ray, this capsule shows its cap and reaches a full unit from its centre,
  // hence an entry at 5 - 1 = 4 where the others have 4.5.
  pointing.direction = CapsuleCollider::Z;
  struct Shape {
    Collider* collider;
    float entry;  // where the straight ray enters it
  } shapes[] = {{&box, 4.5f}, {&sphere, 4.5f}, {&upright, 4.5f}, {&lying, 4.5f}, {&pointing, 4.0f}};
  // Each of these must miss all five shapes. The offsets of 2 clear the longest reach of 1, and
  // the ray crossing at z = 2 passes in front of the nearest surface at z = 4. Starting inside a
  // shape counts as a miss, and so does a zero direction.
  struct Case {
    std::string name;
    Ray ray;
  } misses[] = {
      {"past it", Ray({2, 0, 0}, {0, 0, 1})},
      {"over it", Ray({0, 2, 0}, {0, 0, 1})},
      {"across in front of it", Ray({-5, 0, 2}, {1, 0, 0})},
      {"away from it", Ray({0, 0, 0}, {0, 0, -1})},
      {"from inside it", Ray({0, 0, 5}, {0, 0, 1})},
      {"no direction", Ray({0, 0, 0}, {0, 0, 0})},
  };
  // All the shapes share one place, so they are switched off here and then activated one at a
  // time; otherwise a neighbour could answer for the shape under test.
  for (auto& s : shapes) s.collider->gameObject().SetActive(false);
  RaycastHit hit;
  Ray straight({0, 0, 0}, {0, 0, 1});
  for (const auto& s : shapes) {
    const std::string name = s.collider->name();
    s.collider->gameObject().SetActive(true);
    for (const auto& m : misses) {
      EXPECT_FALSE(Physics::Raycast(m.ray, hit)) << name << ": " << m.name;
      EXPECT_FALSE(Physics::Raycast(m.ray, 100, hit)) << name << ": " << m.name;
      // Asks the collider directly with an infinite limit, so a miss cannot pass as a hit at
      // infinity there either.
      EXPECT_FALSE(s.collider->Raycast(m.ray, std::numeric_limits<float>::infinity(), hit))
          << name << ": " << m.name;
    }
    ASSERT_TRUE(Physics::Raycast(straight, hit)) << name;
    EXPECT_EQ(hit.collider, s.collider) << name;
    EXPECT_NEAR(hit.distance, s.entry, 1e-4) << name;
    EXPECT_FALSE(Physics::Raycast(straight, s.entry - 0.1f, hit)) << name << ": short of it";
    s.collider->gameObject().SetActive(false);
  }
  box.gameObject().SetActive(true);
  EXPECT_TRUE(Physics::Raycast(straight, hit));
  EXPECT_TRUE(box.Raycast(straight, 100, hit));
  box.gameObject().SetActive(false);
  // An inactive object must be missed by the collider's own Raycast too, not just by the search
  // through the world.
  EXPECT_FALSE(box.Raycast(straight, 100, hit));
  EXPECT_FALSE(Physics::Raycast(straight, hit));
  box.gameObject().SetActive(true);
  box.SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(straight, hit));
  EXPECT_FALSE(Physics::Raycast(straight, -1.0f, hit));
  EXPECT_FALSE(Physics::Raycast(straight, NAN, hit));
}

// The contact step keeps each collider's shape; a ray cast after a move or a resize, its own or a
// parent's, meets the collider where it is now.
TEST_F(Raycasts, MeetWhatMovedSinceTheLastContactStep) {
  struct Case {
    const char* name;
    void (*change)(Transform& parent, BoxCollider& box);
    float entry;  // where the straight ray enters the box after the change; NaN: it misses
  } cases[] = {
      {"unchanged", [](Transform&, BoxCollider&) {}, 4.5f},
      {"moved itself",
       [](Transform&, BoxCollider& b) {
         b.transform().localPosition = {0, 0, 7};
       },
       6.5f},
      {"its parent moved",
       [](Transform& p, BoxCollider&) {
         p.localPosition = {0, 0, 2};
       },
       6.5f},
      {"its parent stretched",
       [](Transform& p, BoxCollider&) {
         // The parent's scale acts on the child's offset as well as on its size: the centre goes
         // to 5 * 3 = 15 and the half depth to 0.5 * 3 = 1.5, so the ray enters at 13.5.
         p.localScale = {1, 1, 3};
       },
       13.5f},
      {"its parent turned away",
       [](Transform& p, BoxCollider&) { p.localRotation = Quat::Euler(0, 90, 0); }, NAN},
      {"resized",
       [](Transform&, BoxCollider& b) {
         b.size = {1, 1, 3};
       },
       3.5f},
      {"its centre moved",
       [](Transform&, BoxCollider& b) {
         b.center = {0, 0, 1};
       },
       5.5f},
  };
  const Ray straight({0, 0, 0}, {0, 0, 1});
  for (const Case& c : cases) {
    GameObject* parent = nullptr;
    BoxCollider* box = nullptr;
    w.Build([&] {
      parent = &w.CreateObject("Parent");
      GameObject& go = w.CreateObject("Box", &parent->transform());
      go.transform().localPosition = {0, 0, 5};
      box = &go.AddComponent<BoxCollider>();
    });
    w.Frame();  // a contact step keeps its shape
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(straight, hit)) << c.name;
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4) << c.name;
    // No frame runs between this change and the next cast, so an answer taken from the shape kept
    // by the step would still say 4.5.
    c.change(parent->transform(), *box);
    if (std::isnan(c.entry)) {
      EXPECT_FALSE(Physics::Raycast(straight, hit)) << c.name;
    } else {
      ASSERT_TRUE(Physics::Raycast(straight, hit)) << c.name;
      EXPECT_EQ(hit.collider, box) << c.name;
      EXPECT_NEAR(hit.distance, c.entry, 1e-4) << c.name;
    }
    // The box goes with its parent, and a frame passes before the next case builds its own pair. A
    // box left over at z = 5 would spoil the distances that follow.
    w.Destroy(*parent);
    w.Frame();
  }
}

// Colliders under a chain of parents that mostly slide, and now and then turn, stretch (a sign
// flipped too) or are resized: after every contact step the shape it keeps is the one worked out
// afresh, bit for bit, as rays cast at it from three sides show.
TEST_F(Raycasts, KeptShapesAreTheFreshOnesBitForBitAfterEveryStep) {
  std::mt19937 rng(11);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  struct Rig {
    Transform* root;
    Transform* arm;
    Collider* c;
  };
  std::vector<Rig> rigs;
  w.Build([&] {
    // The rigs stand 100 apart so that a ray of length 20 can meet only its own. Even if two of
    // them slid 0.1 towards each other in all 300 steps, they would close just 60 of that.
    for (int i = 0; i < 3; ++i) {
      GameObject& root = w.CreateObject("Root");
      root.transform().localPosition = {100.0f * static_cast<float>(i), 0, 0};
      GameObject& arm = w.CreateObject("Arm", &root.transform());
      arm.transform().localPosition = {0.5f, 0, 0};
      arm.transform().localRotation = Quat::Euler(0, 30, 10);
      GameObject& part = w.CreateObject("Part", &arm.transform());
      part.transform().localPosition = {0, 0.25f, 0.5f};
      Collider* c = nullptr;
      if (i == 2) {
        c = &part.AddComponent<SphereCollider>();
      } else {
        auto& box = part.AddComponent<BoxCollider>();
        box.size = {0.8f, 1.2f, 0.6f};
        if (i == 1) box.center = {0.1f, -0.2f, 0.3f};
        c = &box;
      }
      rigs.push_back({&root.transform(), &arm.transform(), c});
    }
  });
  auto& sys = *w.GetSystem<PhysicsSystem>();
  const Vec3 sides[] = {{1, 0.3f, 0.2f}, {-0.2f, 1, -0.4f}, {0.1f, -0.3f, -1}};
  for (int step = 0; step < 300; ++step) {
    for (Rig& r : rigs) {
      // One roll picks at most one change per rig: below 0.6 the root slides, then the arm lifts,
      // the arm turns, the root is scaled (mirrored below 0.825), the centre moves, or a box
      // changes height. Above 0.95, and for the sphere from 0.9, nothing changes, so an untouched
      // shape is covered as well.
      const float roll = uniform(0, 1);
      if (roll < 0.6f) {
        r.root->localPosition += Vec3{uniform(-0.1f, 0.1f), 0, uniform(-0.1f, 0.1f)};
      } else if (roll < 0.7f) {
        r.arm->localPosition += Vec3{0, uniform(-0.1f, 0.1f), 0};
      } else if (roll < 0.8f) {
        // Normalised after each product, so that rounding over many turns does not pull the
        // rotation away from unit length.
        r.arm->localRotation =
            (r.arm->localRotation * Quat::Euler(0, uniform(-30, 30), 5)).normalized();
      } else if (roll < 0.85f) {
        r.root->localScale = {uniform(0.5f, 1.5f) * (roll < 0.825f ? -1.0f : 1.0f), 1, 1};
      } else if (roll < 0.9f) {
        r.c->center = {uniform(-0.2f, 0.2f), 0, 0};
      } else if (auto* box = dynamic_cast<BoxCollider*>(r.c); box && roll < 0.95f) {
        box->size.y = uniform(0.5f, 1.5f);
      }
    }
    sys.Step();
    for (const Rig& r : rigs) {
      const Shape fresh = r.c->worldShape();
      for (Vec3 side : sides) {
        // Starts 10 units out from the fresh centre and points back at it. The same Ray object
        // goes to both casts, so any difference in the results comes from the shape.
        const Ray ray(fresh.center + side.normalized() * 10.0f, -side);
        float want = 0;
        Vec3 normal;
        ASSERT_TRUE(RaycastShape(fresh, ray, 20, want, normal)) << step;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(ray, 20, hit)) << step;
        EXPECT_EQ(hit.collider, r.c) << step;
        // Compares bytes rather than values: 0.0 and -0.0 are equal as floats but would fail here,
        // which is what bit for bit asks for.
        EXPECT_EQ(std::memcmp(&hit.distance, &want, sizeof want), 0) << step;
        EXPECT_EQ(std::memcmp(&hit.normal, &normal, sizeof normal), 0) << step;
      }
    }
  }
}

// Touching the screen point of each button's centre picks that button, through either camera.
TEST_F(Raycasts, ScreenPointsOfButtonsPickThoseButtons) {
  CameraView ortho;
  ortho.orthographic = true;
  ortho.orthographicSize = 5;
  ortho.position = {0, 0, -10};
  CameraView persp;
  persp.position = {0, 1, -10};
  persp.rotation = Quat::Euler(5, 0, 0);  // looking slightly down
  persp.fieldOfView = 40;
  struct Button {
    std::string name;
    Vec3 pos;
  } buttons[] = {{"SignIn", {0, 0, 0}},
                 {"Terms", {-6, -3, 0}},
                 {"Privacy", {6, -3, 2}},
                 {"Agree", {2, 3, -1}}};
  for (auto& b : buttons) Make<BoxCollider>(b.name, b.pos).size = {1.5f, 0.6f, 0.2f};
  for (const CameraView* cam : {&ortho, &persp})
    for (auto& b : buttons) {
      // The point goes from world to screen and back out as a ray, so both conversions have to
      // agree. The z that is dropped for the ray is the depth, positive in front of the camera.
      Vec3 s = cam->WorldToScreenPoint(b.pos);
      EXPECT_GT(s.z, 0) << b.name;
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({s.x, s.y}), hit)) << b.name;
      EXPECT_EQ(hit.collider->name(), b.name) << (cam->orthographic ? "ortho " : "persp ");
    }
  // A point between the buttons hits nothing.
  RaycastHit hit;
  // In this 1920 by 1080 view the point lies at about x = -8.0, y = 4.3, above the highest button,
  // whose top is at 3.3.
  EXPECT_FALSE(Physics::Raycast(ortho.ScreenPointToRay({100, 1000}), hit));
}

TEST(CameraView, ProjectionsMatchTheViewAndInvertEachOther) {
  CameraView ortho;
  ortho.orthographic = true;
  ortho.orthographicSize = 5;
  ortho.position = {0, 0, -10};
  ortho.nearClipPlane = 0.5f;
  // Bottom-left pixel origin; the view is 10 high and 10 * 16/9 wide.
  Ray corner = ortho.ScreenPointToRay({1920, 1080});
  EXPECT_NEAR(corner.origin.x, 5.0f * 16 / 9, 1e-4);
  EXPECT_NEAR(corner.origin.y, 5.0f, 1e-5);
  EXPECT_NEAR(corner.origin.z, -9.5f, 1e-5);
  EXPECT_NEAR(corner.direction.z, 1.0f, 1e-6);

  CameraView persp;
  persp.fieldOfView = 60;
  persp.aspect = 2;
  persp.pixelWidth = 800;
  persp.pixelHeight = 400;
  Ray top = persp.ScreenPointToRay({400, 400});
  EXPECT_NEAR(top.direction.y / top.direction.z, std::tan(30 * kDeg2Rad), 1e-5);
  Ray right = persp.ScreenPointToRay({800, 200});
  // The field of view is vertical, so the top edge has a slope of tan 30, about 0.577. An aspect
  // of 2 doubles that to about 1.155 at the right edge.
  EXPECT_NEAR(right.direction.x / right.direction.z, 2 * std::tan(30 * kDeg2Rad), 1e-5);
  EXPECT_NEAR(top.origin.z, 0.3f, 1e-5);  // on the near plane

  persp.position = {1, 2, 3};
  persp.rotation = Quat::Euler(10, 200, 5);
  // The z given to ScreenToWorldPoint is a depth, and it must come back too. One point has a
  // negative pixel x, so positions outside the view have to survive the round trip as well.
  for (const CameraView* cam : {&ortho, &persp})
    for (Vec3 p : {Vec3{10, 20, 5}, Vec3{790, 399, 50}, Vec3{-30, 0, 0.5f}}) {
      Vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-2);
      EXPECT_NEAR(back.y, p.y, 1e-2);
      EXPECT_NEAR(back.z, p.z, 1e-3);
    }
  // Behind the camera the depth is negative.
  EXPECT_LT(persp.WorldToScreenPoint(persp.position - persp.rotation * Vec3::forward()).z, 0);
}

TEST(CameraView, NonsenseSettingsStayFinite) {
  CameraView c;
  c.pixelWidth = 0;
  c.pixelHeight = -5;
  c.fieldOfView = 0;
  c.aspect = NAN;
  Ray r = c.ScreenPointToRay({10, 10});
  // The camera's own position has depth zero, where a perspective projection would divide by zero.
  Vec3 s = c.WorldToScreenPoint(c.position);
  c.orthographic = true;
  c.orthographicSize = 0;
  Vec3 o = c.WorldToScreenPoint({1, 1, 1});
  for (float v : {r.direction.x, r.direction.y, r.direction.z, s.x, s.y, o.x, o.y})
    EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace krl
