#pragma once
// The core fixture (a fresh data folder, services and device per test) with a full-size screen,
// a quiet input, the activity bridge's record cleared and the game's scenes registered.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/CoreFixture.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/media/AudioListener.h"
#include "platform/services/ActivityBridge.h"
#include "platform/services/Permissions.h"
#include "scenes/Scenes.h"

namespace krl {

class PortalTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Screen::SetSize(1920, 1080);
  }
  void TearDown() override { CoreTest::TearDown(); }

  // Real time of the first transcript line of that kind holding the text; -1 when none.
  static double FirstAt(const std::string& kind, const std::string& text) {
    for (const auto& e : Transcript::Get().Entries())
      if (e.kind == kind && e.text.find(text) != std::string::npos) return e.real;
    return -1;
  }
  // The texts of every line of that kind, in order.
  static std::vector<std::string> TextsOf(const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& e : Transcript::Get().Entries())
      if (e.kind == kind) out.push_back(e.text);
    return out;
  }
  // How often that scene has loaded.
  static int Loads(const std::string& scene) {
    int n = 0;
    for (const auto& e : Transcript::Get().Entries())
      if (e.kind == "scene" && e.text == "loaded " + scene) ++n;
    return n;
  }
  static bool RunUntil(World& w, const std::function<bool()>& pred, double seconds = 20) {
    return w.RunUntil(pred, seconds);
  }
};

}  // namespace krl
