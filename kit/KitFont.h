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

  // Opens the font at the point size whose advance is `advance` pixels.
  bool Open(SDL_Renderer *renderer, const char *path, int advance);
  void Close();

  int Advance() const { return advance_; }
  int Height() const;
  // Draws UTF-8 text with its top-left corner at (x, y) on the current
  // target.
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
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::vector<SDL_Texture *> pages_;
  // The next free spot on the last page, and the height of its row.
  SDL_Point pen_{};
  int rowHeight_ = 0;
  // The glyphs of one page awaiting their draw.
  MeshBatch run_;
};

} // namespace kit
