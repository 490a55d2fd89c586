// Animated effects: the spark, the death burst, the enemy appearance, the
// floor clear, the respawn-point icon and the meteors. Every frame stays
// inside its cell with a clear margin, so bilinear sampling of one frame
// never picks up its neighbour.
#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float Pi = 3.14159265f;
constexpr int Margin = 3;

// One animation frame: its cell and its place in the animation.
struct Frame {
  Canvas &canvas;
  int left, top, width, height;
  float t; // 0 on the first frame, 1 on the last
  float cx() const { return left + width / 2.0f; }
  float cy() const { return top + height / 2.0f; }
  void glow(float x, float y, float radius, const Colour &colour,
            float strength) const {
    canvas.softGlow(x, y, radius, colour, strength, left + Margin, top + Margin,
                    width - 2 * Margin, height - 2 * Margin);
  }
};

using FrameDrawer = void (*)(const Frame &frame, int variant);

void forEachFrame(Canvas &canvas, int cellWidth, int cellHeight, int frames,
                  FrameDrawer draw, int variant = 0) {
  const int columns = canvas.width() / cellWidth;
  for (int i = 0; i < frames; ++i) {
    const Frame frame{canvas,
                      (i % columns) * cellWidth,
                      (i / columns) * cellHeight,
                      cellWidth,
                      cellHeight,
                      frames > 1 ? float(i) / float(frames - 1) : 0.0f};
    draw(frame, variant);
  }
}

void spark(const Frame &frame, int) {
  const float size = 16.0f;
  frame.glow(frame.cx(), frame.cy(), size * 2.2f, palette::White, 0.55f);
  frame.glow(frame.cx(), frame.cy(), size, palette::White, 1.0f);
}

// Shards flying out from a hot centre, cooling from amber to rose.
void deathBurst(const Frame &frame, int) {
  const float t = frame.t;
  const float fade = 1.0f - t;
  frame.glow(frame.cx(), frame.cy(), 20 + 30 * t, palette::White,
             1.2f * fade * fade);
  const Colour heat = mix(palette::Amber, palette::Rose, t);
  for (int i = 0; i < 12; ++i) {
    const float angle = 2 * Pi * float(i) / 12 + 0.3f * float(i % 3);
    const float reach = (18 + 34 * t) * (0.8f + 0.2f * float(i % 2));
    frame.glow(frame.cx() + reach * std::cos(angle),
               frame.cy() + reach * std::sin(angle), 9 - 4 * t, heat,
               1.1f * fade);
  }
  const float ring = 10 + 44 * t;
  for (int i = 0; i < 48; ++i) {
    const float angle = 2 * Pi * float(i) / 48;
    frame.glow(frame.cx() + ring * std::cos(angle),
               frame.cy() + ring * std::sin(angle), 4, heat, 0.5f * fade);
  }
}

// Motes spiral inward, gather into a ring and flash.
void enemyAppear(const Frame &frame, int) {
  const float t = frame.t;
  const float gather = std::min(1.0f, t / 0.7f);
  const float radius = 50 * (1 - gather) + 14;
  for (int i = 0; i < 8; ++i) {
    const float angle = 2 * Pi * float(i) / 8 + 3 * gather;
    frame.glow(frame.cx() + radius * std::cos(angle),
               frame.cy() + radius * std::sin(angle), 7, palette::Cyan,
               0.5f + 0.5f * gather);
  }
  const float flash = t > 0.7f ? (1 - t) / 0.3f : 0;
  const float burst = t > 0.7f ? (t - 0.7f) / 0.3f : 0;
  frame.glow(frame.cx(), frame.cy(), 16 + 30 * burst, palette::White, flash);
}

// Rays and a widening band of light sweep out from the player.
void floorClear(const Frame &frame, int) {
  const float t = frame.t;
  const float fade = 1 - t * t;
  const float spread = 60 + 240 * t;
  for (int i = 0; i < 24; ++i) {
    const float x = frame.cx() + spread * (float(i) / 23 * 2 - 1);
    const float lift = 30 * std::sin(Pi * float(i) / 23);
    frame.glow(x, frame.cy() - lift * t, 10 + 8 * (1 - t), palette::Amber,
               0.8f * fade);
  }
  frame.glow(frame.cx(), frame.cy(), 40 + 70 * t, palette::White, 1.3f * fade);
  frame.glow(frame.cx(), frame.cy(), 100 + 30 * t, palette::Amber,
             0.35f * fade);
}

// A turning diamond with a pulsing core.
void respawnIcon(const Frame &frame, int) {
  const float angle = 2 * Pi * frame.t * 0.9f;
  const float pulse = 0.75f + 0.25f * std::cos(2 * Pi * frame.t);
  frame.glow(frame.cx(), frame.cy(), 70 * pulse, palette::Teal, 0.6f);
  for (int corner = 0; corner < 4; ++corner) {
    const float a0 = angle + Pi / 2 * float(corner);
    const float a1 = a0 + Pi / 2;
    const float r = 46;
    const float x0 = frame.cx() + r * std::cos(a0) * 0.6f;
    const float y0 = frame.cy() + r * std::sin(a0);
    const float x1 = frame.cx() + r * std::cos(a1) * 0.6f;
    const float y1 = frame.cy() + r * std::sin(a1);
    frame.canvas.line(x0, y0, x1, y1, 6, palette::Cyan);
  }
  frame.glow(frame.cx(), frame.cy(), 24, palette::White, pulse);
}

// A glowing head moving down-left, its tail streaming up-right; the nine
// meteors differ in colour and size, the frames in flicker and tail.
void meteor(const Frame &frame, int variant) {
  static const Colour tints[] = {palette::Amber, palette::Cyan, palette::Rose,
                                 palette::White, palette::Leaf};
  const Colour tint = tints[variant % 5];
  const float size = 5.0f + float(variant % 3) * 2.0f;
  const float flicker = 0.85f + 0.15f * std::sin(2 * Pi * frame.t * 5);
  const float headX = frame.cx() - 18, headY = frame.cy() + 18;
  const float tail = 50 + 10 * std::sin(2 * Pi * frame.t * 2);
  for (int i = 20; i >= 0; --i) {
    const float along = float(i) / 20;
    frame.glow(headX + tail * along, headY - tail * along,
               size * (1.6f - along), tint, 0.5f * (1 - along) * flicker);
  }
  frame.glow(headX, headY, size * 2.5f, tint, 0.7f * flicker);
  frame.glow(headX, headY, size, palette::White, 1.0f);
}

// Meteors are drawn additively, so black adds nothing.
void fillBlack(Canvas &canvas) {
  canvas.fillRect(0, 0, canvas.width(), canvas.height(), {0, 0, 0});
}

} // namespace

void drawEffect(Canvas &picture, int index) {
  switch (index) {
  case 3:
    forEachFrame(picture, 120, 120, 15, spark);
    return;
  case 14:
    forEachFrame(picture, 120, 120, 10, deathBurst);
    return;
  case 26:
    forEachFrame(picture, 120, 120, 14, enemyAppear);
    return;
  case 32:
    forEachFrame(picture, 640, 240, 7, floorClear);
    return;
  case 57:
    forEachFrame(picture, 200, 200, 10, respawnIcon);
    return;
  default:
    fillBlack(picture);
    forEachFrame(picture, 120, 120, 20, meteor, index - 42);
  }
}
