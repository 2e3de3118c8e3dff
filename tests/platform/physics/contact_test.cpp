#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/SceneScope.h"

namespace krl {
namespace {

using Log = std::vector<std::string>;

// Writes "self enter other" lines for every contact callback its object receives.
struct Probe : Component {
  Log* log = nullptr;
  std::function<void(Collider&)> onEnter;
  void Note(const std::string& what, const std::string& other) {
    log->push_back(name() + " " + what + " " + other);
  }
  void OnTriggerEnter(Collider& o) override {
    Note("enter", o.name());
    if (onEnter) onEnter(o);
  }
  void OnTriggerStay(Collider& o) override { Note("stay", o.name()); }
  void OnTriggerExit(Collider& o) override { Note("exit", o.name()); }
  void OnCollisionEnter(Collision& c) override {
    Note("hit", c.gameObject->name);
    last = c;
  }
  void OnCollisionExit(Collision& c) override { Note("part", c.gameObject->name); }
  Collision last;
};

class Contacts : public ::testing::Test {
 protected:
  World w;
  Log log;
  PhysicsSystem& physics() { return *w.GetSystem<PhysicsSystem>(); }
  void Step() { physics().Step(); }
  Log Take() {
    Log out;
    out.swap(log);
    return out;
  }

  // An object at `pos` with a probe and a collider of type C.
  template <class C>
  C& Make(const std::string& name, Vec3 pos, bool trigger = false, Transform* parent = nullptr) {
    C* c = nullptr;
    w.Build([&] {
      GameObject& go = w.CreateObject(name, parent);
      go.transform().localPosition = pos;
      go.AddComponent<Probe>().log = &log;
      c = &go.AddComponent<C>();
      c->isTrigger = trigger;
    });
    return *c;
  }
};

TEST_F(Contacts, TriggerPairsEnterStayAndExit) {
  struct Case {
    std::string name;
    bool otherTrigger;
    bool otherBody;
  } cases[] = {
      {"trigger and solid", false, false},
      {"trigger and trigger", true, false},
      {"trigger and solid body", false, true},
  };
  for (const auto& c : cases) {
    World world;
    Log lines;
    GameObject *a = nullptr, *b = nullptr;
    world.Build([&] {
      a = &world.CreateObject("A");
      a->AddComponent<Probe>().log = &lines;
      a->AddComponent<BoxCollider>().isTrigger = true;
      b = &world.CreateObject("B");
      b->transform().localPosition = {5, 0, 0};
      b->AddComponent<Probe>().log = &lines;
      b->AddComponent<SphereCollider>().isTrigger = c.otherTrigger;
      if (c.otherBody) b->AddComponent<Rigidbody>().isKinematic = true;
    });
    auto& sys = *world.GetSystem<PhysicsSystem>();
    sys.Step();
    EXPECT_TRUE(lines.empty()) << c.name;
    b->transform().localPosition = {0.8f, 0, 0};
    sys.Step();
    sys.Step();
    b->transform().localPosition = {5, 0, 0};
    sys.Step();
    sys.Step();
    EXPECT_EQ(lines,
              (Log{"A enter B", "B enter A", "A stay B", "B stay A", "A exit B", "B exit A"}))
        << c.name;
  }
}

// Three zones, each with a ball in it; then one zone's ball leaves as another ball comes in. The
// contacts before and after the changed one stay, and every exit comes before them.
TEST(ContactOrder, OneContactChangingAmongOthersExitsFirstAndTheRestStayInOrder) {
  const Log expected[] = {
      {"Z0 exit B0", "B0 exit Z0", "Z0 enter C", "C enter Z0", "Z1 stay B1", "B1 stay Z1",
       "Z2 stay B2", "B2 stay Z2"},
      {"Z1 exit B1", "B1 exit Z1", "Z0 stay B0", "B0 stay Z0", "Z1 enter C", "C enter Z1",
       "Z2 stay B2", "B2 stay Z2"},
      {"Z2 exit B2", "B2 exit Z2", "Z0 stay B0", "B0 stay Z0", "Z1 stay B1", "B1 stay Z1",
       "Z2 enter C", "C enter Z2"},
  };
  for (int changed = 0; changed < 3; ++changed) {
    World w;
    Log log;
    std::vector<Transform*> balls;
    Transform* comer = nullptr;
    w.Build([&] {
      auto make = [&](const std::string& name, float x, bool box) -> Transform& {
        GameObject& go = w.CreateObject(name);
        go.transform().localPosition = {x, 0, 0};
        go.AddComponent<Probe>().log = &log;
        Collider& c = box ? static_cast<Collider&>(go.AddComponent<BoxCollider>())
                          : go.AddComponent<SphereCollider>();
        c.isTrigger = true;
        return go.transform();
      };
      for (int k = 0; k < 3; ++k) {
        make("Z" + std::to_string(k), 10.0f * static_cast<float>(k), true);
        balls.push_back(&make("B" + std::to_string(k), 10.0f * static_cast<float>(k), false));
      }
      comer = &make("C", 50, false);
    });
    auto& sys = *w.GetSystem<PhysicsSystem>();
    sys.Step();
    sys.Step();
    log.clear();
    balls[changed]->localPosition = {50, 10, 0};
    comer->localPosition = {10.0f * static_cast<float>(changed), 0, 0};
    sys.Step();
    EXPECT_EQ(log, expected[changed]) << "zone " << changed;
  }
}

TEST_F(Contacts, StaysReachAHandlerAddedDuringAContactThoughNothingMoves) {
  GameObject *a = nullptr, *b = nullptr;
  w.Build([&] {
    a = &w.CreateObject("A");
    a->AddComponent<BoxCollider>().isTrigger = true;
    b = &w.CreateObject("B");
    b->AddComponent<SphereCollider>();
  });
  Step();
  Step();  // the same contact, nobody to tell
  w.Build([&] { b->AddComponent<Probe>().log = &log; });
  Step();
  EXPECT_EQ(Take(), (Log{"B stay A"}));
  Step();
  Step();
  EXPECT_EQ(Take(), (Log{"B stay A", "B stay A"}));
}

TEST_F(Contacts, SolidPairsCollideOnlyWithABody) {
  auto& a = Make<BoxCollider>("A", {});
  auto& b = Make<BoxCollider>("B", {0.9f, 0, 0});
  Step();
  EXPECT_TRUE(Take().empty());  // two static colliders never touch
  auto& body = b.gameObject().AddComponent<Rigidbody>();
  body.isKinematic = true;
  Step();
  EXPECT_EQ(Take(), (Log{"A hit B", "B hit A"}));
  Probe* pa = a.gameObject().GetComponent<Probe>();
  EXPECT_EQ(pa->last.collider, &b);
  EXPECT_EQ(pa->last.transform, &b.transform());
  EXPECT_EQ(pa->last.rigidbody, &body);
  EXPECT_EQ(b.gameObject().GetComponent<Probe>()->last.rigidbody, nullptr);
  Step();
  EXPECT_TRUE(Take().empty());  // no stay callback for collisions
  b.isTrigger = true;           // the contact changes kind: the old one ends first
  Step();
  EXPECT_EQ(Take(), (Log{"A part B", "B part A", "A enter B", "B enter A"}));
  b.isTrigger = false;
  b.transform().localPosition = {3, 0, 0};
  Step();
  EXPECT_EQ(Take(), (Log{"A exit B", "B exit A"}));
}

// Steps that find no flag written skip reading them: a body made non-kinematic while it rests
// in a wall is pushed out at the next step all the same.
TEST_F(Contacts, AKinematicFlagWrittenBetweenStepsIsSeen) {
  Make<BoxCollider>("Wall", {});
  auto& robot = Make<BoxCollider>("Robot", {0.5f, 0, 0});
  Rigidbody* body = nullptr;
  w.Build([&] { body = &robot.gameObject().AddComponent<Rigidbody>(); });
  body->isKinematic = true;
  Step();
  Step();
  EXPECT_EQ(robot.transform().position().x, 0.5f);  // kinematic: left where it is
  body->isKinematic = false;
  Step();
  EXPECT_NEAR(robot.transform().position().x, 1.0f, 1e-5f);
}

TEST_F(Contacts, SwitchedOnInsideEntersAtTheNextStep) {
  auto& zone = Make<BoxCollider>("Zone", {}, true);
  auto& probe = Make<SphereCollider>("Probe", {0.2f, 0, 0});
  probe.gameObject().SetActive(false);
  Step();
  EXPECT_TRUE(Take().empty());
  probe.gameObject().SetActive(true);
  EXPECT_TRUE(Take().empty());  // nothing until the step
  Step();
  EXPECT_EQ(Take(), (Log{"Zone enter Probe", "Probe enter Zone"}));
  zone.SetEnabled(false);
  zone.SetEnabled(true);  // off and on between steps: a new contact
  Step();
  EXPECT_EQ(Take(), (Log{"Zone enter Probe", "Probe enter Zone"}));
}

TEST_F(Contacts, LeavingByDeactivationDisablingOrDestructionGivesNoExit) {
  struct Case {
    std::string name;
    std::function<void(World&, Collider&)> leave;
    bool canReturn;
  } cases[] = {
      {"object deactivated", [](World&, Collider& c) { c.gameObject().SetActive(false); }, true},
      {"parent deactivated",
       [](World&, Collider& c) { c.transform().parent()->gameObject().SetActive(false); }, true},
      {"collider disabled", [](World&, Collider& c) { c.SetEnabled(false); }, true},
      {"object destroyed",
       [](World& w, Collider& c) {
         w.Destroy(c.gameObject());
         w.Frame();  // destruction lands at the end of the frame, fixed steps before it
       },
       false},
  };
  for (const auto& c : cases) {
    World world;
    Log lines;
    GameObject *zone = nullptr, *holder = nullptr;
    SphereCollider* probe = nullptr;
    world.Build([&] {
      zone = &world.CreateObject("Zone");
      zone->AddComponent<Probe>().log = &lines;
      zone->AddComponent<BoxCollider>().isTrigger = true;
      holder = &world.CreateObject("Holder");
      GameObject& p = world.CreateObject("Probe", &holder->transform());
      p.AddComponent<Probe>().log = &lines;
      probe = &p.AddComponent<SphereCollider>();
    });
    auto& sys = *world.GetSystem<PhysicsSystem>();
    sys.Step();
    ASSERT_EQ(lines.size(), 2u) << c.name;
    lines.clear();
    Ref<SphereCollider> ref(probe);
    c.leave(world, *probe);
    lines.clear();  // the frame above, if any, saw the last stays
    sys.Step();
    sys.Step();
    EXPECT_TRUE(lines.empty()) << c.name;
    EXPECT_EQ(sys.contactCount(), 0u) << c.name;
    if (!c.canReturn) {
      EXPECT_FALSE(ref) << c.name;
      continue;
    }
    holder->SetActive(true);
    probe->gameObject().SetActive(true);
    probe->SetEnabled(true);
    sys.Step();
    EXPECT_EQ(lines, (Log{"Zone enter Probe", "Probe enter Zone"})) << c.name;
  }
}

TEST_F(Contacts, IgnoredPairsDropSilentlyAndReturnWhenLifted) {
  auto& zone = Make<BoxCollider>("Zone", {}, true);
  auto& probe = Make<SphereCollider>("Probe", {});
  auto& other = Make<SphereCollider>("Other", {0, 0.3f, 0});
  Physics::IgnoreCollision(zone, other);
  Step();
  EXPECT_EQ(Take(), (Log{"Zone enter Probe", "Probe enter Zone"}));
  Physics::IgnoreCollision(zone, probe);
  EXPECT_TRUE(Physics::GetIgnoreCollision(probe, zone));
  Step();
  EXPECT_TRUE(Take().empty());  // no exit, no stay
  // The ignore outlives switching a collider off and on.
  probe.gameObject().SetActive(false);
  probe.gameObject().SetActive(true);
  Step();
  EXPECT_TRUE(Take().empty());
  Physics::IgnoreCollision(zone, probe, false);
  Step();
  EXPECT_EQ(Take(), (Log{"Zone enter Probe", "Probe enter Zone"}));
  EXPECT_TRUE(Physics::GetIgnoreCollision(zone, other));
}

TEST_F(Contacts, PartsOfOneBodyNeverTouchAndCallbacksStayOnTheirObject) {
  // Two robots: a body box with a rigidbody, a hit box in front and a fist behind as children.
  auto robot = [&](const std::string& n, float x) {
    auto& body = Make<BoxCollider>(n, {x, 0, 0});
    body.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    Make<BoxCollider>(n + "Hit", {0, 0, 2}, true, &body.transform());
    Make<SphereCollider>(n + "Fist", {0, 0, -2}, true, &body.transform()).radius = 0.2f;
    return &body;
  };
  BoxCollider* a = robot("A", 0);
  a->gameObject().AddComponent<SphereCollider>().radius = 2.2f;  // over all of A's own parts
  robot("B", 3);
  // Two colliders on one object without a body are one thing too.
  auto& lone = Make<BoxCollider>("Lone", {10, 0, 0}, true);
  lone.gameObject().AddComponent<SphereCollider>();
  Step();
  EXPECT_TRUE(Take().empty());
  // A's fist reaches into B's hit box only; B's robot object hears nothing of it.
  a->transform().Find("AFist")->localPosition = {3, 0, 2};
  Step();
  EXPECT_EQ(Take(), (Log{"AFist enter BHit", "BHit enter AFist"}));
}

TEST_F(Contacts, CallbacksMaySwitchOffOrDestroyWhatTheyTouch) {
  auto& zone = Make<BoxCollider>("Zone", {}, true);
  auto& first = Make<SphereCollider>("First", {});
  auto& second = Make<SphereCollider>("Second", {0.1f, 0, 0});
  zone.gameObject().GetComponent<Probe>()->onEnter = [&](Collider& o) {
    if (&o == &first) second.gameObject().SetActive(false);
  };
  Step();
  // (Zone, Second) was found too, but Second left before its turn.
  EXPECT_EQ(Take(), (Log{"Zone enter First", "First enter Zone"}));

  // Unloading the scene from a callback destroys every object at once, the caller's included.
  test::SceneScope scenes;
  scenes.Add("PhysicsTestEmpty", [](World&) {});
  second.gameObject().SetActive(true);
  Ref<Collider> z(&zone);
  struct Unloader : Component {
    void OnTriggerEnter(Collider&) override { world().LoadSceneNow("PhysicsTestEmpty"); }
  };
  second.gameObject().AddComponent<Unloader>();
  Step();
  EXPECT_FALSE(z);
  EXPECT_TRUE(physics().colliders().empty());
  Step();
}

TEST_F(Contacts, NonKinematicBodiesArePushedOutInTheGroundPlane) {
  struct Case {
    std::string name;
    bool kinematic;
    bool otherBody;  // the wall is a second non-kinematic body
    float y;
    Vec3 expected;  // the body's position after one step
    Vec3 wallExpected;
  } cases[] = {
      {"into a static wall", false, false, 0.2f, {0.5f, 0.2f, 0.1f}, {2, 0, 0}},
      {"kinematic stays", true, false, 0.2f, {0.9f, 0.2f, 0.1f}, {2, 0, 0}},
      {"two bodies share the move", false, true, 0.2f, {0.7f, 0.2f, 0.1f}, {2.2f, 0, 0}},
      {"resting on it is left alone", false, false, 2.45f, {0.9f, 2.45f, 0.1f}, {2, 0, 0}},
  };
  for (const auto& c : cases) {
    World world;
    Log lines;
    GameObject *robot = nullptr, *wall = nullptr;
    world.Build([&] {
      wall = &world.CreateObject("Wall");
      wall->transform().localPosition = {2, 0, 0};
      wall->AddComponent<BoxCollider>().size = {2, 4, 4};  // x from 1 to 3, top at y 2
      wall->AddComponent<Probe>().log = &lines;
      if (c.otherBody) wall->AddComponent<Rigidbody>();
      // The body's collider sits on a child: the rigidbody's object is what moves.
      robot = &world.CreateObject("Robot");
      robot->AddComponent<Rigidbody>().isKinematic = c.kinematic;
      robot->transform().localPosition = {0.9f, c.y, 0.1f};
      GameObject& box = world.CreateObject("Body", &robot->transform());
      box.AddComponent<BoxCollider>();
      box.AddComponent<Probe>().log = &lines;
      // A trigger wider than the body, deep in the wall: it pushes nothing.
      auto& sensor = world.CreateObject("Sensor", &robot->transform()).AddComponent<BoxCollider>();
      sensor.isTrigger = true;
      sensor.size = {1.6f, 1.6f, 1.6f};
    });
    auto& sys = *world.GetSystem<PhysicsSystem>();
    sys.Step();
    Vec3 p = robot->transform().position(), q = wall->transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-5) << c.name;
    EXPECT_EQ(p.y, c.expected.y) << c.name;
    EXPECT_NEAR(p.z, c.expected.z, 1e-5) << c.name;
    EXPECT_NEAR(q.x, c.wallExpected.x, 1e-5) << c.name;
    EXPECT_EQ(lines, (Log{"Wall hit Body", "Body hit Wall", "Wall enter Sensor"})) << c.name;
    lines.clear();
    // Pushed out to the surface, the contact holds while nothing moves.
    sys.Step();
    sys.Step();
    EXPECT_EQ(lines, (Log{"Wall stay Sensor", "Wall stay Sensor"})) << c.name;
    lines.clear();
    robot->transform().localPosition.SetX(robot->transform().localPosition.x - 1.5f);
    sys.Step();
    EXPECT_EQ(lines, (Log{"Wall part Body", "Body part Wall", "Wall exit Sensor"})) << c.name;
  }
}

TEST_F(Contacts, CollidersAreSizedByTheWorldScale) {
  struct Case {
    std::string name;
    Vec3 parentScale;
    Vec3 childScale;
    std::function<Collider&(GameObject&)> add;
    Vec3 size;  // of the world bounds
  } cases[] = {
      {"box",
       {2, 2, 2},
       {1, 0.5f, 1},
       [](GameObject& g) -> Collider& { return g.AddComponent<BoxCollider>(); },
       {2, 1, 2}},
      {"box, negative scale",
       {-2, 1, 1},
       {1, 1, 1},
       [](GameObject& g) -> Collider& {
         auto& b = g.AddComponent<BoxCollider>();
         b.size = {1, 2, 3};
         return b;
       },
       {2, 2, 3}},
      {"sphere takes the largest factor",
       {1, 3, 1},
       {1, 1, 0.5f},
       [](GameObject& g) -> Collider& { return g.AddComponent<SphereCollider>(); },
       {3, 3, 3}},
      {"capsule along y",
       {2, 2, 2},
       {1, 1, 1},
       [](GameObject& g) -> Collider& { return g.AddComponent<CapsuleCollider>(); },
       {2, 4, 2}},
      {"capsule along x, squashed",
       {1, 1, 1},
       {3, 0.5f, 0.25f},
       [](GameObject& g) -> Collider& {
         auto& c = g.AddComponent<CapsuleCollider>();
         c.direction = CapsuleCollider::X;
         return c;
       },
       {6, 0.5f, 0.5f}},
      {"capsule shorter than its caps",
       {1, 1, 1},
       {1, 0.2f, 1},
       [](GameObject& g) -> Collider& { return g.AddComponent<CapsuleCollider>(); },
       {1, 1, 1}},
  };
  for (const auto& c : cases) {
    World world;
    Collider* col = nullptr;
    world.Build([&] {
      GameObject& p = world.CreateObject("P");
      p.transform().localScale = c.parentScale;
      p.transform().localPosition = {1, 2, 3};
      GameObject& ch = world.CreateObject("C", &p.transform());
      ch.transform().localScale = c.childScale;
      col = &c.add(ch);
      col->center = {0, 0.5f, 0};
    });
    Bounds b = col->bounds();
    EXPECT_NEAR(b.size().x, c.size.x, 1e-5) << c.name;
    EXPECT_NEAR(b.size().y, c.size.y, 1e-5) << c.name;
    EXPECT_NEAR(b.size().z, c.size.z, 1e-5) << c.name;
    Vec3 expectedCentre = col->transform().TransformPoint(col->center);
    EXPECT_NEAR(b.center().y, expectedCentre.y, 1e-5) << c.name;
  }
  // A scaled trigger reaches what the unscaled one would not.
  auto& zone = Make<BoxCollider>("Zone", {}, true);
  Make<SphereCollider>("Ball", {1.2f, 0, 0}).radius = 0.1f;
  Step();
  EXPECT_TRUE(Take().empty());
  zone.transform().localScale = {2.5f, 1, 1};
  Step();
  EXPECT_EQ(Take(), (Log{"Zone enter Ball", "Ball enter Zone"}));
}

TEST_F(Contacts, TheFrameLoopRunsContactsAfterFixedUpdate) {
  struct Mover : Component {
    Log* log = nullptr;
    void FixedUpdate() override {
      log->push_back("fixed");
      transform().localPosition.SetX(transform().localPosition.x - 0.25f);
    }
  };
  Make<BoxCollider>("Zone", {}, true);
  auto& ball = Make<SphereCollider>("Ball", {1.45f, 0, 0});
  ball.radius = 0.25f;
  ball.gameObject().AddComponent<Mover>().log = &log;
  w.SetTimeScale(0);
  w.RunFrames(5);
  EXPECT_TRUE(Take().empty());  // no fixed steps, no contacts
  w.SetTimeScale(1);
  w.Frame();  // one step of 0.02 s: at 1.2 the ball is still clear
  w.Frame();  // two steps: at 0.95 clear, at 0.7 inside, found in that same step
  EXPECT_EQ(Take(), (Log{"fixed", "fixed", "fixed", "Zone enter Ball", "Ball enter Zone"}));
}

// What a step must find, worked out afresh for one pair from the colliders as they stand: -1 when
// the two orders of the narrow test disagree (a pair on the very edge, which the test skips).
int FreshContact(PhysicsSystem& sys, const Collider& a, const Collider& b) {
  if (&a.gameObject() == &b.gameObject()) return 0;
  Rigidbody* ra = a.attachedRigidbody();
  Rigidbody* rb = b.attachedRigidbody();
  if (ra && ra == rb) return 0;
  const bool trigger = a.isTrigger || b.isTrigger;
  if (!trigger && !ra && !rb) return 0;
  if (sys.GetIgnoreCollision(a, b)) return 0;
  const Shape sa = a.worldShape(), sb = b.worldShape();
  if (!sa.bounds().Intersects(sb.bounds(), sys.contactOffset)) return 0;
  const float margin = trigger ? 0.0f : sys.contactOffset;
  const bool ab = ShapesOverlap(sa, sb, margin), ba = ShapesOverlap(sb, sa, margin);
  return ab != ba ? -1 : ab ? 1 : 0;
}

// Robots (a body under a rigidbody, a turning hit box and a fist on an arm) wander among walls,
// posts and a floor; some stand still for a while. Sizes, trigger flags, ignores and switches
// change now and then. After every step the contacts must be exactly those of a fresh test. Four
// robots make a world of a few dozen colliders, twenty a crowd of more than 64.
class ContactCache : public ::testing::TestWithParam<int> {};

TEST_P(ContactCache, EveryStepFindsWhatAFreshTestOfEachPairFinds) {
  const int robotCount = GetParam();
  std::mt19937 rng(5);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  auto chance = [&](float p) { return uniform(0, 1) < p; };
  World w;
  std::vector<GameObject*> robots;
  std::vector<Collider*> all;
  w.Build([&] {
    auto& floor = w.CreateObject("Floor").AddComponent<BoxCollider>();
    floor.isTrigger = true;
    floor.size = {10, 0.1f, 10};
    all.push_back(&floor);
    for (int i = 0; i < 4; ++i) {
      GameObject& wall = w.CreateObject("Wall");
      wall.transform().localPosition = {i < 2 ? (i ? 5.0f : -5.0f) : 0.0f, 1,
                                        i >= 2 ? (i == 3 ? 5.0f : -5.0f) : 0.0f};
      wall.transform().localRotation = Quat::Euler(0, i * 90.0f + (i == 3 ? 10.0f : 0.0f), 0);
      auto& box = wall.AddComponent<BoxCollider>();
      box.size = {0.4f, 2, 10};
      all.push_back(&box);
    }
    for (int i = 0; i < 3; ++i) {
      GameObject& post = w.CreateObject("Post");
      post.transform().localPosition = {uniform(-4, 4), 0.5f, uniform(-4, 4)};
      if (i == 2) {
        all.push_back(&post.AddComponent<CapsuleCollider>());
      } else {
        auto& s = post.AddComponent<SphereCollider>();
        s.isTrigger = i == 1;
        all.push_back(&s);
      }
    }
    for (int r = 0; r < robotCount; ++r) {
      GameObject& robot = w.CreateObject("Robot");
      robot.transform().localPosition = {uniform(-3, 3), 0.6f, uniform(-3, 3)};
      robot.AddComponent<Rigidbody>().isKinematic = r % 2 == 1;
      GameObject& body = w.CreateObject("Body", &robot.transform());
      auto& box = body.AddComponent<BoxCollider>();
      box.size = {0.8f, 1.2f, 0.6f};
      GameObject& hit = w.CreateObject("Hit", &robot.transform());
      hit.transform().localPosition = {0, 0.3f, 0.4f};
      auto& hitBox = hit.AddComponent<BoxCollider>();
      hitBox.isTrigger = true;
      hitBox.size = {0.5f, 0.5f, 0.5f};
      GameObject& arm = w.CreateObject("Arm", &robot.transform());
      arm.transform().localPosition = {0.4f, 0.4f, 0};
      GameObject& fist = w.CreateObject("Fist", &arm.transform());
      fist.transform().localPosition = {0, 0, 0.5f};
      auto& ball = fist.AddComponent<SphereCollider>();
      ball.isTrigger = true;
      ball.radius = 0.15f;
      all.insert(all.end(), {&box, &hitBox, &ball});
      robots.push_back(&robot);
    }
  });
  auto& sys = *w.GetSystem<PhysicsSystem>();
  int checked = 0, touching = 0;
  for (int step = 0; step < 400; ++step) {
    for (GameObject* robot : robots) {
      if (!chance(0.5f)) continue;  // stands still this step
      Transform& t = robot->transform();
      t.localPosition += Vec3{uniform(-0.15f, 0.15f), 0, uniform(-0.15f, 0.15f)};
      t.localRotation = (t.localRotation * Quat::Euler(0, uniform(-20, 20), 0)).normalized();
      if (chance(0.3f))
        t.Find("Arm")->localRotation = Quat::Euler(uniform(-60, 60), uniform(-90, 90), 0);
      if (chance(0.1f)) t.Find("Arm")->localScale = Vec3::one() * uniform(0.5f, 1.5f);
    }
    Collider& some = *all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)];
    if (chance(0.05f)) some.SetEnabled(false);
    for (Collider* c : all)
      if (!c->enabled() && chance(0.2f)) c->SetEnabled(true);  // back after a few steps
    if (chance(0.03f)) some.isTrigger = !some.isTrigger;
    if (chance(0.05f)) some.center = {uniform(-0.2f, 0.2f), 0, 0};
    if (auto* box = dynamic_cast<BoxCollider*>(&some); box && chance(0.05f))
      box->size.x = uniform(0.2f, 1.5f);
    if (auto* ball = dynamic_cast<SphereCollider*>(&some); ball && chance(0.05f))
      ball->radius = uniform(0.1f, 0.8f);
    if (chance(0.05f))
      Physics::IgnoreCollision(*all[1 + step % 7], *all[8 + step % 12], step % 3 != 0);
    if (chance(0.01f)) sys.contactOffset = uniform(0, 0.05f);
    sys.Step();
    const auto& live = sys.colliders();
    for (size_t i = 0; i < live.size(); ++i)
      for (size_t j = i + 1; j < live.size(); ++j) {
        const int want = FreshContact(sys, *live[i], *live[j]);
        if (want < 0) continue;
        ++checked;
        touching += want;
        ASSERT_EQ(sys.InContact(*live[i], *live[j]), want == 1)
            << "step " << step << ": " << live[i]->name() << " and " << live[j]->name();
      }
  }
  EXPECT_GT(checked, 70000);
  EXPECT_GT(touching, 4000);  // the walk makes plenty of contacts, not just a few
}

