// Soft images: decoded pictures in memory, read and written pixel by pixel
// before they become pictures.
#include "KitSeam.h"
#include "KitState.h"

#include <SDL_image.h>

#include <cstring>

namespace kit {
namespace {

// Tries SDL_image's format detection first and then reads the bytes as TGA. Each attempt opens its
// own stream over the same memory, and the load closes that stream.
SDL_Surface *Decode(const void *data, int size) {
  SDL_Surface *surface = IMG_Load_RW(SDL_RWFromConstMem(data, size), 1);
  if (surface)
    return surface;
  // TGA files carry no signature to be recognised by, so they are named.
  return IMG_LoadTyped_RW(SDL_RWFromConstMem(data, size), 1, "TGA");
}

// A null surface from a failed decode or create gives KIT_NO_HANDLE; otherwise the record keeps
// the surface and its size.
int AddSoftImage(SDL_Surface *surface) {
  if (!surface)
    return KIT_NO_HANDLE;
  HandleRecord record;
  record.kind = HandleKind::SoftImage;
  record.surface = surface;
  record.width = surface->w;
  record.height = surface->h;
  return CurrentSession().handles.Add(record);
}

// Null unless the session runs and the handle names a soft image, so every public call below fails
// with -1 on a handle of another kind.
SDL_Surface *SoftImage(int handle) {
  Session &session = CurrentSession();
  HandleRecord *record = session.handles.Find(handle, HandleKind::SoftImage);
  return session.running && record ? record->surface : nullptr;
}

// The pixel's bytes when it lies inside the image.
Uint8 *PixelAt(SDL_Surface *surface, int x, int y) {
  // A null surface lands here too, so an unknown handle and an out-of-range pixel both reach the
  // caller as null.
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h)
    return nullptr;
  // Rows lie pitch bytes apart, which can exceed width times bytes per pixel: at 4 bytes per
  // pixel, (3, 2) starts at 2 * pitch + 12.
  return static_cast<Uint8 *>(surface->pixels) + y * surface->pitch +
         x * surface->format->BytesPerPixel;
}

// A channel must fit a byte, 0 to 255 inclusive.
bool IsChannel(int value) {
  return value >= 0 && value <= 255;
}

} // namespace
} // namespace kit

using namespace kit;

int KitLoadSoftImageFromMemory(const void *data, int size) {
  seam::Trace("KitLoadSoftImageFromMemory", {size});
  if (!CurrentSession().running || !data || size < 1)
    return KIT_NO_HANDLE;
  return AddSoftImage(Decode(data, size));
}

int KitGetSoftImageSize(int softImage, int *width, int *height) {
  seam::Trace("KitGetSoftImageSize", {softImage});
  SDL_Surface *surface = SoftImage(softImage);
  if (!surface || !width || !height)
    return -1;
  *width = surface->w;
  *height = surface->h;
  return 0;
}

int KitCreateSoftImage(int width, int height) {
  seam::Trace("KitCreateSoftImage", {width, height});
  if (!CurrentSession().running || width < 1 || height < 1)
    return KIT_NO_HANDLE;
  // Each new pixel is one 32-bit ARGB word.
  return AddSoftImage(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
}

int KitCopySoftImageRect(int sourceX, int sourceY, int width, int height,
                         int source, int destinationX, int destinationY,
                         int destination) {
  seam::Trace("KitCopySoftImageRect",
              {sourceX, sourceY, width, height, source, destinationX,
               destinationY, destination});
  SDL_Surface *from = SoftImage(source);
  SDL_Surface *to = SoftImage(destination);
  // Both handles must be live soft images and must differ, so a copy within one image returns -1.
  if (!from || !to || from == to)
    return -1;
  SDL_Rect taken{sourceX, sourceY, width, height};
  SDL_Rect placed{destinationX, destinationY, width, height};
  // With blending off, the blit replaces destination pixels, alpha included, instead of mixing
  // into them. The mode stays set on the source surface afterwards.
  SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
  // SDL clips both rectangles to their surfaces, so a rectangle partly outside copies only the
  // overlap.
  return SDL_BlitSurface(from, &taken, to, &placed) == 0 ? 0 : -1;
}

int KitDeleteSoftImage(int softImage) {
  seam::Trace("KitDeleteSoftImage", {softImage});
  // Checked first so that only a live soft image's handle is removed here, and only while the
  // session runs.
  if (!SoftImage(softImage))
    return -1;
  return CurrentSession().handles.Remove(softImage) ? 0 : -1;
}

int KitGetSoftPixel(int softImage, int x, int y, int *r, int *g, int *b,
                    int *a) {
  seam::Trace("KitGetSoftPixel", {softImage, x, y});
  SDL_Surface *surface = SoftImage(softImage);
  const Uint8 *bytes = PixelAt(surface, x, y);
  // The out pointers are checked only after the lookup, and any one of them null gives -1.
  if (!bytes || !r || !g || !b || !a)
    return -1;
  Uint32 pixel = 0;
  // Copies only the pixel's own bytes into a zeroed word, so a format narrower than 32 bits reads
  // none of its neighbours.
  std::memcpy(&pixel, bytes, surface->format->BytesPerPixel);
  Uint8 red, green, blue, alpha;
  // Decoded by the surface's own format, so an image of any pixel layout reads back as channels
  // from 0 to 255.
  SDL_GetRGBA(pixel, surface->format, &red, &green, &blue, &alpha);
  *r = red;
  *g = green;
  *b = blue;
  *a = alpha;
  return 0;
}

int KitSetSoftPixel(int softImage, int x, int y, int r, int g, int b, int a) {
  seam::Trace("KitSetSoftPixel", {softImage, x, y, r, g, b, a});
  SDL_Surface *surface = SoftImage(softImage);
  Uint8 *bytes = PixelAt(surface, x, y);
  // A channel out of range fails the whole call and writes nothing; it is not clamped.
  if (!bytes || !IsChannel(r) || !IsChannel(g) || !IsChannel(b) ||
      !IsChannel(a))
    return -1;
  // Encoded into the surface's format; a format without alpha drops the alpha given.
  Uint32 pixel =
      SDL_MapRGBA(surface->format, Uint8(r), Uint8(g), Uint8(b), Uint8(a));
  // Writes exactly as many bytes as KitGetSoftPixel reads.
  std::memcpy(bytes, &pixel, surface->format->BytesPerPixel);
  return 0;
}
