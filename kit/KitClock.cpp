/*
 * Reports the seam's clock to the game, tracing each call through the seam first.
 */
#include "Kit.h"
#include "KitSeam.h"

using namespace kit;

namespace {

// Clears the top bit so the returned int stays non-negative, wrapping to 0 past 2147483647.
constexpr uint32_t kTickMask = 0x7fffffff;

} // namespace

int KitGetMilliseconds() {
  seam::Trace("KitGetMilliseconds", {});
  return static_cast<int>(seam::Tick() & kTickMask);
}

int64_t KitGetCalendarSeconds() {
  seam::Trace("KitGetCalendarSeconds", {});
  return seam::CalendarSeconds();
}
