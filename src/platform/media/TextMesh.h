#pragma once
// Text shown in the scene. Setting a different text notes a "text" line "<object>: <text>" in the
// transcript; the text a scene builds with (the constructor's) is not noted.
//
// Size: a text's em is characterSize x fontSize / 100 world units tall (fontSize 0 counts as 40,
// so the defaults give 0.4 units: about 43 pixels of a 1080-pixel screen whose camera sees 10
// units high, as the HUD's and the menus' cameras do), times its object's world y scale; a line
// is about 1.16 em apart from the next, times lineSpacing. The anchor names the point of the
// text's box that sits at the object's position; texts face the camera.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/media/Color.h"

namespace krl {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
 public:
  TextMesh() = default;
  explicit TextMesh(std::string initial) : text_(std::move(initial)) {}

  const std::string& text() const { return text_; }
  // Copies into the text it holds, reusing its buffer.
  void SetText(std::string_view t);
  // Room for texts up to `length` characters, so that setting them later allocates nothing.
  void Reserve(std::size_t length) { text_.reserve(length); }

  Color color = Color::white();
  float characterSize = 1.0f;
  int fontSize = 0;  // 0: the font's own size
  float lineSpacing = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  // The widest a line may be drawn, in ems of this text; 0: no limit. A longer line breaks at its
  // spaces (a word wider than that stands on a line of its own). The text itself is not changed.
  float wrapEms = 0.0f;

 private:
  std::string text_;
};

// Writes a text a scene may leave unset; nothing when it is.
inline void SetText(const Ref<TextMesh>& t, std::string_view s) {
  if (t) t->SetText(s);
}

}  // namespace krl
