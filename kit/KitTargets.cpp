// Render targets and the current target.
#include "KitTargets.h"

#include "KitSeam.h"
#include "KitState.h"

namespace kit {
namespace {

bool ClearCurrent(bool alpha) {
  SDL_Renderer *renderer = CurrentSession().renderer;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, alpha ? 0 : 255);
  return SDL_RenderClear(renderer) == 0;
}

bool CurrentTargetHasAlpha() {
  HandleRecord *record = CurrentSession().handles.Find(CurrentSession().target);
  return record && record->alpha;
}

} // namespace

SDL_Texture *NewTargetTexture(int width, int height, bool alpha) {
  Session &session = CurrentSession();
  SDL_Texture *texture =
      SDL_CreateTexture(session.renderer, SDL_PIXELFORMAT_ARGB8888,
                        SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture)
    return nullptr;
  SDL_SetTextureBlendMode(texture,
                          alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(session.renderer, texture);
  bool cleared = ClearCurrent(alpha);
  SelectTarget(session.target);
  if (!cleared) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

SDL_Texture *TargetTexture(int handle) {
  Session &session = CurrentSession();
  if (handle == KIT_BACK_BUFFER)
    return session.backBuffer;
  HandleRecord *record = session.handles.Find(handle, HandleKind::RenderTarget);
  return record ? record->texture : nullptr;
}

bool SelectTarget(int handle) {
  SDL_Texture *texture = TargetTexture(handle);
  return texture &&
         SDL_SetRenderTarget(CurrentSession().renderer, texture) == 0;
}

void PrepareSampling(SDL_Texture *texture, int sampling) {
  SDL_ScaleMode wanted = sampling == kBilinearSampling ? SDL_ScaleModeLinear
                                                       : SDL_ScaleModeNearest;
  SDL_ScaleMode current;
  if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == wanted)
    return;
  // A batching renderer applies the mode when the batch runs, so copies
  // already queued must run first.
  SDL_RenderFlush(CurrentSession().renderer);
  SDL_SetTextureScaleMode(texture, wanted);
}

} // namespace kit

using namespace kit;

int KitSetRenderTarget(int handle) {
  seam::Trace("KitSetRenderTarget", {handle});
  Session &session = CurrentSession();
  if (!session.running || !SelectTarget(handle))
    return -1;
  session.target = handle;
  return 0;
}

int KitSetSamplingMode(int mode) {
  seam::Trace("KitSetSamplingMode", {mode});
  if (mode != kNearestSampling && mode != kBilinearSampling)
    return -1;
  CurrentSession().sampling = mode;
  return 0;
}

int KitCreateRenderTarget(int width, int height, int withAlpha) {
  seam::Trace("KitCreateRenderTarget", {width, height, withAlpha});
  Session &session = CurrentSession();
  if (!session.running || width < 1 || height < 1)
    return KIT_NO_HANDLE;
  bool alpha = withAlpha != 0;
  SDL_Texture *texture = NewTargetTexture(width, height, alpha);
  if (!texture)
    return KIT_NO_HANDLE;
  return session.handles.Add(
      TextureRecord(HandleKind::RenderTarget, texture, width, height, alpha));
}

int KitDeleteHandle(int handle, int reserved) {
  seam::Trace("KitDeleteHandle", {handle, reserved});
  Session &session = CurrentSession();
  if (!session.running || !session.handles.Remove(handle))
    return -1;
  // Drawing goes on into the back buffer rather than into nothing.
  if (handle == session.target) {
    session.target = KIT_BACK_BUFFER;
    SelectTarget(KIT_BACK_BUFFER);
  }
  return 0;
}

int KitClearTarget(int reserved) {
  seam::Trace("KitClearTarget", {reserved});
  if (!CurrentSession().running)
    return -1;
  return ClearCurrent(CurrentTargetHasAlpha()) ? 0 : -1;
}
