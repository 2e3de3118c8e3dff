#pragma once
// Text shown in the scene. Setting a different text notes a "text" line "<object>: <text>" in the
// transcript; the text a scene builds with (the constructor's) is not noted.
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

 private:
  std::string text_;
};

// Writes a text a scene may leave unset; nothing when it is.
inline void SetText(const Ref<TextMesh>& t, std::string_view s) {
  if (t) t->SetText(s);
}

}  // namespace krl
