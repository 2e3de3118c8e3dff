#pragma once
// The ear of the scene: one global volume (0..1) that scales every source not set to ignore it,
// and one global pause that halts every source not set to ignore it. Both belong to the current
// world; a new world starts at full volume, unpaused.
namespace krl {

class AudioListener {
 public:
  static float volume();
  // Clamped to [0, 1]; a non-finite value is taken as 0.
  static void SetVolume(float v);
  static bool pause();
  static void SetPause(bool p);
};

}  // namespace krl
