/*
 * Gives each object its id and the life token that Refs watch.
 */
#include "platform/engine/Object.h"

namespace krl {

static uint64_t g_nextId = 1;

Object::Object() : life_(std::make_shared<Object*>(this)), id_(g_nextId++) {}
Object::~Object() = default;

}  // namespace krl
