#pragma once
// The game's scenes: one builder per scene name, registered in one table.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/World.h"
#include "platform/input/KeyCode.h"
#include "scenes/SceneDef.h"

namespace krl::scenes {

// Registers every scene of the game (idempotent).
void RegisterAll();

// Registers a scene made from a definition. A definition's references must resolve, or the load
// fails naming scene, object and field. Where loads are checked (the tests, a debug build), the
// built scene must also hold what its components declare. The scenes are compiled in, so the
// tests check every one of them and a release build does not check them again on every load.
void RegisterDefinition(std::string name, std::function<Definition()> definition);
// Makes the definition of the registered scene `name` once, and every later load of it from that
// copy: for a process that loads one scene over and over (a fuzzer). False for no such scene.
bool KeepDefinition(std::string_view name);
void SetCheckLoads(bool check);
bool ChecksLoads();

// The objects the start-up scene keeps for the whole run, for a run that starts in another scene.
void BuildKeptObjects(World& w);

// The controller bindings by name ("select", "back", "reverse", "pause"), for input scripts.
bool IsBindingName(std::string_view name);
std::optional<KeyCode> ResolveBinding(std::string_view name);
// One of the four bindings is this key now.
bool IsBoundKey(KeyCode key);

// The device's memory in megabytes, which the graphics defaults depend on.
void SetDeviceMemory(int megabytes);

// Names the player of a fight scene started on its own (no portal, so no sign-in and no cloud
// read to bring the name): the nickname of the career stored in the data folder, else the
// nickname entry's example, so that the HUD, the panels and the first contract's letter greet
// someone. A record that has a name keeps it.
void NamePlayerOfSceneAlone();

// The training center and the four arenas: the scenes a player fights in.
bool IsFightScene(std::string_view scene);

// The first scene of every run.
inline constexpr const char* kFirstScene = "StartUp";

}  // namespace krl::scenes
