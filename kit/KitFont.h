// A TrueType font drawn from white glyphs packed into shared textures, so
// each glyph is rasterised once and a line of text is one textured mesh.
// A renderer pays for every change of texture, and menus print hundreds of
// glyphs a frame.
#pragma once

#include "KitMesh.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kit {

class Font {
public:
  Font() = default;
  Font(const Font &) = delete;
  Font &operator=(const Font &) = delete;
  ~Font() { Close(); }

  // Opens the font at the largest point size whose characters fit an
  // advance of `advance` pixels and whose ASCII letters, digits and
  // punctuation (the backtick aside) fit, outline included, a line of
  // `lineHeight` rows; characters are spaced `advance` pixels apart.
  bool Open(SDL_Renderer *renderer, const char *path, int advance,
            int lineHeight);
  void Close();

  int Advance() const { return advance_; }
  int Height() const { return lineHeight_; }
  // Draws UTF-8 text with its line's top-left corner at (x, y) on the
  // current target.
  void Draw(int x, int y, std::string_view text, SDL_Color colour);
  // The width in pixels the text takes when drawn.
  int Measure(std::string_view text);

private:
  // A glyph with no visible pixel has no page.
  struct Glyph {
    int page = -1;
    SDL_Rect place{};
    int advance = 0;
  };

  const Glyph &GlyphFor(uint32_t codepoint);
  Glyph MakeGlyph(uint32_t codepoint);
  // Where a glyph of this size goes, opening a row or a page as needed;
  // -1 when no page can be made.
  int Reserve(int width, int height, SDL_Rect &place);
  bool OpenPage();
  void DrawRun(int page);

  SDL_Renderer *renderer_ = nullptr;
  TTF_Font *font_ = nullptr;
  int advance_ = 0;
  int lineHeight_ = 0;
  // The font's own advance, which advance_ stretches.
  int fontAdvance_ = 0;
  // Where a glyph's image starts below the line's top: its baseline lies
  // just below the tallest ink of those fitted to the line.
  int glyphTop_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::vector<SDL_Texture *> pages_;
  // The next free spot on the last page, and the height of its row.
  SDL_Point pen_{};
  int rowHeight_ = 0;
  // The glyphs of one page awaiting their draw.
  MeshBatch run_;
};

} // namespace kit
