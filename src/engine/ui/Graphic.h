#pragma once
// UI graphics: Graphic (base: colour, raycast target), Image (simple, sliced,
// filled), Text (SDL_ttf; Latin and CJK), and the masks RectMask2D and Mask.
// A graphic draws into its RectTransform's rect on its canvas; CanvasGroup
// alpha multiplies in; colours are clamped only when drawn.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

template <class T> class TypeBuilder;
class Canvas;
class RectTransform;

/// What a graphic needs to draw itself this frame.
struct GraphicDraw {
  Renderer* renderer = nullptr;
  Affine2 toScreen;        // graphic's local rect space -> screen pixels
  float alpha = 1;         // canvas-group alpha from above
  float pixelsPerUnit = 1; // screen pixels per local unit (for text raster size)
  const Color* colorOverride = nullptr;  // shadows and outlines draw in their colour
};

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  /// Multiplies into color when drawn; widgets tint with it so they do not
  /// overwrite the colour game code sets.
  Color tintColor() const { return tint_; }
  void SetTintColor(Color c) { tint_ = c; }
  /// Alpha used when drawn and hit-tested (color.a * tint.a).
  RectTransform* rectTransform() const;
  /// The nearest canvas above (null when the graphic is on no canvas).
  Canvas* canvas() const;
  /// Whether the screen point is inside this graphic's rect (no mask or group test).
  virtual bool ContainsScreenPoint(Vec2 screen) const;
  /// Draws the graphic; called by the canvas draw pass in hierarchy order.
  virtual void Draw(const GraphicDraw& d) = 0;
  /// Size the graphic would like (layout groups, content size fitters).
  virtual Vec2 preferredSize() const { return {0, 0}; }

  static void Reflect(TypeBuilder<Graphic>& t);

 private:
  Color tint_{1, 1, 1, 1};
};

/// Simple stretches the sprite over the rect; Sliced keeps the sprite's
/// borders at their size and stretches the middle; Tiled repeats the whole
/// sprite at its native size; Filled shows a part (bars, radial timers).
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // fillOrigin: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
  // Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
  AssetRef<Sprite> sprite;
  Type type = Type::Simple;  // "imageType" in scene data ("type" names the component there)
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;

  /// The sprite asset (null when none or not loadable); compare sprites by this pointer.
  Sprite* GetSprite() const { return sprite.get(); }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite = AssetRef<Sprite>(std::move(s)); }
  /// Sizes the rect to the sprite's pixel size.
  void SetNativeSize();

  void Draw(const GraphicDraw& d) override;
  Vec2 preferredSize() const override;
  static void Reflect(TypeBuilder<Image>& t);
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };
  std::string text;
  /// "" picks automatically: the CJK font when the text has CJK characters,
  /// else the Latin one; "latin", "cjk", or a .ttf/.ttc file under the data folder.
  std::string font;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  /// Size of the laid-out text at fontSize (no wrapping beyond the rect width when wrapping).
  Vec2 preferredSize() const override;
  void Draw(const GraphicDraw& d) override;
  static void Reflect(TypeBuilder<Text>& t);

 private:
  // Inputs of the last preferredSize.
  struct PrefKey {
    int fontSize = 0, style = 0;
    float lineSpacing = 0;
    int wrap = 0;
    bool operator==(const PrefKey&) const = default;
  };
  mutable PrefKey prefKey_;
  mutable std::string prefText_, prefFont_;
  mutable bool prefValid_ = false;
  mutable Vec2 pref_;
};

/// Clips descendants' drawing and hits to its rect (screen-aligned bounds).
class RectMask2D : public Component {
 public:
  /// The clip rectangle on screen (bounds of the rect's corners).
  Rect ScreenRect() const;
  static void Reflect(TypeBuilder<RectMask2D>& t);
};

/// Clips descendants to the rect of the graphic on the same object;
/// showMaskGraphic false hides that graphic itself.
class Mask : public Component {
 public:
  bool showMaskGraphic = true;
  Rect ScreenRect() const;
  static void Reflect(TypeBuilder<Mask>& t);
};

/// Draws the graphic again offset, in effectColor, underneath.
class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
  bool useGraphicAlpha = true;
  static void Reflect(TypeBuilder<Shadow>& t);
};

/// Like Shadow at four diagonal offsets.
class Outline : public Shadow {
 public:
  static void Reflect(TypeBuilder<Outline>& t);
};

/// Pixel bounds (origin bottom-left) of a text rendered at `pixelSize`, for tests and tools.
Vec2 MeasureText(const std::string& text, int pixelSize, const std::string& font = {});
/// True when the UTF-8 string contains a CJK ideograph, kana or full-width punctuation.
bool HasCjk(const std::string& utf8);

}  // namespace eng
