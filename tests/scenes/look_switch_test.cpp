#include <gtest/gtest.h>

#include <memory>

#include "match/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/World.h"
#include "platform/media/Visual.h"
#include "scenes/glue/LookSwitch.h"

namespace krl::scenes {
namespace {

// A panel shown from its "In" clip until its "Out" clip, under a skip shown while the panel
// hides: the switches keep the objects they read across frames, so a state change must reach
// them and a destroyed neighbour must leave them, both without a frame's delay.
TEST(LookSwitch, FollowsStateChangesAndForgetsADestroyedNeighbour) {
  World w;
  LookSwitch* panel = nullptr;
  LookSwitch* skip = nullptr;
  Animation* anim = nullptr;
  GameObject* panelObject = nullptr;
  Visual* skipLook = nullptr;
  w.Build([&] {
    panelObject = &w.CreateObject("Panel");
    panelObject->AddComponent<Visual>();
    anim = &panelObject->AddComponent<Animation>();
    anim->AddClip(AnimationClip::Make("In", 1.0f, WrapMode::ClampForever));
    anim->AddClip(AnimationClip::Make("Out", 1.0f, WrapMode::ClampForever));
    panel = &panelObject->AddComponent<LookSwitch>();
    panel->ShownIn = {"In"};
    panel->HiddenIn = {"Out"};
    GameObject& s = w.CreateObject("Skip");
    skipLook = &s.AddComponent<Visual>();
    skip = &s.AddComponent<LookSwitch>();
    skip->HiddenWhile = {panel};
  });
  w.RunFrames(1);
  EXPECT_FALSE(panel->shown());
  EXPECT_TRUE(skip->shown());
  anim->Play("In");
  w.RunFrames(1);
  EXPECT_TRUE(panel->shown());
  EXPECT_FALSE(skip->shown());
  EXPECT_FALSE(skipLook->enabled());
  w.Destroy(*panelObject);  // gone at the end of this frame
  w.RunFrames(2);
  EXPECT_TRUE(skip->shown());
  EXPECT_TRUE(skipLook->enabled());
}

// A button hidden while a question shows over it, and a focus shown only with its panel, follow
// them in the frame they change, whichever the frame asks first: the switches made before the
// ones they follow and after them.
TEST(LookSwitch, ASwitchFollowsTheOnesItHidesWithOrShowsWithInTheSameFrame) {
  for (const bool followersFirst : {true, false}) {
    SCOPED_TRACE(followersFirst ? "followers made first" : "followers made last");
    World w;
    Animation *question = nullptr, *panel = nullptr;
    Visual *button = nullptr, *focus = nullptr;
    w.Build([&] {
      LookSwitch *hidden = nullptr, *with = nullptr, *asked = nullptr, *shown = nullptr;
      auto followers = [&] {
        GameObject& b = w.CreateObject("Button");
        button = &b.AddComponent<Visual>();
        hidden = &b.AddComponent<LookSwitch>();
        GameObject& f = w.CreateObject("Focus");
        focus = &f.AddComponent<Visual>();
        with = &f.AddComponent<LookSwitch>();
      };
      auto panelLike = [&](const char* name, Animation*& anim) {
        GameObject& o = w.CreateObject(name);
        o.AddComponent<Visual>();
        anim = &o.AddComponent<Animation>();
        anim->AddClip(AnimationClip::Make("In", 0.3f));
        anim->AddClip(AnimationClip::Make("Out", 0.3f));
        LookSwitch& s = o.AddComponent<LookSwitch>();
        s.ShownIn = {"In"};
        s.HiddenIn = {"Out"};
        return &s;
      };
      if (followersFirst) followers();
      asked = panelLike("Question", question);
      shown = panelLike("Panel", panel);
      if (!followersFirst) followers();
      hidden->HiddenWhile = {asked};
      with->OnlyWith = shown;
    });
    w.RunFrames(1);
    EXPECT_TRUE(button->enabled());
    EXPECT_FALSE(focus->enabled());
    question->Play("In");
    panel->Play("In");
    w.RunFrames(1);
    EXPECT_FALSE(button->enabled());
    EXPECT_TRUE(focus->enabled());
    question->Play("Out");
    panel->Play("Out");
    w.RunFrames(1);
    EXPECT_TRUE(button->enabled());
    EXPECT_FALSE(focus->enabled());
  }
}

// A picture painted by the side whose robot key it shows, and a robot painted by its own tag: each
// repaints in the frame its director's keys or its tag change, fists in the second colour.
TEST(LookSwitch, PaintsBySideAsTheDirectorsKeysAndTheTagChange) {
  const Color player{1, 0, 0, 1}, playerFists{0.5f, 0, 0, 1}, oponent{0, 0, 1, 1},
      oponentFists{0, 0, 0.5f, 1}, plain{0.5f, 0.5f, 0.5f, 1}, plainFists{0.25f, 0.25f, 0.25f, 1};
  World w;
  GameManager* gm = nullptr;
  GameObject* robot = nullptr;
  Visual *keyedBody = nullptr, *keyedFist = nullptr, *taggedBody = nullptr;
  auto paints = [&](LookSwitch& s) {
    s.PaintsSides = true;
    s.PlayerBody = player;
    s.PlayerFists = playerFists;
    s.OponentBody = oponent;
    s.OponentFists = oponentFists;
    s.PlainBody = plain;
    s.PlainFists = plainFists;
  };
  w.Build([&] {
    GameObject& director = w.CreateObject("GameManager");
    director.SetActive(false);  // read, never run
    gm = &director.AddComponent<GameManager>();
    GameObject& picture = w.CreateObject("Picture");
    keyedBody = &picture.AddComponent<Visual>();
    GameObject& fist = w.CreateObject("Fist");
    fist.tag = "Fist";
    fist.transform().SetParent(&picture.transform(), false);
    keyedFist = &fist.AddComponent<Visual>();
    LookSwitch& keyed = picture.AddComponent<LookSwitch>();
    paints(keyed);
    keyed.SideOf = gm;
    keyed.SideKey = "Buster";
    robot = &w.CreateObject("Robot");
    taggedBody = &robot->AddComponent<Visual>();
    paints(robot->AddComponent<LookSwitch>());
  });
  struct Row {
    const char* one;
    const char* two;
    const char* tag;
    Color keyed, keyedFists, tagged;
  };
  const Row rows[] = {
      {"iRobot", "Buster", "Player", oponent, oponentFists, player},
      {"Buster", "Buster", "Oponent", player, playerFists, oponent},  // the player's side first
      {"iRobot", "Sparky", "Untagged", plain, plainFists, plain},
      {"Buster", "iRobot", "Player", player, playerFists, player},
      {"iRobot", "Buster", "", oponent, oponentFists, plain},
      {"Bustor", "Buster", "Oponent", oponent, oponentFists, oponent},  // alike but for a letter
      {"Buster", "Bustor", "Oponent", player, playerFists, oponent},
  };
  for (const Row& r : rows) {
    gm->iRobotOne = r.one;
    gm->iRobotTwo = r.two;
    robot->tag = r.tag;
    w.RunFrames(1);
    SCOPED_TRACE(std::string(r.one) + " " + r.two + " " + r.tag);
    EXPECT_EQ(keyedBody->color, r.keyed);
    EXPECT_EQ(keyedFist->color, r.keyedFists);
    EXPECT_EQ(taggedBody->color, r.tagged);
  }
}

// A key is the player's only when every letter matches: keys of every length, each against ones
// that differ in a single letter at the start, in the middle or at the end.
TEST(LookSwitch, ASideKeyDifferingInAnyOneLetterIsNotThatSide) {
  const Color player{1, 0, 0, 1}, oponent{0, 0, 1, 1};
  World w;
  GameManager* gm = nullptr;
  LookSwitch* keyed = nullptr;
  Visual* body = nullptr;
  w.Build([&] {
    GameObject& director = w.CreateObject("GameManager");
    director.SetActive(false);  // read, never run
    gm = &director.AddComponent<GameManager>();
    GameObject& picture = w.CreateObject("Picture");
    body = &picture.AddComponent<Visual>();
    keyed = &picture.AddComponent<LookSwitch>();
    keyed->PaintsSides = true;
    keyed->PlayerBody = player;
    keyed->OponentBody = oponent;
    keyed->SideOf = gm;
  });
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  for (size_t n : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 15u, 16u, 17u, 24u}) {
    const std::string key = letters.substr(0, n);
    keyed->SideKey = key;
    for (size_t at : {size_t{0}, n / 2, n - 1}) {
      std::string other = key;
      other[at] = 'Z';
      SCOPED_TRACE(key + " against " + other);
      gm->iRobotOne = other;
      gm->iRobotTwo = key;
      w.RunFrames(1);
      EXPECT_EQ(body->color, oponent);
      gm->iRobotOne = key;
      gm->iRobotTwo = other;
      w.RunFrames(1);
      EXPECT_EQ(body->color, player);
    }
  }
}

}  // namespace
}  // namespace krl::scenes