INSTANTIATE_TEST_SUITE_P(Crowds, ContactCache, ::testing::Values(4, 20));

TEST(PushOut, APushIntoAnotherWallIsTakenUpAtTheNextStep) {
  // Between two walls too close together: pushed out of the left one, the body lands in the
  // right one, which it did not touch before. The next step leaves it on the left wall's face
  // and pushes it out of the right one (back into the left one, for the step after).
  World world;
  GameObject* body = nullptr;
  world.Build([&] {
    GameObject& left = world.CreateObject("Left");
    left.transform().localPosition = {-1.75f, 0, 0};
    left.AddComponent<BoxCollider>().size = {2.5f, 2, 4};  // x from -3 to -0.5
    GameObject& right = world.CreateObject("Right");
    right.transform().localPosition = {1.7f, 0, 0};
    right.AddComponent<BoxCollider>().size = {2.6f, 2, 4};  // x from 0.4 to 3
    body = &world.CreateObject("Body");
    body->transform().localPosition = {-0.2f, 0, 0};  // x from -0.7 to 0.3
    body->AddComponent<Rigidbody>();
    body->AddComponent<BoxCollider>();
  });
  auto& sys = *world.GetSystem<PhysicsSystem>();
  sys.Step();
  EXPECT_NEAR(body->transform().position().x, 0.0f, 1e-5);  // out of the left wall
  sys.Step();
  EXPECT_NEAR(body->transform().position().x, -0.1f, 1e-5);  // out of the right one
}

