/*
 * Draws one texture's colours over another while keeping the target's alpha, and keeps at most one
 * pending debt of such a draw in the session. DrawColoursKeepingAlpha turns each part into two
 * triangles whose texture coordinates are their positions over into's size, so from is stretched
 * over the whole of into. Only the parts are drawn. OweColours records a debt after paying any
 * earlier one. The other entry points call Pay when the texture about to be written, read or
 * cleared is one the debt involves.
 */
#include "KitOwedColours.h"

#include "KitState.h"
#include "KitTargets.h"

#include <utility>

namespace kit {
namespace {

constexpr int kTriangleIndices[] = {0, 1, 2, 0, 2, 3};

SDL_Vertex CornerVertex(int x, int y, SDL_Point size) {
  return {{float(x), float(y)},
          {255, 255, 255, 255},
          {float(x) / float(size.x), float(y) / float(size.y)}};
}

void Pay() {
  // Exchanging empties the session's debt before drawing, so a debt is paid at most once, even
  // when the draw fails.
  OwedColours owed = std::exchange(CurrentSession().owed, {});
  DrawColoursKeepingAlpha(owed.from, owed.into, owed.intoSize, owed.sampling,
                          owed.parts);
}

} // namespace

bool DrawColoursKeepingAlpha(SDL_Texture *from, SDL_Texture *into,
                             SDL_Point intoSize, int sampling,
                             const std::vector<SDL_Rect> &parts) {
  // For colour, source times one plus destination times zero, so from's colour replaces into's.
  // For alpha, source times zero plus destination times one, so into's alpha stays.
  const SDL_BlendMode keepAlpha = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (const SDL_Rect &part : parts) {
    const int base = int(vertices.size());
    for (int index : kTriangleIndices)
      indices.push_back(base + index);
    const int right = part.x + part.w, bottom = part.y + part.h;
    vertices.push_back(CornerVertex(part.x, part.y, intoSize));
    vertices.push_back(CornerVertex(right, part.y, intoSize));
    vertices.push_back(CornerVertex(right, bottom, intoSize));
    vertices.push_back(CornerVertex(part.x, bottom, intoSize));
  }
  if (vertices.empty())
    return true;
  Session &session = CurrentSession();
  PrepareSampling(from, sampling);
  bool drawn = SDL_SetTextureBlendMode(from, keepAlpha) == 0 &&
               SDL_SetRenderTarget(session.renderer, into) == 0 &&
               SDL_RenderGeometry(session.renderer, from, vertices.data(),
                                  int(vertices.size()), indices.data(),
                                  int(indices.size())) == 0;
  // The session's own target is restored whichever step failed.
  SelectTarget(session.target);
  return drawn;
}

void OweColours(OwedColours owed) {
  if (CurrentSession().owed.into)
    Pay();
  if (!owed.parts.empty())
    CurrentSession().owed = std::move(owed);
}

void PayOwedColoursBeforeWriting(SDL_Texture *texture) {
  const OwedColours &owed = CurrentSession().owed;
  if (texture && (texture == owed.into || texture == owed.from))
    Pay();
}

void PayOwedColoursBeforeReading(SDL_Texture *texture) {
  if (texture && texture == CurrentSession().owed.into)
    Pay();
}

void SettleOwedColoursBeforeClearing(SDL_Texture *texture) {
  OwedColours &owed = CurrentSession().owed;
  // Clearing the owing target makes its owed colours moot, so the debt is dropped unpaid. Any
  // other texture follows the rule for writes.
  if (texture && texture == owed.into)
    owed = {};
  else
    PayOwedColoursBeforeWriting(texture);
}

void ForgetOwedColours() {
  CurrentSession().owed = {};
}

} // namespace kit
