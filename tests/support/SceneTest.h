#pragma once
// A test of the game's real scenes in a data folder of its own: what an earlier run left in the
// user's folder (credits still owed to the record, a saved record) must not reach the scene, and
// no input, service outcome or transcript line of another test may either.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Preferences.h"
#include "scenes/Scenes.h"
#include "support/DataFolderTest.h"
#include "support/TempFolder.h"

namespace krl::test {

class SceneTest : public DataFolderTest {
 protected:
  explicit SceneTest(std::string folder) : DataFolderTest(std::move(folder)) {}

  // A test may call SetUp again for each run of a table in a new folder, so this also clears
  // what an earlier run left.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
    scenes::RegisterAll();
    InputSystem::Get().Reset();
    ServiceOutcomes::Reset();
    Transcript::Get().Clear();
  }
};

// The object at a path from a scene's root ("Root/Child/Grandchild"), shown or not; nullptr if
// there is none.
inline GameObject* At(World& w, const std::string& path) {
  const std::string root = path.substr(0, path.find('/'));
  for (const auto& o : w.objects()) {
    if (o->name != root || o->transform().parent()) continue;
    if (root == path) return o.get();
    if (Transform* t = o->transform().Find(path.substr(root.size() + 1))) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace krl::test
