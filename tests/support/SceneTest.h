#pragma once
// A test of the game's real scenes in a data folder of its own: what an earlier run left in the
// user's folder (credits still owed to the record, a saved record) must not reach the scene, and
// no input, service outcome or transcript line of another test may either.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/engine/Transcript.h"
#include "platform/input/InputSystem.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Preferences.h"
#include "scenes/Scenes.h"
#include "support/TempFolder.h"

namespace krl::test {

class SceneTest : public ::testing::Test {
 protected:
  explicit SceneTest(std::string folder) : folder_(std::move(folder)) {}

  void SetUp() override {
    ASSERT_TRUE(temp_.Create(folder_));
    DataFolder::Set(temp_.path());
    Preferences::Get().Reload();
    scenes::RegisterAll();
    InputSystem::Get().Reset();
    ServiceOutcomes::Reset();
    Transcript::Get().Clear();
  }

  TempFolder temp_;

 private:
  std::string folder_;
};

}  // namespace krl::test
