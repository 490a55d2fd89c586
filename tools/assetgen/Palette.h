// The shared palette of every picture: a deep blue night with teal light,
// warm amber accents and leaf greens, and the pale day of the high floors.
#pragma once

#include "Canvas.h"

namespace palette {
constexpr Colour Ink{0.04f, 0.05f, 0.10f};
constexpr Colour Night{0.08f, 0.12f, 0.26f};
constexpr Colour Dusk{0.22f, 0.20f, 0.42f};
constexpr Colour Teal{0.14f, 0.52f, 0.60f};
constexpr Colour Cyan{0.55f, 0.95f, 1.00f};
constexpr Colour Amber{1.00f, 0.72f, 0.30f};
constexpr Colour Rose{0.95f, 0.35f, 0.45f};
constexpr Colour Leaf{0.35f, 0.72f, 0.32f};
constexpr Colour Moss{0.12f, 0.30f, 0.16f};
constexpr Colour Wood{0.58f, 0.38f, 0.20f};
constexpr Colour Bark{0.30f, 0.18f, 0.10f};
constexpr Colour Stone{0.56f, 0.57f, 0.62f};
constexpr Colour White{1.0f, 1.0f, 1.0f};
constexpr Colour Sky{0.76f, 0.87f, 1.00f};
constexpr Colour Haze{0.90f, 0.94f, 1.00f};
constexpr Colour Lilac{0.84f, 0.85f, 0.96f};
constexpr Colour Blush{1.00f, 0.91f, 0.90f};
constexpr Colour Clear{0.0f, 0.0f, 0.0f, 0.0f};
} // namespace palette

// Picture index of the picture file at its size, as the generator writes it.
Canvas drawnPicture(int index);

// Draw the picture of the given index into a canvas of its size, one
// function per kind of content.
void drawEffect(Canvas &picture, int index);
void drawTiles(Canvas &picture, int index);
void drawScene(Canvas &picture, int index);
void drawSprites(Canvas &picture, int index);
