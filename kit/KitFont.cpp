#include "KitFont.h"

#include <algorithm>

namespace kit {
namespace {

constexpr int kSmallestSize = 4;
// Room for the printable ASCII glyphs several times over.
constexpr int kPageSide = 256;
// Glyphs sit apart, so that nothing samples a neighbour.
constexpr int kGlyphGap = 1;
constexpr int kLargestSize = 96;
constexpr uint32_t kReplacement = 0xFFFD;

int AdvanceOf(TTF_Font *font, uint32_t codepoint) {
  int minX, maxX, minY, maxY, advance;
  if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY,
                         &advance) != 0)
    return 0;
  return advance;
}

// The glyphs fitted to the line are those texts and file names are made of:
// printable ASCII but the backtick, which no text prints and whose mark,
// higher than any other, would cost every glyph a size. The rest may reach
// the outline's rows.
constexpr uint32_t kFirstFitted = 0x21;
constexpr uint32_t kEndFitted = 0x7F;
constexpr uint32_t kUnfitted = '`';

// Rows of ink of the fitted glyphs above and below the baseline.
struct InkRows {
  int above = 0;
  int below = 0;
};

InkRows FittedInkRows(TTF_Font *font) {
  InkRows ink;
  for (uint32_t codepoint = kFirstFitted; codepoint < kEndFitted; ++codepoint) {
    int minX, maxX, minY, maxY, advance;
    if (codepoint != kUnfitted &&
        TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY,
                           &advance) == 0) {
      ink.above = std::max(ink.above, maxY);
      ink.below = std::max(ink.below, -minY);
    }
  }
  return ink;
}

bool Fits(TTF_Font *font, int advance, int inkHeight) {
  const int own = AdvanceOf(font, 'M');
  const InkRows ink = FittedInkRows(font);
  return own > 0 && own <= advance && ink.above + ink.below <= inkHeight;
}

// Sizes grow monotonically, so the size before the first that does not fit
// is the largest that does. The file is opened once and resized: false when
// not even the smallest size fits.
bool SetLargestFittingSize(TTF_Font *font, int advance, int inkHeight) {
  int largest = 0;
  for (int size = kSmallestSize; size <= kLargestSize; ++size) {
    if (TTF_SetFontSize(font, size) != 0 || !Fits(font, advance, inkHeight))
      break;
    largest = size;
  }
  return largest > 0 && TTF_SetFontSize(font, largest) == 0;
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

bool HasVisiblePixel(const SDL_Surface *surface) {
  for (int row = 0; row < surface->h; ++row) {
    const auto *pixels = reinterpret_cast<const uint32_t *>(
        static_cast<const Uint8 *>(surface->pixels) + row * surface->pitch);
    if (std::any_of(pixels, pixels + surface->w,
                    [](uint32_t pixel) { return (pixel >> 24) != 0; }))
      return true;
  }
  return false;
}

// The glyph's pixels as ARGB8888, the pages' format.
SDL_Surface *RenderGlyph(TTF_Font *font, uint32_t codepoint) {
  SDL_Surface *rendered =
      TTF_RenderGlyph32_Blended(font, codepoint, {255, 255, 255, 255});
  if (!rendered || rendered->format->format == SDL_PIXELFORMAT_ARGB8888)
    return rendered;
  SDL_Surface *converted =
      SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  return converted;
}

} // namespace

bool Font::Open(SDL_Renderer *renderer, const char *path, int advance,
                int lineHeight) {
  Close();
  // Outlines are the text drawn again a pixel aside each way, so the ink
  // keeps a clear row above and below within its line.
  font_ = TTF_OpenFont(path, kSmallestSize);
  if (!font_ || !SetLargestFittingSize(font_, advance, lineHeight - 2)) {
    Close();
    return false;
  }
  renderer_ = renderer;
  advance_ = advance;
  lineHeight_ = lineHeight;
  fontAdvance_ = AdvanceOf(font_, 'M');
  const int baseline = 1 + FittedInkRows(font_).above;
  glyphTop_ = baseline - TTF_FontAscent(font_);
  return true;
}

void Font::Close() {
  for (SDL_Texture *page : pages_)
    SDL_DestroyTexture(page);
  pages_.clear();
  pen_ = {};
  rowHeight_ = 0;
  glyphs_.clear();
  if (font_)
    TTF_CloseFont(font_);
  font_ = nullptr;
  renderer_ = nullptr;
  advance_ = 0;
  lineHeight_ = 0;
  fontAdvance_ = 0;
  glyphTop_ = 0;
}

void Font::Draw(int x, int y, std::string_view text, SDL_Color colour) {
  if (!font_)
    return;
  // Runs of glyphs on one page are drawn in order, as one mesh each.
  int runPage = -1;
  ForEachCodepoint(text, [&](uint32_t codepoint) {
    const Glyph &glyph = GlyphFor(codepoint);
    if (glyph.page >= 0) {
      if (glyph.page != runPage) {
        DrawRun(runPage);
        runPage = glyph.page;
      }
      const Corners at = RectangleCorners(float(x), float(y + glyphTop_),
                                          float(x + glyph.place.w),
                                          float(y + glyphTop_ + glyph.place.h));
      run_.Add(BuildMesh(at, glyph.place, glyph.place, {kPageSide, kPageSide},
                         false, colour));
    }
    x += glyph.advance;
  });
  DrawRun(runPage);
}

void Font::DrawRun(int page) {
  if (page >= 0)
    run_.Draw(renderer_, pages_[size_t(page)], SDL_BLENDMODE_BLEND);
  run_.Clear();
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
  // The font's own spacing, stretched to the line's.
  const int own = AdvanceOf(font_, codepoint);
  glyph.advance = (own * advance_ + fontAdvance_ / 2) / fontAdvance_;
  SDL_Surface *surface = RenderGlyph(font_, codepoint);
  if (!surface)
    return glyph;
  if (HasVisiblePixel(surface)) {
    glyph.page = Reserve(surface->w, surface->h, glyph.place);
    if (glyph.page >= 0)
      SDL_UpdateTexture(pages_[size_t(glyph.page)], &glyph.place,
                        surface->pixels, surface->pitch);
  }
  SDL_FreeSurface(surface);
  return glyph;
}

int Font::Reserve(int width, int height, SDL_Rect &place) {
  if (width > kPageSide || height > kPageSide)
    return -1;
  if (pen_.x + width > kPageSide) {
    pen_ = {0, pen_.y + rowHeight_ + kGlyphGap};
    rowHeight_ = 0;
  }
  if (pages_.empty() || pen_.y + height > kPageSide) {
    if (!OpenPage())
      return -1;
    pen_ = {};
    rowHeight_ = 0;
  }
  place = {pen_.x, pen_.y, width, height};
  pen_.x += width + kGlyphGap;
  rowHeight_ = std::max(rowHeight_, height);
  return int(pages_.size()) - 1;
}

// A clear page: what a glyph does not cover stays transparent.
bool Font::OpenPage() {
  SDL_Texture *page =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                        SDL_TEXTUREACCESS_STATIC, kPageSide, kPageSide);
  if (!page)
    return false;
  const std::vector<uint32_t> clear(size_t(kPageSide) * kPageSide, 0);
  SDL_UpdateTexture(page, nullptr, clear.data(), kPageSide * 4);
  SDL_SetTextureScaleMode(page, SDL_ScaleModeNearest);
  pages_.push_back(page);
  return true;
}

} // namespace kit
