// What canvases put on screen: image types, group alpha, masks, mirrored and
// flattened elements, colour clamping and text (Latin and Chinese).
#include <SDL.h>
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "engine/render/Sprite.h"

namespace hc::test {
namespace {

using eng::Color;

// Loads small canvas scenes from JSON, renders them into a 200 x 200 software target and compares
// single pixels or ink counts with the expected picture. The fixture holds the target for one
// test; Draw renders a frame into it and At reads a pixel back, so a change to the scene needs a
// new Draw before it can be checked. Node positions are offsets from the screen centre with y up,
// so a node at (50, -50) has its middle at pixel (150, 50). Two hand-made sprites supply known
// colours at known places.
class GraphicDrawTest : public CanvasFixture {
 public:
  void SetUp() override {
    CanvasFixture::SetUp();
    SetScreen(200, 200);
    target = std::make_unique<SoftwareTarget>(200, 200);
  }
  void TearDown() override {
    // Released before the base teardown; left to the destructor, the target and its renderer would
    // outlive it.
    target.reset();
    CanvasFixture::TearDown();
  }
  void Draw() { eng::RenderFrame(*target->renderer); }
  SDL_Color At(int x, int y) { return target->At(x, y); }
  eng::Image* Img(const std::string& path) { return Obj(path)->GetComponent<eng::Image>(); }

  /// 32 x 32: an 8-pixel red frame around green; left half of the green is darker.
  static std::shared_ptr<eng::Sprite> FramedSprite() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect in{8, 8, 16, 16};
    SDL_FillRect(s, &in, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    auto sp = eng::Sprite::FromSurface(s, "framed");
    // Same width as the red frame, so slicing keeps the red at its own size and stretches just the
    // green.
    sp->border = {8, 8, 8, 8};
    return sp;
  }
  /// 2 x 1: red on the left, blue on the right.
  static std::shared_ptr<eng::Sprite> SplitSprite() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->pixels);
    // A single row of 32-bit pixels, so plain indexing works without the surface's pitch.
    px[0] = SDL_MapRGBA(s->format, 255, 0, 0, 255);
    px[1] = SDL_MapRGBA(s->format, 0, 0, 255, 255);
    return eng::Sprite::FromSurface(s, "split");
  }

  std::unique_ptr<SoftwareTarget> target;
};

TEST_F(GraphicDrawTest, SlicedAndTiledImagesKeepTheirBordersWhileSimpleOnesStretch) {
  LoadCanvas(Node("Sliced", 0, 40, 160, 60, R"({"type": "Image", "imageType": "Sliced"})") + "," +
             Node("Simple", 0, -40, 160, 60, R"({"type": "Image"})") + "," +
             Node("Tiled", 0, 84, 96, 24, R"({"type": "Image", "imageType": "Tiled"})"));
  auto sprite = FramedSprite();
  Img("Canvas/Sliced")->SetSprite(sprite);
  Img("Canvas/Simple")->SetSprite(sprite);
  Img("Canvas/Tiled")->SetSprite(sprite);
  Draw();
  // Tiled: three 32 px tiles from x 52, each cut to its bottom 24 rows.
  EXPECT_TRUE(Near(At(52 + 32 + 3, 190), 255, 0, 0));
  // Row 18 of the tile (190 - 172), inside the green rows 8..24.
  EXPECT_TRUE(Near(At(52 + 32 + 16, 190), 0, 255, 0));
  // Row 3 of the tile, in its bottom border.
  EXPECT_TRUE(Near(At(52 + 32 + 16, 175), 255, 0, 0));
  // Both span x 20..180. The sliced frame stays 8 px; the simple one grows to 40 px.
  EXPECT_TRUE(Near(At(23, 140), 255, 0, 0));
  EXPECT_TRUE(Near(At(40, 140), 0, 255, 0)) << int(At(40, 140).r);
  EXPECT_TRUE(Near(At(176, 140), 255, 0, 0));
  // The simple image scales 32 px to 160, five times, so its left border covers x 20..60; the same
  // x is already green in the sliced one.
  EXPECT_TRUE(Near(At(40, 60), 255, 0, 0));
  EXPECT_TRUE(Near(At(100, 60), 0, 255, 0));
}

