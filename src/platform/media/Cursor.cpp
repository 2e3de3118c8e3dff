/*
 * Reads and sets the cursor's visibility in the current media state.
 */
#include "platform/media/Cursor.h"

#include "platform/media/MediaSystem.h"

namespace krl {

bool Cursor::visible() { return MediaState::Current().cursorVisible; }
void Cursor::SetVisible(bool v) { MediaState::Current().cursorVisible = v; }

}  // namespace krl
