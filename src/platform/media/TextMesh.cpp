#include "platform/media/TextMesh.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"

namespace krl {

void TextMesh::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  if (Transcript::Get().Listening()) Transcript::Get().Note("text", gameObject().name + ": " + text_);
}

}  // namespace krl
