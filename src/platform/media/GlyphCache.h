#pragma once
// A font read with FreeType and its glyphs rendered once per pixel size: a frame that draws the
// texts it drew before allocates nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace krl {

struct Glyph {
  int left = 0, top = 0;  // bitmap's top-left from the pen on the baseline, y up
  int width = 0, rows = 0;
  float advance = 0;    // pixels
  uint32_t offset = 0;  // of its bitmap in the cache's store
};

class GlyphCache {
 public:
  GlyphCache();
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // False, with the reason, when the file cannot be read as a font.
  bool Load(const std::string& path, std::string& why);
  bool loaded() const { return face_ != nullptr; }

  // Pixel sizes are whole pixels from 1 to kMaxPixels.
  static constexpr int kMaxPixels = 512;
  // The glyph of a character at an em of `pixels`; the font's missing-glyph box for a character
  // it lacks.
  const Glyph& Get(char32_t c, int pixels);
  const uint8_t* Bitmap(const Glyph& g) const { return store_.data() + g.offset; }
  // From the baseline up to the top of the font's tallest letters, and from one baseline to the
  // next, in pixels.
  float Ascender(int pixels);
  float LineHeight(int pixels);

  size_t glyphCount() const { return glyphs_.size(); }

 private:
  struct Metrics {
    float ascender = 0, height = 0;
  };
  bool SetSize(int pixels);
  void DropAllIfFull();

  struct Library;
  std::unique_ptr<Library> library_;
  void* face_ = nullptr;  // FT_Face
  int size_ = 0;          // pixel size the face is set to
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<int, Metrics> metrics_;
  std::vector<uint8_t> store_;
};

}  // namespace krl