TEST(PushOut, ABodyPushedAgainstASlantedWallKeepsItsContact) {
  // Rounding leaves a pushed body a hair off or into the surface; the contact must hold anyway.
  for (int k = 0; k < 20; ++k) {
    World world;
    Log lines;
    GameObject* robot = nullptr;
    BoxCollider* box = nullptr;
    CapsuleCollider* body = nullptr;
    world.Build([&] {
      GameObject& wall = world.CreateObject("Wall");
      wall.transform().localPosition = {3.1f, 0, 0.7f};
      wall.transform().localRotation = Quat::Euler(0, 17.0f + 3.3f * k, 0);
      box = &wall.AddComponent<BoxCollider>();
      box->size = {2, 4, 6};
      robot = &world.CreateObject("Robot");
      robot->transform().localPosition = {1.75f + 0.013f * k, 0.2f, 0.31f};
      robot->transform().localRotation = Quat::Euler(0, 7.0f * k, 0);
      robot->AddComponent<Rigidbody>();
      body = &robot->AddComponent<CapsuleCollider>();
      body->radius = 0.4f + 0.01f * k;
      robot->AddComponent<Probe>().log = &lines;
    });
    auto& sys = *world.GetSystem<PhysicsSystem>();
    for (int i = 0; i < 5; ++i) sys.Step();
    EXPECT_EQ(lines, (Log{"Robot hit Wall"})) << k;
    EXPECT_FALSE(ShapesOverlap(body->worldShape(), box->worldShape(), -1e-3f)) << k;
    EXPECT_EQ(robot->transform().position().y, 0.2f);
  }
}

}  // namespace
}  // namespace krl

