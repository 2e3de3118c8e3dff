/*
 * Hands out one shared culture, built from Culture's defaults on first use.
 */
#include "platform/text/Culture.h"

namespace krl::text {

const Culture& FixedCulture() {
  static const Culture culture;
  return culture;
}

}  // namespace krl::text
