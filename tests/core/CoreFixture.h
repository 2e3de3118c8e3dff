#pragma once
// A fresh data folder, preference store, simulated game services, device and clock per test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/UserPref.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/media/SystemInfo.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "platform/text/DateFormat.h"
#include "support/TempFolder.h"

namespace krl {

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Create("krl-core"));
    root_ = temp_.path();
    NewDevice(root_);
    Screen::SetSize(64, 32);  // keeps the cover images small
    text::SetClockOverride(text::DateTimeFields{2026, 12, 18, 14, 5, 9});
  }

  // Starts over on an empty data folder: no files, no preferences, a fresh services server with
  // default outcomes (for tables of cases inside one test).
  void NewDevice(const std::string& folder) {
    ASSERT_TRUE(Files::MakeFolder(folder));
    DataFolder::Set(folder);
    Preferences::Get().Reload();
    ServiceOutcomes::Reset();
    MainThreadQueue::Get().Clear();
    Transcript::Get().Clear();
    auto sim = std::make_unique<SimulatedGameServices>();
    sim_ = sim.get();
    GameServices::Install(std::move(sim));
  }

  // A record object as the start-up scene makes it; its Start runs at the first frame.
  UserPref& MakeRecord(World& w, const std::string& name = "UserPref") {
    UserPref* r = nullptr;
    w.Build([&] { r = &w.CreateObject(name).AddComponent<UserPref>(); });
    return *r;
  }
  // Signs the player in through the services and waits for the answer.
  void SignIn(World& w) {
    bool done = false;
    sim_->Authenticate(SignInMode::Interactive, [&](bool ok) { done = ok; });
    w.RunFrames(ServiceOutcomes::Get().latencyFrames + 1);
    ASSERT_TRUE(done);
  }
  static int Lines(const std::string& kind, const std::string& text) {
    return Transcript::Get().Count(kind, text);
  }

  test::TempFolder temp_;  // removed after TearDown
  std::string root_;
  SimulatedGameServices* sim_ = nullptr;
};

}  // namespace krl