namespace krl {
namespace {

// Pairs that can never touch are not kept at all, and the contacts are what each pair's kind
// says. Two overlapping colliders, each case a world of its own; "then" moves the second
// collider out from under the first's body (a change of the world's structure).
TEST(PairKinds, OnlyPairsThatCanTouchGiveContacts) {
  enum Layout { SameObject, SameBody, TwoObjects };
  struct Case {
    std::string name;
    Layout layout;
    bool firstTrigger, secondTrigger;
    bool firstBody;  // a rigidbody on the first collider's object
    Log contacts;    // the enters of the first step
    Log afterSplit;  // the enters once the second stands alone (SameBody only)
  } cases[] = {
      {"same object", SameObject, false, false, true, {}, {}},
      {"same object, triggers", SameObject, true, true, false, {}, {}},
      {"same body", SameBody, true, false, true, {}, {"A enter B", "B enter A"}},
      {"trigger and trigger", TwoObjects, true, true, false, {"A enter B", "B enter A"}, {}},
      {"body and static", TwoObjects, false, false, true, {"A hit B", "B hit A"}, {}},
      {"static and static", TwoObjects, false, false, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Log log;
    Collider* first = nullptr;
    Collider* second = nullptr;
    w.Build([&] {
      GameObject& a = w.CreateObject("A");
      a.AddComponent<Probe>().log = &log;
      if (c.firstBody) a.AddComponent<Rigidbody>().isKinematic = true;
      first = &a.AddComponent<BoxCollider>();
      GameObject* b = &a;
      if (c.layout != SameObject) {
        b = &w.CreateObject("B", c.layout == SameBody ? &a.transform() : nullptr);
        b->transform().localPosition = {0.3f, 0, 0};
        b->AddComponent<Probe>().log = &log;
      }
      second = &b->AddComponent<SphereCollider>();
    });
    first->isTrigger = c.firstTrigger;
    second->isTrigger = c.secondTrigger;
    auto& sys = *w.GetSystem<PhysicsSystem>();
    sys.Step();
    EXPECT_EQ(log, c.contacts);
    EXPECT_EQ(sys.contactCount(), c.contacts.size() / 2);
    EXPECT_EQ(sys.InContact(*first, *second), !c.contacts.empty());
    if (c.layout != SameBody) continue;
    log.clear();
    second->transform().SetParent(nullptr);
    sys.Step();
    EXPECT_EQ(log, c.afterSplit);
    EXPECT_TRUE(sys.InContact(*first, *second));
  }
}

// The costly work of a step goes only to what moved: a step where no transform and no size
// changed looks at no shape and tests no pair again, and one where a fist moves looks at the
// fist's shape alone.
TEST(ContactWork, StepsDoWorkOnlyForWhatMoved) {
  World w;
  Transform* fist = nullptr;
  w.Build([&] {
    GameObject& robot = w.CreateObject("Robot");
    robot.AddComponent<Rigidbody>().isKinematic = true;
    robot.AddComponent<BoxCollider>();
    GameObject& arm = w.CreateObject("Arm", &robot.transform());
    GameObject& f = w.CreateObject("Fist", &arm.transform());
    f.transform().localPosition = {0, 0, 0.8f};
    f.AddComponent<SphereCollider>().isTrigger = true;
    fist = &f.transform();
    for (int i = 0; i < 3; ++i) {
      GameObject& post = w.CreateObject("Post");
      post.transform().localPosition = {0.4f * static_cast<float>(i), 0, 1.2f};
      post.AddComponent<BoxCollider>();
    }
  });
  auto& sys = *w.GetSystem<PhysicsSystem>();
  sys.Step();
  sys.Step();
  const PhysicsSystem::Work settled = sys.work();
  EXPECT_GT(settled.overlapTests, 0u);
  for (int i = 0; i < 3; ++i) sys.Step();
  EXPECT_EQ(sys.work().shapeRefreshes, settled.shapeRefreshes);
  EXPECT_EQ(sys.work().overlapTests, settled.overlapTests);
  EXPECT_EQ(sys.work().pushTests, settled.pushTests);
  // The same pose written again is no move.
  fist->localPosition = Vec3{0, 0, 0.8f};
  sys.Step();
  EXPECT_EQ(sys.work().shapeRefreshes, settled.shapeRefreshes);
  fist->localPosition = {0, 0, 0.9f};
  sys.Step();
  EXPECT_EQ(sys.work().shapeRefreshes, settled.shapeRefreshes + 1);
  EXPECT_GT(sys.work().overlapTests, settled.overlapTests);
  // The fist's pairs with the posts only: the robot's own box is of its body.
  EXPECT_LE(sys.work().overlapTests, settled.overlapTests + 3);
}

// Every way of writing a collider's numbers is seen by the next step, which looks at the written
// colliders' shapes again, and at no other's; the same numbers written again are no change.
TEST(ContactWork, EveryWriteToAColliderNumberIsSeen) {
  struct Case {
    std::string name;
    std::function<void(BoxCollider&, SphereCollider&, CapsuleCollider&)> write;
    uint64_t refreshes;
  } cases[] = {
      {"centre",
       [](auto& b, auto&, auto&) {
         b.center = {0, 1, 0};
       },
       1},
      {"one coordinate of a centre", [](auto&, auto& s, auto&) { s.center.y = 1; }, 1},
      {"a centre moved by +=",
       [](auto&, auto&, auto& c) {
         c.center += {1, 0, 0};
       },
       1},
      {"size",
       [](auto& b, auto&, auto&) {
         b.size = {2, 2, 2};
       },
       1},
      {"one coordinate of a size", [](auto& b, auto&, auto&) { b.size.z = 3; }, 1},
      {"a size scaled by *=", [](auto& b, auto&, auto&) { b.size *= 2; }, 1},
      {"radius", [](auto&, auto& s, auto&) { s.radius = 1; }, 1},
      {"radius by +=", [](auto&, auto& s, auto&) { s.radius += 0.5f; }, 1},
      {"capsule radius", [](auto&, auto&, auto& c) { c.radius = 0.1f; }, 1},
      {"height", [](auto&, auto&, auto& c) { c.height = 4; }, 1},
      {"direction", [](auto&, auto&, auto& c) { c.direction = CapsuleCollider::Z; }, 1},
      {"two colliders",
       [](auto& b, auto& s, auto&) {
         b.size.x = 2;
         s.radius = 2;
       },
       2},
      {"the same numbers again",
       [](auto& b, auto& s, auto& c) {
         b.size = Vec3::one();
         s.radius = 0.5f;
         c.direction = CapsuleCollider::Y;
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    BoxCollider* box = nullptr;
    SphereCollider* ball = nullptr;
    CapsuleCollider* rod = nullptr;
    w.Build([&] {
      box = &w.CreateObject("Box").AddComponent<BoxCollider>();
      GameObject& b = w.CreateObject("Ball");
      b.transform().localPosition = {3, 0, 0};
      ball = &b.AddComponent<SphereCollider>();
      GameObject& r = w.CreateObject("Rod");
      r.transform().localPosition = {-3, 0, 0};
      rod = &r.AddComponent<CapsuleCollider>();
    });
    auto& sys = *w.GetSystem<PhysicsSystem>();
    sys.Step();
    const uint64_t before = sys.work().shapeRefreshes;
    c.write(*box, *ball, *rod);
    sys.Step();
    EXPECT_EQ(sys.work().shapeRefreshes, before + c.refreshes);
    sys.Step();
    EXPECT_EQ(sys.work().shapeRefreshes, before + c.refreshes);
  }
}

}  // namespace
}  // namespace krl
