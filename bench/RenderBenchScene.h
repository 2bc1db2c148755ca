#pragma once
// The frame both render benchmarks draw: 2000 world sprites (rotated, a few
// tinted) and 200 UI images over them, from eight game sprites, laid out by a
// fixed pseudo-random sequence so the engine run and the bare SDL run put
// the same quads, in the same order, on the same pixels.
// Plain C++ only: the bare program includes it without the engine.
#include <string>
#include <vector>

namespace bench {

constexpr int kScreenW = 1280, kScreenH = 720;
constexpr int kSprites = 2000, kUiElements = 200;

inline const std::vector<std::string>& SpriteNames() {
  static const std::vector<std::string> names = {"bacteria_green", "bubble", "cotton_swab", "cream_jar",
                                                 "heart_fx",       "gauze",  "magnifier",   "needle"};
  return names;
}

/// One quad in screen pixels, origin bottom-left; rotation in degrees about its centre.
struct Quad {
  int texture;
  float cx, cy, w, h, rotation;
  float r, g, b, a;
};

struct Scene {
  std::vector<Quad> sprites, ui;
};

inline Scene MakeScene() {
  unsigned state = 12345u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
  };
  Scene s;
  int n = static_cast<int>(SpriteNames().size());
  for (int i = 0; i < kSprites; ++i) {
    Quad q;
    q.texture = static_cast<int>(next() * n) % n;
    q.cx = next() * kScreenW;
    q.cy = next() * kScreenH;
    q.w = 40 + next() * 50;
    q.h = q.w * (0.8f + next() * 0.4f);
    q.rotation = next() * 360;
    bool tinted = next() < 0.25f;
    q.r = tinted ? 0.6f : 1;
    q.g = 1;
    q.b = tinted ? 0.7f : 1;
    q.a = tinted ? 0.8f : 1;
    s.sprites.push_back(q);
  }
  for (int i = 0; i < kUiElements; ++i) {
    Quad q;
    q.texture = i % n;
    q.cx = 40 + static_cast<float>(i % 20) * 62;
    q.cy = 40 + static_cast<float>(i / 20) * 68;
    q.w = 56;
    q.h = 56;
    q.rotation = 0;
    q.r = q.g = q.b = 1;
    q.a = i % 5 == 0 ? 0.5f : 1;
    s.ui.push_back(q);
  }
  return s;
}

}  // namespace bench
