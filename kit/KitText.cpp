// Colour values, and the text and rectangles drawn in them into the
// current target.
#include "KitSeam.h"
#include "KitState.h"
#include "KitTargets.h"

#include <cstdint>
#include <string_view>

namespace kit {
namespace {

// The top byte KitMakeColor sets on every colour; the draws below read only the low three bytes,
// so it never affects what is drawn.
constexpr uint32_t kOpaque = 0xFF000000u;

// Masking keeps a channel out of its neighbours' bits: 300 becomes 44 and -1 becomes 255 before
// the shift.
uint32_t ChannelBits(int channel, int shift) {
  return uint32_t(channel & 0xFF) << shift;
}

// The cast keeps only the low byte of the shifted value: 0xFF112233 shifted by 16 is 0xFF11, which
// gives 0x11.
Uint8 ChannelOf(int colour, int shift) {
  return Uint8(uint32_t(colour) >> shift);
}

} // namespace
} // namespace kit

using namespace kit;

// Packs as 0xAARRGGBB with the opaque top byte, so (1, 2, 3) gives 0xFF010203, which is a negative
// int.
int KitMakeColor(int r, int g, int b) {
  seam::Trace("KitMakeColor", {r, g, b});
  return int(kOpaque | ChannelBits(r, 16) | ChannelBits(g, 8) |
             ChannelBits(b, 0));
}

int KitDrawText(int x, int y, const char *text, int colour, int edgeColour) {
  seam::Trace("KitDrawText", {x, y, text, colour, edgeColour});
  Session &session = CurrentSession();
  if (!session.running || !text)
    return -1;
  // The top byte is ignored: a colour value of 0 is black, not invisible.
  SDL_Color drawn{ChannelOf(colour, 16), ChannelOf(colour, 8),
                  ChannelOf(colour, 0), 255};
  // The whole target is marked because the text's extent is not worked out here, and the mark has
  // to come before the draw.
  MarkAllDrawn(session.target);
  session.font.Draw(x, y, text, drawn);
  return 0;
}

int KitMeasureText(const char *text, int length, int vertical) {
  seam::Trace("KitMeasureText", {text, length, vertical});
  if (!text || length < 0)
    return -1;
  // The length bounds the view, so the text need not be NUL-terminated at that point.
  return CurrentSession().font.Measure(std::string_view(text, size_t(length)));
}

int KitDrawRect(int left, int top, int right, int bottom, int colour,
                int filled) {
  seam::Trace("KitDrawRect", {left, top, right, bottom, colour, filled});
  Session &session = CurrentSession();
  if (!session.running)
    return -1;
  // Right and bottom are exclusive: left 10, right 15 gives a width of 5.
  const SDL_Rect rect{left, top, right - left, bottom - top};
  // An empty or inverted rectangle counts as success with nothing drawn or marked.
  if (rect.w <= 0 || rect.h <= 0)
    return 0;
  // With no blending, the colour is written as it is, opaque, whatever lies under it.
  SDL_SetRenderDrawBlendMode(session.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(session.renderer, ChannelOf(colour, 16),
                         ChannelOf(colour, 8), ChannelOf(colour, 0), 255);
  MarkDrawn(rect);
  const int drawn = filled ? SDL_RenderFillRect(session.renderer, &rect)
                           : SDL_RenderDrawRect(session.renderer, &rect);
  // SDL returns 0 on success and a negative value on error.
  return drawn == 0 ? 0 : -1;
}
