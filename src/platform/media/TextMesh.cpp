#include "platform/media/TextMesh.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"

namespace krl {

void TextMesh::SetText(std::string_view t) {
  if (t == text_) return;
  text_.assign(t);
  if (Transcript::Get().Listening()) Transcript::Get().Note("text", gameObject().name + ": " + text_);
}

}  // namespace krl
