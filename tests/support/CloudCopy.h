#pragma once
// A cloud copy of the player's career that lands while a scene runs: a newer version of the save
// slot in the simulated services, the player signed in, and the record's read of it answered.
#include <gtest/gtest.h>

#include "core/SaveText.h"
#include "core/UserPref.h"
#include "platform/engine/World.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/text/Utf8.h"

namespace krl::test {

// Lands `copy` as the slot's newest version and has the running record read it; the caller runs
// a frame afterwards for the scene to see it.
inline void LandCloudCopy(World& w, const UserPref& copy) {
  auto& sim = static_cast<SimulatedGameServices&>(GameServices::Get());
  SimulatedGameServices::StoredVersion v;
  v.data = text::EncodeUtf8(SaveText::Write(copy));
  v.lastModifiedMs = 1000;
  ASSERT_TRUE(sim.AddConflictingVersion("KRL_Player1", v));
  bool signedIn = false;
  sim.Authenticate(SignInMode::Interactive, [&](bool ok) { signedIn = ok; });
  w.RunFrames(ServiceOutcomes::Get().latencyFrames + 1);
  ASSERT_TRUE(signedIn);
  UserPref& r = *UserPref::control;
  r.OpenSave(false);
  ASSERT_TRUE(w.RunUntil([&] { return r.cloudCopyRead(); }, 5.0));
}

}  // namespace krl::test
