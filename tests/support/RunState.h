#pragma once
// What a test leaves behind in the run state that starting a fresh one would not put right.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/World.h"

namespace krl::test {

// Every registered scene's name and builder (null for a builder that is not a plain function).
using SceneTable = std::map<std::string, void (*)(World&)>;
SceneTable Scenes();

// One line for each: a world still running (its objects would act in the next test), a scene
// registered, replaced or removed outside a SceneScope, and transcript listeners (they hold the
// test's locals). Input, outcomes and the rest go with the test's context and are not named.
std::vector<std::string> Leftovers(const SceneTable& scenesAtStart);

}  // namespace krl::test
