// A TrueType font drawn through a cache of one white texture per glyph, so
// text costs a few texture copies and is rasterised only once per glyph.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string_view>
#include <unordered_map>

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
  struct Glyph {
    SDL_Texture *texture = nullptr;
    int width = 0;
    int height = 0;
    int advance = 0;
  };

  const Glyph &GlyphFor(uint32_t codepoint);
  Glyph MakeGlyph(uint32_t codepoint);

  SDL_Renderer *renderer_ = nullptr;
  TTF_Font *font_ = nullptr;
  int advance_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
};

} // namespace kit
