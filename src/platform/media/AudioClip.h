#pragma once
// A sound asset: a name and a length in seconds. Clips are shared between the sources that play
// them; headless there are no samples, only the length that playback follows.
#include <cmath>
#include <memory>
#include <string>

namespace krl {

class AudioClip {
 public:
  // A negative or non-finite length is taken as 0.
  AudioClip(std::string name, float length)
      : name_(std::move(name)), length_(std::isfinite(length) && length > 0 ? length : 0.0f) {}

  static std::shared_ptr<AudioClip> Create(std::string name, float length) {
    return std::make_shared<AudioClip>(std::move(name), length);
  }

  const std::string& name() const { return name_; }
  float length() const { return length_; }

 private:
  std::string name_;
  float length_;
};

}  // namespace krl
