// The one handle space shared by everything the program can name: each
// handle maps to a small record whose kind says what it holds.
#pragma once

#include "KitDrawnTiles.h"
#include "KitLitArea.h"

#include <SDL.h>

#include <memory>
#include <unordered_map>

namespace kit {

struct Voice;

enum class HandleKind { RenderTarget, Picture, SubPicture, SoftImage, Sound };

// A texture shared by a picture and its sub-pictures: the last record
// holding it destroys it.
using SharedTexture = std::shared_ptr<SDL_Texture>;
SharedTexture ShareTexture(SDL_Texture *texture);

struct HandleRecord {
  HandleKind kind = HandleKind::RenderTarget;
  SharedTexture owner;
  // owner.get(), kept at hand for the drawing path.
  SDL_Texture *texture = nullptr;
  // The part of the texture the handle shows: all of it but for
  // sub-pictures.
  SDL_Rect area{};
  int width = 0;
  int height = 0;
  bool alpha = false;
  // Pictures made from images only: targets change what they hold.
  std::shared_ptr<const LitArea> lit;
  // The same: a rectangle of the texture whose every pixel is opaque.
  SDL_Rect opaque{};
  // Render targets with alpha only.
  std::shared_ptr<DrawnTiles> drawn;
  // Soft images only.
  SDL_Surface *surface = nullptr;
  // Sounds only; the voice goes with the record.
  std::shared_ptr<Voice> voice;

  bool IsDrawable() const { return texture != nullptr; }
};

// A record showing the whole texture, which it takes ownership of.
HandleRecord TextureRecord(HandleKind kind, SDL_Texture *texture, int width,
                           int height, bool alpha);

class HandleTable {
public:
  // Takes ownership of the record's resources; handles count up from 1 and
  // are not reused until Clear.
  int Add(const HandleRecord &record);
  HandleRecord *Find(int handle);
  // The record when it is of that kind, else nullptr.
  HandleRecord *Find(int handle, HandleKind kind);
  // Releases the record's resources; false for an unknown handle.
  bool Remove(int handle);
  void Clear();

private:
  std::unordered_map<int, HandleRecord> records_;
  int next_ = 1;
};

} // namespace kit