TEST_F(GraphicDrawTest, FilledImagesShowOnlyTheirFilledPart) {
  struct Case {
    const char* fields;
    std::vector<std::pair<int, int>> lit, dark;  // pixels, from the 100 x 100 image's centre (100, 100)
  };
  // Vertical 0.3 fills y 50..80, so -40 (y 60) is lit and -10 (y 90) is dark. A quarter of
  // Radial360 from the top (origin 2) covers the upper right, or the upper left when
  // counter-clockwise. Radial90 turns about the lower left corner, starting at its upright edge:
  // (10, 40) is 60 across and 90 up from that corner, before the diagonal, while (40, 10) is past
  // it.
  const Case cases[] = {
      {R"("fillMethod": "Horizontal", "fillAmount": 0.5)", {{-25, 0}}, {{25, 0}}},
      {R"("fillMethod": "Horizontal", "fillOrigin": 1, "fillAmount": 0.5)", {{25, 0}}, {{-25, 0}}},
      {R"("fillMethod": "Vertical", "fillAmount": 0.3)", {{0, -40}}, {{0, -10}}},
      {R"("fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25)", {{25, 25}}, {{-25, 25}, {25, -25}, {-25, -25}}},
      {R"("fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25, "fillClockwise": false)", {{-25, 25}}, {{25, 25}}},
      {R"("fillMethod": "Radial360", "fillOrigin": 0, "fillAmount": 0.75)", {{-25, -25}, {-25, 25}, {25, 25}}, {{25, -25}}},
      {R"("fillMethod": "Radial90", "fillOrigin": 0, "fillAmount": 0.5)", {{10, 40}}, {{40, 10}}},
      {R"("fillMethod": "Radial180", "fillOrigin": 0, "fillAmount": 0.5)", {{-30, 20}}, {{30, 20}}},
      {R"("fillAmount": 0)", {}, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    LoadCanvas(Node("Fill", 0, 0, 100, 100, std::string(R"({"type": "Image", "imageType": "Filled", )") + c.fields + "}"));
    Draw();
    // With no sprite set the image is plain white, over a black background.
    for (auto [x, y] : c.lit) EXPECT_TRUE(Near(At(100 + x, 100 + y), 255, 255, 255)) << x << "," << y;
    for (auto [x, y] : c.dark) EXPECT_TRUE(Near(At(100 + x, 100 + y), 0, 0, 0)) << x << "," << y;
    // The old canvas must be gone before the next case: the first one lights (-25, 0), which the
    // second expects to be dark.
    engine->Destroy(Obj("Canvas"));
    Step();
  }
}

TEST_F(GraphicDrawTest, GroupAlphaMultipliesDownAndColoursClampOnlyWhenDrawn) {
  LoadCanvas(Node("Outer", -50, 0, 90, 90, R"({"type": "CanvasGroup", "alpha": 0.5})",
                  R"("children": [)" +
                      Node("Inner", 0, 0, 90, 90, R"({"type": "CanvasGroup", "alpha": 0.5}, {"type": "Image"})") +
                      "," +
                      Node("Alone", 0, 0, 40, 40,
                           R"({"type": "CanvasGroup", "alpha": 0.5, "ignoreParentGroups": true}, {"type": "Image"})") +
                      "]") +
             "," + Node("Bright", 50, 0, 90, 90, R"({"type": "Image", "color": [0, 255, 34, 120]})"));
  Draw();
  // x 10 lies in Inner (x 5..95) but outside Alone (x 30..70), so this pixel shows Inner by
  // itself: 255 x 0.25 = 64.
  EXPECT_TRUE(Near(At(50 - 40, 100), 64, 64, 64, 4));     // 0.5 x 0.5
  // Alone comes after Inner and so draws over it: 255 x 0.5 + 64 x 0.5 = 160. If the outer group
  // counted, its alpha would be 0.25 and the pixel about 112.
  EXPECT_TRUE(Near(At(50, 100), 160, 160, 160, 4));       // 0.5 (outer group ignored) over the grey
  // Colour arrays take 1 as full, so the blue of 34 saturates too, and the alpha of 120 must clamp
  // to opaque.
  EXPECT_TRUE(Near(At(150, 100), 0, 255, 255));           // 255 and 120 draw as full
  EXPECT_EQ(Img("Canvas/Bright")->color.g, 255);          // but are kept as given
}

TEST_F(GraphicDrawTest, MasksClipDrawingAndMirroredOrFlatElementsStillDraw) {
  // View shows x 20..80, y 120..180, while its child Big spans x -40..140, y 60..240. The dark
  // samples must therefore lie inside Big but outside View, and clear of the other three elements.
  LoadCanvas(Node("View", -50, 50, 60, 60, R"({"type": "RectMask2D"})",
                  R"("children": [)" + Node("Big", 0, 0, 180, 180, R"({"type": "Image"})") + "]") +
             "," + Node("Mirrored", 50, 50, 60, 40, R"({"type": "Image"})", R"("rotation": [0, 180, 0])") + "," +
             Node("Flipped", 50, -50, 60, 40, R"({"type": "Image"})", R"("scale": [-1, 1, 1])") + "," +
             Node("Flat", -50, -50, 40, 40, R"({"type": "Image", "color": "#00ff00"})", R"("scale": [1, 1, 0])"));
  Img("Canvas/Mirrored")->SetSprite(SplitSprite());
  Img("Canvas/Flipped")->SetSprite(SplitSprite());
  Draw();
  EXPECT_TRUE(Near(At(50, 150), 255, 255, 255));
  EXPECT_TRUE(Near(At(50 + 40, 150), 0, 0, 0));  // Big reaches here but the view clips it
  EXPECT_TRUE(Near(At(50, 150 - 40), 0, 0, 0));
  // Red-left/blue-right pictures show blue on the left once mirrored.
  EXPECT_TRUE(Near(At(150 - 20, 150), 0, 0, 255));
  // Both samples sit 20 px from the middle, well clear of the seam between the colours. A half
  // turn about y shows the element's back and a negative x scale reverses its winding, so dropping
  // back faces would lose these pictures.
  EXPECT_TRUE(Near(At(150 + 20, 150), 255, 0, 0));
  EXPECT_TRUE(Near(At(150 - 20, 50), 0, 0, 255));
  // Zero z scale makes the element's matrix impossible to invert, yet its flat picture must still
  // appear.
  EXPECT_TRUE(Near(At(50, 50), 0, 255, 0));  // z scale 0
}

TEST_F(GraphicDrawTest, NativeSizeTakesTheSpritePixelsAtItsPixelsPerUnit) {
  LoadCanvas(Node("Icon", 0, 0, 10, 10, R"({"type": "Image"})"));
  auto sprite = FramedSprite();
  auto* img = Img("Canvas/Icon");
  img->SetSprite(sprite);
  Rt("Canvas/Icon")->SetAnchorMax({1, 1});  // stretched: native size must undo it
  img->SetNativeSize();
  EXPECT_EQ(Rt("Canvas/Icon")->rect().width, 32);
  EXPECT_EQ(Rt("Canvas/Icon")->rect().height, 32);
  // The sprite is shared with the image, so the new value reaches it without another SetSprite;
  // the size follows at the next SetNativeSize: 32 x 100 / 200 = 16.
  sprite->pixelsPerUnit = 200;  // a high-resolution picture draws at half size
  img->SetNativeSize();
  EXPECT_EQ(Rt("Canvas/Icon")->rect().width, 16);
  EXPECT_EQ(img->GetSprite(), sprite.get());
}

TEST_F(GraphicDrawTest, DisabledImageHidesOnlyItsOwnPicture) {
  LoadCanvas(Node("Parent", 0, 0, 100, 100, R"({"type": "Image", "color": "#ff0000"})",
                  R"("children": [)" + Node("Child", 0, 0, 20, 20, R"({"type": "Image"})") + "]"));
  // Switches off the component, not its object, so the child stays active and keeps drawing.
  Img("Canvas/Parent")->SetEnabled(false);
  Draw();
  EXPECT_TRUE(Near(At(100, 100), 255, 255, 255));
  // Inside the parent (x 50..150) but outside the child (x 90..110), so red here would mean the
  // parent still draws.
  EXPECT_TRUE(Near(At(100 + 30, 100), 0, 0, 0));
}

TEST_F(GraphicDrawTest, ChineseAndLatinTextDrawInkWhereTheAlignmentPutsIt) {
  LoadCanvas(Node("Zh", 0, 50, 180, 80, R"({"type": "Text", "text": "你好医生", "fontSize": 36, "alignment": "UpperLeft"})") +
             "," +
             Node("En", 0, -50, 180, 80,
                  R"({"type": "Text", "text": "Hi\nthere", "fontSize": 24, "alignment": "LowerRight", "color": "#ffff00"})"));
  Draw();
  SDL_Color black{0, 0, 0, 255};
  // Chinese: ink in the upper-left of its rect (x 10..190, y 110..190), none in the lower right.
  int zhInk = target->CountInk(10, 150, 100, 190, black);
  EXPECT_GT(zhInk, 200);
  // Four glyphs at size 36 are about 144 px wide and can reach x 150, so it is the upper alignment
  // that keeps this low strip empty.
  EXPECT_EQ(target->CountInk(150, 110, 190, 135, black), 0);
  EXPECT_TRUE(eng::HasCjk("你好医生"));
  // Latin, two lines, pushed to the lower right (rect x 10..190, y 10..90).
  EXPECT_GT(target->CountInk(120, 10, 190, 40, black), 50);
  EXPECT_EQ(target->CountInk(10, 10, 60, 90, black), 0);
  eng::Vec2 one = eng::MeasureText("Hi", 24), two = eng::MeasureText("Hi\nthere", 24);
  // The second line must add nearly a full line height; 1.8 leaves room for spacing that differs
  // from twice one line.
  EXPECT_GT(two.y, one.y * 1.8f);
  EXPECT_GT(two.x, one.x);
}

TEST_F(GraphicDrawTest, TextWrapsAtTheRectWidthAndTruncatesWhenAsked) {
  const std::string words = "one two three four five six seven eight nine ten";
  LoadCanvas(Node("Wrap", 0, 0, 120, 200, R"({"type": "Text", "fontSize": 20, "text": ")" + words + R"("})"));
  auto* text = Obj("Canvas/Wrap")->GetComponent<eng::Text>();
  eng::Vec2 single = eng::MeasureText(words, 20);
  // Guards the test itself: if the words fitted on one line, nothing below would exercise
  // wrapping.
  EXPECT_GT(single.x, 120);
  EXPECT_GT(text->preferredSize().y, 3 * eng::MeasureText("one", 20).y);
  Draw();
  SDL_Color black{0, 0, 0, 255};
  EXPECT_EQ(target->CountInk(0, 0, 40, 200, black), 0);  // nothing spills outside x 40..160
  EXPECT_EQ(target->CountInk(161, 0, 200, 200, black), 0);
  int tall = target->CountInk(40, 0, 160, 200, black);

  text->verticalOverflow = eng::Text::VerticalOverflow::Truncate;
  // The rect now covers y 85..115. There is no Step before the next Draw, so drawing must pick up
  // the new size by itself.
  Rt("Canvas/Wrap")->SetSizeDelta({120, 30});
  Draw();
  int cut = target->CountInk(40, 0, 160, 200, black);
  // Truncating must still leave the text that fits; an empty picture would pass the two checks
  // after this one.
  EXPECT_GT(cut, 0);
  EXPECT_LT(cut, tall / 2);
  // Stops at 80, 5 px below the rect's lower edge.
  EXPECT_EQ(target->CountInk(40, 0, 160, 80, black), 0);
}

TEST_F(GraphicDrawTest, ShadowsDrawUnderTheGraphicInTheirColour) {
  LoadCanvas(Node("Box", 0, 0, 40, 40, R"({"type": "Image"}, {"type": "Shadow", "effectColor": "#ff0000",
                  "effectDistance": [10, -10]})"));
  Draw();
  // The shadow (x 90..130, y 70..110) covers this point too, so white proves the image is drawn
  // over it.
  EXPECT_TRUE(Near(At(100, 100), 255, 255, 255));
  // Right of and below the box (80..120 both ways), where just the shadow reaches.
  EXPECT_TRUE(Near(At(100 + 25, 100 - 25), 255, 0, 0, 4));
  // The opposite corner stays black: the shadow is shifted, not spread around the box.
  EXPECT_TRUE(Near(At(100 - 25, 100 + 25), 0, 0, 0));
}

}  // namespace
}  // namespace hc::test
