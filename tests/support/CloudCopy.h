#pragma once
// A cloud copy of the player's career that lands while a scene runs: a newer version of the save
// slot in the simulated services, the player signed in, and the record's read of it answered.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/SaveText.h"
#include "core/UserPref.h"
#include "platform/engine/World.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/services/SimulatedGameServices.h"
#include "platform/text/Utf8.h"

namespace krl::test {

// Stores `copy` in the player's save slot as a version another device wrote at `modifiedMs`; the
// slot's next open resolves it. False when the services refuse it.
[[nodiscard]] inline bool StoreCloudCopy(SimulatedGameServices& sim, const UserPref& copy,
                                         std::int64_t modifiedMs = 1000) {
  SimulatedGameServices::StoredVersion v;
  v.data = text::EncodeUtf8(SaveText::Write(copy));
  v.lastModifiedMs = modifiedMs;
  return sim.AddConflictingVersion(UserPref::kSaveSlot, v);
}

// Lands `copy` as the slot's newest version and has the running record read it; the caller runs
// a frame afterwards for the scene to see it.
inline void LandCloudCopy(World& w, const UserPref& copy) {
  auto& sim = static_cast<SimulatedGameServices&>(GameServices::Get());
  ASSERT_TRUE(StoreCloudCopy(sim, copy));
  bool signedIn = false;
  sim.Authenticate(SignInMode::Interactive, [&](bool ok) { signedIn = ok; });
  w.RunFrames(ServiceOutcomes::Get().latencyFrames + 1);
  ASSERT_TRUE(signedIn);
  UserPref& r = *UserPref::control;
  r.OpenSave(false);
  ASSERT_TRUE(w.RunUntil([&] { return r.cloudCopyRead(); }, 5.0));
}

}  // namespace krl::test
