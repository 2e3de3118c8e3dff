#pragma once
// A texture a camera renders into, as plain data: size, depth-buffer bits and multisampling.
// Shared between the cameras and components that use it.
#include <memory>

namespace krl {

class RenderTexture {
 public:
  // Sizes below 1 are taken as 1.
  RenderTexture(int width, int height, int depth = 24);

  static std::shared_ptr<RenderTexture> Create(int width, int height, int depth = 24) {
    return std::make_shared<RenderTexture>(width, height, depth);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  // Below 1 is taken as 1: a render target has at least one pixel. A created texture takes the
  // new size at once (headless there is nothing to rebuild).
  void SetWidth(int w);
  void SetHeight(int h);
  int depth() const { return depth_; }
  void SetDepth(int d);  // 0, 16 or 24 bits; other values go to the nearest lower one

  // Multisample count: 1 (none), 2, 4 or 8. A value of 0 or 1 means none; others go down to the
  // nearest allowed count (3 gives 2, 16 gives 8).
  int antiAliasing() const { return antiAliasing_; }
  void SetAntiAliasing(int samples);

  // Create makes the texture usable (true); Release frees it. Both may be repeated.
  bool Create();
  void Release() { created_ = false; }
  bool created() const { return created_; }

 private:
  int width_;
  int height_;
  int depth_ = 24;
  int antiAliasing_ = 1;
  bool created_ = false;
};

}  // namespace krl
