// The colour-keeping blend into a target with alpha is drawn only into the
// tiles that hold something: drawn with a blend, a fully transparent pixel
// shows nothing of its colour. The other tiles owe the blend's colours until
// the target is cleared. Whatever could see them pays the debt first: a
// write into either target, a read of the owing one other than a blended
// nearest draw of its drawn tiles, or a handle to either going away.
#pragma once

#include <SDL.h>

#include <vector>

namespace kit {

struct OwedColours {
  SDL_Texture *into = nullptr;
  SDL_Texture *from = nullptr;
  SDL_Point intoSize{};
  int sampling = 0;
  std::vector<SDL_Rect> parts;
};

// Stretches the whole of `from` over the whole of `into`, drawing only the
// parts, with `into`'s alpha kept.
bool DrawColoursKeepingAlpha(SDL_Texture *from, SDL_Texture *into,
                             SDL_Point intoSize, int sampling,
                             const std::vector<SDL_Rect> &parts);
// Records a debt; one owed before is paid first.
void OweColours(OwedColours owed);
void PayOwedColoursBeforeWriting(SDL_Texture *texture);
void PayOwedColoursBeforeReading(SDL_Texture *texture);
// A cleared target owes nothing; one whose colours are owed pays first.
void SettleOwedColoursBeforeClearing(SDL_Texture *texture);
void ForgetOwedColours();

} // namespace kit
