#pragma once
// The run state of a test that plays the real scenes: a data folder of its own, fresh input,
// transcript and main-thread queue, the simulated game services and the scene registry; all of
// it put back afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/MainThread.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/Preferences.h"
#include "scenes/Scenes.h"
#include "support/DataFolderTest.h"
#include "support/TempFolder.h"

namespace krl {

class RealSceneTest : public test::DataFolderTest {
 protected:
  // `folder`: the name the data folder's temporary path starts with.
  explicit RealSceneTest(const char* folder) : DataFolderTest(folder) {}

  // A test may call TearDown and SetUp again to start a second run within one case, so this puts
  // back what TearDown and a first run leave behind.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
    ServiceOutcomes::Reset();
    MainThreadQueue::Get().Clear();
    InputSystem::Get().Reset();
    Transcript::Get().Clear();
    Transcript::Get().SetKeep(true);
    GameServices::Install(std::make_unique<SimulatedGameServices>());
    scenes::RegisterAll();
  }
  void TearDown() override {
    world_.reset();
    InputSystem::Get().Reset();
    Transcript::Get().SetKeep(false);
    Transcript::Get().Clear();
    Transcript::Get().ClearListeners();
    GameServices::Install(nullptr);
  }

  std::unique_ptr<World> world_;
};

}  // namespace krl
