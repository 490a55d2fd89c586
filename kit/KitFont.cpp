#include "KitFont.h"

namespace kit {
namespace {

constexpr int kSmallestSize = 4;
constexpr int kLargestSize = 96;
constexpr uint32_t kReplacement = 0xFFFD;

int AdvanceOf(TTF_Font *font, uint32_t codepoint) {
  int minX, maxX, minY, maxY, advance;
  if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY,
                         &advance) != 0)
    return 0;
  return advance;
}

// Sizes grow monotonically, so the first size reaching the advance decides.
TTF_Font *OpenWithAdvance(const char *path, int advance) {
  for (int size = kSmallestSize; size <= kLargestSize; ++size) {
    TTF_Font *font = TTF_OpenFont(path, size);
    if (!font)
      return nullptr;
    int measured = AdvanceOf(font, 'M');
    if (measured == advance)
      return font;
    TTF_CloseFont(font);
    if (measured > advance)
      return nullptr;
  }
  return nullptr;
}

// -1 for a byte that cannot start a sequence.
int ContinuationCount(unsigned char lead) {
  if (lead >= 0xF8)
    return -1;
  if (lead >= 0xF0)
    return 3;
  if (lead >= 0xE0)
    return 2;
  return lead >= 0xC0 ? 1 : -1;
}

// Decodes one code point and advances `at`; malformed bytes become U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t &at) {
  auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80)
    return lead;
  int count = ContinuationCount(lead);
  if (count < 0 || at + count > text.size())
    return kReplacement;
  uint32_t codepoint = lead & (0x3F >> count);
  for (int i = 0; i < count; ++i) {
    auto next = static_cast<unsigned char>(text[at]);
    if ((next & 0xC0) != 0x80)
      return kReplacement;
    codepoint = (codepoint << 6) | (next & 0x3F);
    ++at;
  }
  return codepoint;
}

template <typename Visit>
void ForEachCodepoint(std::string_view text, Visit visit) {
  for (size_t at = 0; at < text.size();) {
    uint32_t codepoint = NextCodepoint(text, at);
    if (codepoint >= 0x20)
      visit(codepoint);
  }
}

} // namespace

bool Font::Open(SDL_Renderer *renderer, const char *path, int advance) {
  Close();
  font_ = OpenWithAdvance(path, advance);
  if (!font_)
    return false;
  renderer_ = renderer;
  advance_ = advance;
  return true;
}

void Font::Close() {
  for (auto &[codepoint, glyph] : glyphs_)
    SDL_DestroyTexture(glyph.texture);
  glyphs_.clear();
  if (font_)
    TTF_CloseFont(font_);
  font_ = nullptr;
  renderer_ = nullptr;
  advance_ = 0;
}

int Font::Height() const {
  return font_ ? TTF_FontHeight(font_) : 0;
}

void Font::Draw(int x, int y, std::string_view text, SDL_Color colour) {
  if (!font_)
    return;
  ForEachCodepoint(text, [&](uint32_t codepoint) {
    const Glyph &glyph = GlyphFor(codepoint);
    if (glyph.texture) {
      SDL_SetTextureColorMod(glyph.texture, colour.r, colour.g, colour.b);
      SDL_SetTextureAlphaMod(glyph.texture, colour.a);
      SDL_Rect place{x, y, glyph.width, glyph.height};
      SDL_RenderCopy(renderer_, glyph.texture, nullptr, &place);
    }
    x += glyph.advance;
  });
}

int Font::Measure(std::string_view text) {
  int width = 0;
  if (!font_)
    return width;
  ForEachCodepoint(
      text, [&](uint32_t codepoint) { width += GlyphFor(codepoint).advance; });
  return width;
}

const Font::Glyph &Font::GlyphFor(uint32_t codepoint) {
  auto found = glyphs_.find(codepoint);
  if (found == glyphs_.end())
    found = glyphs_.emplace(codepoint, MakeGlyph(codepoint)).first;
  return found->second;
}

Font::Glyph Font::MakeGlyph(uint32_t codepoint) {
  Glyph glyph;
  glyph.advance = AdvanceOf(font_, codepoint);
  SDL_Surface *surface =
      TTF_RenderGlyph32_Blended(font_, codepoint, {255, 255, 255, 255});
  if (!surface)
    return glyph;
  glyph.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  glyph.width = surface->w;
  glyph.height = surface->h;
  SDL_FreeSurface(surface);
  if (glyph.texture) {
    SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(glyph.texture, SDL_ScaleModeNearest);
  }
  return glyph;
}

} // namespace kit
