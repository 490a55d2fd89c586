// Text in the default font, drawn into the current target.
#include "KitSeam.h"
#include "KitState.h"

#include <cstdint>
#include <string_view>

namespace kit {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

uint32_t ChannelBits(int channel, int shift) {
  return uint32_t(channel & 0xFF) << shift;
}

Uint8 ChannelOf(int colour, int shift) {
  return Uint8(uint32_t(colour) >> shift);
}

} // namespace
} // namespace kit

using namespace kit;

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
  session.font.Draw(x, y, text, drawn);
  return 0;
}

int KitMeasureText(const char *text, int length, int vertical) {
  seam::Trace("KitMeasureText", {text, length, vertical});
  if (!text || length < 0)
    return -1;
  return CurrentSession().font.Measure(std::string_view(text, size_t(length)));
}
