// Pictures: soft images turned into textures, and sub-pictures showing a
// part of a picture or render target.
#include "KitOpaqueArea.h"
#include "KitSeam.h"
#include "KitState.h"

namespace kit {
namespace {

// The image in ARGB8888, the textures' own format; nullptr on failure.
// Conversion turns a colour key into transparency.
SDL_Surface *InTextureFormat(SDL_Surface *surface) {
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    ++surface->refcount;
    return surface;
  }
  return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
}

// The picture of an image, with the maps of where it adds light and where
// it is opaque.
HandleRecord PictureOf(SDL_Surface *surface) {
  SDL_Surface *pixels = InTextureFormat(surface);
  if (!pixels)
    return {};
  SDL_Texture *texture =
      SDL_CreateTexture(CurrentSession().renderer, SDL_PIXELFORMAT_ARGB8888,
                        SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h);
  if (texture &&
      SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch) != 0) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  HandleRecord picture;
  if (texture) {
    picture =
        TextureRecord(HandleKind::Picture, texture, pixels->w, pixels->h, true);
    picture.lit = std::make_shared<const LitArea>(pixels);
    picture.opaque = LargestOpaqueRect(pixels);
  }
  SDL_FreeSurface(pixels);
  return picture;
}

HandleRecord *Drawable(int handle) {
  Session &session = CurrentSession();
  HandleRecord *record = session.handles.Find(handle);
  return session.running && record && record->IsDrawable() ? record : nullptr;
}

bool FitsInside(int x, int y, int width, int height,
                const HandleRecord &source) {
  return x >= 0 && y >= 0 && width >= 1 && height >= 1 &&
         width <= source.width - x && height <= source.height - y;
}

} // namespace
} // namespace kit

using namespace kit;

int KitPictureFromSoftImage(int softImage) {
  seam::Trace("KitPictureFromSoftImage", {softImage});
  Session &session = CurrentSession();
  HandleRecord *image = session.handles.Find(softImage, HandleKind::SoftImage);
  if (!session.running || !image)
    return KIT_NO_HANDLE;
  HandleRecord picture = PictureOf(image->surface);
  if (!picture.IsDrawable())
    return KIT_NO_HANDLE;
  return session.handles.Add(picture);
}

int KitCreateSubPicture(int x, int y, int width, int height, int source) {
  seam::Trace("KitCreateSubPicture", {x, y, width, height, source});
  HandleRecord *whole = Drawable(source);
  if (!whole || !FitsInside(x, y, width, height, *whole))
    return KIT_NO_HANDLE;
  HandleRecord part = *whole;
  part.kind = HandleKind::SubPicture;
  part.area = {whole->area.x + x, whole->area.y + y, width, height};
  part.width = width;
  part.height = height;
  return CurrentSession().handles.Add(part);
}

int KitGetPictureSize(int handle, int *width, int *height) {
  seam::Trace("KitGetPictureSize", {handle});
  HandleRecord *picture = Drawable(handle);
  if (!picture || !width || !height)
    return -1;
  *width = picture->width;
  *height = picture->height;
  return 0;
}
