// The button table the panels share, on a toy panel: a button acts once per press and is let go
// by a touch that ends over it; two rows of one button act in turn, never both in one press; a
// touch over nothing, or a panel without a camera, is told apart from one over a button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/PanelButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace krl {
namespace {

struct ToyPanel {
  Ref<Camera> Cam;
  Ref<BoxCollider> A, B;
  bool ATouched = false, BTouched = false;
  bool second = false;  // the state in which A's second row acts
  std::string log;
};

constexpr PanelButton<ToyPanel> kButtons[] = {
    {&ToyPanel::A, &ToyPanel::ATouched, [](const ToyPanel& p) { return !p.second; },
     [](ToyPanel& p) {
       p.log += "a1 ";
       p.second = true;  // opens the next row's gate within the same press
     }},
    {&ToyPanel::A, &ToyPanel::ATouched, [](const ToyPanel& p) { return p.second; },
     [](ToyPanel& p) {
       p.log += "a2 ";
       p.second = false;
     },
     [](ToyPanel& p) { p.log += "up "; }},
    {&ToyPanel::B, &ToyPanel::BTouched, nullptr, [](ToyPanel& p) { p.log += "b "; }},
};

// A camera 10 units in front of the plane z = 0 seeing 10 units of it on the 1080 pixels of the
// default screen: 108 pixels a unit, the origin at the centre.
constexpr Vec3 kAt{-2.0f, 0.0f, 0.0f}, kBt{2.0f, 0.0f, 0.0f}, kEmpty{0.0f, 3.0f, 0.0f};

Touch At(Vec3 world, TouchPhase phase) {
  Touch t;
  t.fingerId = 0;
  t.position = {960.0f + world.x * 108.0f, 540.0f + world.y * 108.0f};
  t.phase = phase;
  return t;
}

TEST(PanelButtons, PressLatchReleaseAndTwoRowsOfOneButton) {
  World w;
  ToyPanel p;
  w.Build([&] {
    GameObject& cam = w.CreateObject("Cam");
    cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera& c = cam.AddComponent<Camera>();
    c.fieldOfView = 2.0f * std::atan(0.5f) * kRad2Deg;
    p.Cam = &c;
    for (auto [field, at] : {std::pair{&ToyPanel::A, kAt}, std::pair{&ToyPanel::B, kBt}}) {
      GameObject& go = w.CreateObject("Button");
      go.transform().SetPosition(at);
      BoxCollider& b = go.AddComponent<BoxCollider>();
      b.size = {0.5f, 0.5f, 0.1f};
      p.*field = &b;
    }
  });

  EXPECT_TRUE(PressPanelButton(p, At(kAt, TouchPhase::Began), kButtons));
  EXPECT_EQ(p.log, "a1 ") << "the row its press opened waits for the next press";
  EXPECT_TRUE(p.ATouched);
  EXPECT_TRUE(PressPanelButton(p, At(kAt, TouchPhase::Stationary), kButtons));
  EXPECT_TRUE(PressPanelButton(p, At(kBt, TouchPhase::Moved), kButtons));
  EXPECT_EQ(p.log, "a1 b ") << "a held button acts no more; another acts at once";
  EXPECT_TRUE(PressPanelButton(p, At(kAt, TouchPhase::Ended), kButtons));
  EXPECT_EQ(p.log, "a1 b up ");
  EXPECT_FALSE(p.ATouched);
  EXPECT_TRUE(p.BTouched) << "only the button under the ending touch is let go";

  // A tap within one frame presses and lets go; now the second row's gate is the open one.
  EXPECT_TRUE(PressPanelButton(p, At(kAt, TouchPhase::Ended), kButtons));
  EXPECT_EQ(p.log, "a1 b up a2 up ");
  EXPECT_FALSE(p.ATouched);

  EXPECT_FALSE(PressPanelButton(p, At(kEmpty, TouchPhase::Ended), kButtons));
  p.Cam = nullptr;
  EXPECT_FALSE(PressPanelButton(p, At(kAt, TouchPhase::Began), kButtons));
  EXPECT_EQ(p.log, "a1 b up a2 up ");
  EXPECT_TRUE(p.BTouched);
}

}  // namespace
}  // namespace krl
