/*
 * Loads one scalable font and renders its glyphs on demand, keeping their bitmaps end to end in a
 * single byte store. Get() looks up a size and character, and on a miss sets the face to that
 * size, renders, and appends the pixels. References and bitmap pointers it leads to hold only
 * until the cache changes: a later miss may grow or clear the store, and Load() empties
 * everything.
 */
#include "platform/media/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace krl {

namespace {

// A camera moving in and out meets many sizes; past this the cache starts again.
constexpr size_t kMaxStoreBytes = 16u << 20;
// Glyphs without pixels, such as a space, add nothing to the store, so the count needs its own
// limit.
constexpr size_t kMaxGlyphs = 20000;

FT_Face Face(void* f) { return static_cast<FT_Face>(f); }

}  // namespace

struct GlyphCache::Library {
  FT_Library lib = nullptr;
  ~Library() {
    if (lib) FT_Done_FreeType(lib);
  }
};

GlyphCache::GlyphCache() : library_(std::make_unique<Library>()) {}

GlyphCache::~GlyphCache() {
  // The face must go before its library, which library_ releases after this body has run.
  if (face_) FT_Done_Face(Face(face_));
}

// The old font and all cached data go first, so a failed load leaves no font loaded.
bool GlyphCache::Load(const std::string& path, std::string& why) {
  if (face_) {
    FT_Done_Face(Face(face_));
    face_ = nullptr;
  }
  glyphs_.clear();
  metrics_.clear();
  store_.clear();
  // No valid size is 0, so the first SetSize() is sure to reach the new face.
  size_ = 0;
  if (!library_->lib && FT_Init_FreeType(&library_->lib) != 0) {
    library_->lib = nullptr;
    why = "the font library could not start";
    return false;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(library_->lib, path.c_str(), 0, &face) != 0) {
    why = "cannot be read as a font";
    return false;
  }
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    why = "is not a scalable font";
    return false;
  }
  face_ = face;
  return true;
}

bool GlyphCache::SetSize(int pixels) {
  // The face holds one size at a time; this skips setting it again for runs of glyphs of the same
  // size.
  if (size_ == pixels) return true;
  if (FT_Set_Pixel_Sizes(Face(face_), 0, static_cast<FT_UInt>(pixels)) != 0) return false;
  size_ = pixels;
  return true;
}

void GlyphCache::DropAllIfFull() {
  if (store_.size() < kMaxStoreBytes && glyphs_.size() < kMaxGlyphs) return;
  // Both go together, since glyph offsets point into the store. The metrics stay valid for the
  // face.
  glyphs_.clear();
  store_.clear();
}

const Glyph& GlyphCache::Get(char32_t c, int pixels) {
  static const Glyph kNone{};
  if (!face_) return kNone;
  pixels = std::clamp(pixels, 1, kMaxPixels);
  // Size in the high half, character in the low: 'A' (65) at 16 pixels is 16 * 2^32 + 65.
  const uint64_t key = (static_cast<uint64_t>(pixels) << 32) | static_cast<uint64_t>(c);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  DropAllIfFull();
  Glyph g;
  FT_Face face = Face(face_);
  if (SetSize(pixels) && FT_Load_Char(face, c, FT_LOAD_RENDER) == 0) {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // FreeType gives the advance in 64ths of a pixel, so 640 is 10 pixels.
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer) {
      g.width = static_cast<int>(bm.width);
      g.rows = static_cast<int>(bm.rows);
      g.offset = static_cast<uint32_t>(store_.size());
      // Rows kept tight, top row first.
      for (int r = 0; r < g.rows; ++r) {
        // Rows lie pitch bytes apart, which may be more than the width; only the width is copied.
        const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
        store_.insert(store_.end(), src, src + g.width);
      }
    }
  }
  // A glyph that failed to render is stored too, empty, so it is not tried again on each call.
  return glyphs_.emplace(key, g).first->second;
}

float GlyphCache::Ascender(int pixels) {
  pixels = std::clamp(pixels, 1, kMaxPixels);
  if (!face_) return static_cast<float>(pixels) * 0.9f;
  if (auto it = metrics_.find(pixels); it != metrics_.end()) return it->second.ascender;
  // Called for its side effect: it fills in both metrics for this size.
  LineHeight(pixels);
  return metrics_[pixels].ascender;
}

float GlyphCache::LineHeight(int pixels) {
  pixels = std::clamp(pixels, 1, kMaxPixels);
  if (!face_) return static_cast<float>(pixels) * 1.15f;
  if (auto it = metrics_.find(pixels); it != metrics_.end()) return it->second.height;
  // Estimates kept if the size cannot be set: 18 and 23 at 20 pixels.
  Metrics m{static_cast<float>(pixels) * 0.9f, static_cast<float>(pixels) * 1.15f};
  if (SetSize(pixels)) {
    const FT_Size_Metrics& sm = Face(face_)->size->metrics;
    m.ascender = static_cast<float>(sm.ascender) / 64.0f;
    m.height = static_cast<float>(sm.height) / 64.0f;
  }
  metrics_[pixels] = m;
  return m.height;
}

}  // namespace krl
