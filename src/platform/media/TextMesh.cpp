/*
 * Replaces the shown text, skipping an equal one so that only a real change reaches the
 * transcript.
 */
#include "platform/media/TextMesh.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transcript.h"

namespace krl {

void TextMesh::SetText(std::string_view t) {
  if (t == text_) return;
  text_.assign(t);
  Transcript::Get().Note(TranscriptKind::Text, gameObject().name, ": ", text_);
}

}  // namespace krl
