// Render targets and the current target.
#include "KitTargets.h"

#include "KitSeam.h"
#include "KitState.h"

namespace kit {
namespace {

// Looks the current target up among handles of every kind. With no record, or one without alpha,
// the target counts as opaque.
bool CurrentTargetHasAlpha() {
  HandleRecord *record = CurrentSession().handles.Find(CurrentSession().target);
  return record && record->alpha;
}

// In this file only render targets made with alpha get tiles, so any other handle gives null.
DrawnTiles *TilesOf(int handle) {
  HandleRecord *record =
      CurrentSession().handles.Find(handle, HandleKind::RenderTarget);
  return record ? record->drawn.get() : nullptr;
}

} // namespace

// Clears whichever texture or window the renderer has selected, to transparent black with alpha
// and to opaque black without. It leaves that black as the draw colour.
bool ClearSelected(bool alpha) {
  SDL_Renderer *renderer = CurrentSession().renderer;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, alpha ? 0 : 255);
  return SDL_RenderClear(renderer) == 0;
}

// Makes and clears a target texture, then puts the renderer back on the session's target, so
// making a target never moves drawing elsewhere.
SDL_Texture *NewTargetTexture(int width, int height, bool alpha) {
  Session &session = CurrentSession();
  SDL_Texture *texture =
      SDL_CreateTexture(session.renderer, SDL_PIXELFORMAT_ARGB8888,
                        SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture)
    return nullptr;
  // When drawn elsewhere, an alpha target blends and an opaque one replaces what lies beneath.
  SDL_SetTextureBlendMode(texture,
                          alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  // Selected just long enough to clear it, so its contents start defined.
  SDL_SetRenderTarget(session.renderer, texture);
  bool cleared = ClearSelected(alpha);
  SelectTarget(session.target);
  // The session's target is selected again before this check, so a failed clear still leaves
  // drawing where it was.
  if (!cleared) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

SDL_Texture *TargetTexture(int handle) {
  HandleRecord *record =
      CurrentSession().handles.Find(handle, HandleKind::RenderTarget);
  return record ? record->texture : nullptr;
}

// Drawing straight into the window spares every frame a full-screen copy
// and the wait for the texture it would copy from.
bool SelectTarget(int handle) {
  Session &session = CurrentSession();
  SDL_Texture *texture =
      handle == KIT_BACK_BUFFER ? session.standInFrame : TargetTexture(handle);
  // An unknown handle fails without touching the renderer. The back buffer always gets this far,
  // because null selects the window.
  return (texture || handle == KIT_BACK_BUFFER) &&
         SDL_SetRenderTarget(session.renderer, texture) == 0;
}

bool FitBackBuffer(int width, int height) {
  Session &session = CurrentSession();
  SDL_DestroyTexture(session.standInFrame);
  session.standInFrame = nullptr;
  bool fitsSurface =
      width == session.surfaceWidth && height == session.surfaceHeight;
  if (session.headless && !fitsSurface) {
    session.standInFrame = NewTargetTexture(width, height, false);
    if (!session.standInFrame)
      return false;
  }
  // A resized window shows black until the program draws again.
  bool cleared = SelectTarget(KIT_BACK_BUFFER) && ClearSelected(false);
  // Goes back to the program's target, which may be a render target, whether or not the clear
  // worked.
  SelectTarget(session.target);
  return cleared;
}

void MarkDrawn(const SDL_Rect &area) {
  const int target = CurrentSession().target;
  // Owed colours on the target's texture are paid before any write. On an alpha target the area is
  // then recorded as drawn.
  PayOwedColoursBeforeWriting(TargetTexture(target));
  if (DrawnTiles *tiles = TilesOf(target))
    tiles->Mark(area);
}

void MarkAllDrawn(int handle) {
  PayOwedColoursBeforeWriting(TargetTexture(handle));
  if (DrawnTiles *tiles = TilesOf(handle))
    tiles->MarkAll();
}

// Any mode other than bilinear means nearest.
void PrepareSampling(SDL_Texture *texture, int sampling) {
  SDL_ScaleMode wanted = sampling == kBilinearSampling ? SDL_ScaleModeLinear
                                                       : SDL_ScaleModeNearest;
  SDL_ScaleMode current;
  // Skipping an unchanged mode spares a flush of the batched draws.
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
  // Recorded only after the renderer has accepted it, so a failed call leaves both the renderer
  // and the session where they were.
  session.target = handle;
  return 0;
}

int KitSetSamplingMode(int mode) {
  seam::Trace("KitSetSamplingMode", {mode});
  // Only stored in the session, with no running check, so the mode can be chosen before KitInit.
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
  HandleRecord target =
      TextureRecord(HandleKind::RenderTarget, texture, width, height, alpha);
  // Only alpha targets track which tiles have been drawn.
  if (alpha)
    target.drawn = std::make_shared<DrawnTiles>(width, height);
  return session.handles.Add(target);
}

int KitDeleteHandle(int handle, int reserved) {
  seam::Trace("KitDeleteHandle", {handle, reserved});
  Session &session = CurrentSession();
  if (!session.running)
    return -1;
  // Owed colours on the texture are paid while its record still exists.
  if (HandleRecord *record = session.handles.Find(handle))
    PayOwedColoursBeforeWriting(record->texture);
  if (!session.handles.Remove(handle))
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
  const int target = CurrentSession().target;
  // Clearing settles owed colours, where a draw pays them (see MarkDrawn).
  SettleOwedColoursBeforeClearing(TargetTexture(target));
  // A cleared alpha target has no drawn tiles left.
  if (DrawnTiles *tiles = TilesOf(target))
    tiles->Clear();
  // Transparent black for an alpha target, opaque black for the back buffer or an opaque target.
  return ClearSelected(CurrentTargetHasAlpha()) ? 0 : -1;
}
