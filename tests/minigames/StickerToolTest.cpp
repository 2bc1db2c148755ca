// Decorations through the real input path: a sticker or a colour chosen in
// a popup (or with a sticker chip) lands where the finger drags the tool.
#include "minigames/StickerTool.h"

#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "minigames/MiniGameTestSupport.h"
#include "treatment/MenuManager.h"

namespace hc::test {
namespace {

// Full scene paths. Each goes into the JSON of its popup's choices and opener button, so the last
// part has to match the name given to Popup() in LoadDecorations.
constexpr const char* kStickers = "GameCanvas/Menus/PopUps/Stickers";
constexpr const char* kColors = "GameCanvas/Menus/PopUps/Colors";

// Builds the JSON of one decoration tool. stickerImageHolder is assembled from `name` and
// `picture`, so it resolves only while the tool is a child of GameCanvas/Decor and its picture
// child keeps that name. The picture takes no raycasts, which leaves the press to the tool's own,
// nearly transparent image.
std::string Decor(const std::string& name, float x, const std::string& picture, bool sticker) {
  return R"({"name": ")" + name + R"(", "rect": )" + Rect(x, -240, 100, 100) + R"(, "components": [
           {"type": "Image", "color": [1, 1, 1, 0.05]}, {"type": "CanvasGroup"},
           {"type": "ItemDragScript", "draggingSpeed": 30},
           {"type": "HoldItemOverItem"},
           {"type": "StickerTool", "isStickerTool": )" + (sticker ? "true" : "false") + R"(, "stickSound": "", "paintSound": "",
            "stickerImageHolder": "GameCanvas/Decor/)" + name + "/" + picture + R"("},
           {"type": "BoxCollider2D", "isTrigger": true, "size": [30, 30]}],
         "children": [{"name": ")" + picture + R"(", "rect": {}, "components": [{"type": "Image", "raycastTarget": false}]}]})";
}

// Builds a spot whose image starts with alpha 0, so a tool that lands shows up as alpha 1 and one
// that is ignored leaves 0. The tag is what tells the two spots apart: "Tooth" for the one the
// brush paints, "Sticker" for the one that takes a sticker.
std::string Place(const std::string& name, float x, const std::string& tag) {
  return R"({"name": ")" + name + R"(", "rect": )" + Rect(x, 100, 80, 80) + R"(, "tag": ")" + tag + R"(", "components": [
           {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "BoxCollider2D", "isTrigger": true, "size": [80, 80]}]})";
}

class DecorationTest : public MiniGameFixture {
 public:
  // Sets up one ordinary tool and spot (Swab, SpotA) beside the decorations. Only the Swab is
  // listed in allItems, so the tests can check that decorating leaves the mission count at 0.
  void LoadDecorations() {
    for (const char* s : {"sticker_star", "sticker_heart"}) CopySprite(s);
    auto opener = [](const std::string& name, float x, const std::string& popup) {
      return R"({"name": ")" + name + R"(", "rect": )" + Rect(x, -100, 80, 80) + R"(, "components": [{"type": "Image"},
               {"type": "Button", "onClick": [{"target": "GameCanvas/Menus", "component": "MenuManager",
                 "method": "ShowPopUpMenu", "object": ")" + popup + R"("}]}]})";
    };
    // S1 carries a sprite for the Stamp; S2 has neither sprite nor colour, so choosing it should
    // close the popup and leave the Stamp's picture alone.
    const std::string stickers = Popup(
        "Stickers", R"({"name": "S1", "rect": {}, "children": [)" +
                        ChoiceButton(std::string(kStickers) + "/S1/Sticker", -100, 0, "PopupItem", "PopupItemClicked",
                                     R"("itemForThisPopup": "GameCanvas/Decor/Stamp", "popupItemSprite": "sticker_star",
                                        "popup": ")" + std::string(kStickers) + "\"", "sticker_star") +
                        R"(]}, {"name": "S2", "rect": {}, "children": [)" +
                        ChoiceButton(std::string(kStickers) + "/S2/Thermomether", 100, 0, "PopupItem", "PopupItemClicked",
                                     R"("itemForThisPopup": "GameCanvas/Decor/Stamp", "popup": ")" + std::string(kStickers) +
                                         "\"") +
                        "]}");
    const std::string colors = Popup(
        "Colors", R"({"name": "C1", "rect": {}, "children": [)" +
                      ChoiceButton(std::string(kColors) + "/C1/Color", 0, 0, "PopupItem", "PopupItemClicked",
                                   R"("itemForThisPopup": "GameCanvas/Decor/Brush", "popupItemColor": [1, 0, 0, 1],
                                      "popup": ")" + std::string(kColors) + "\"") +
                      "]}");
    WriteLevels(Record(1, "1", "1"));
    LoadPlayScene(Spot("SpotA", -500, 100) + "," + Place("Paint", -200, "Tooth") + "," + Place("StickerSpot", 200, "Sticker"),
                  Tool("Swab", 0, -240, R"("allTargetItems": ["GameCanvas/Injuries/SpotA"])"),
                  R"("allItems": ["GameCanvas/Cam", "GameCanvas/Bar/Inner/Swab"])", stickers + "," + colors,
                  R"({"name": "Cam", "rect": {}}, {"name": "Decor", "rect": {}, "children": [)" +
                      Decor("Stamp", 300, "Picture", true) + "," + Decor("Brush", -300, "Tip", false) + "," +
                      opener("OpenStickers", 450, kStickers) + "," + opener("OpenColors", -450, kColors) + "," +
                      ChoiceButton("GameCanvas/Decor/HeartChip", 520, -240, "ColorStickerSelector", "SetStickerOrColor",
                                   R"("stickerSprite": "sticker_heart", "tool": "GameCanvas/Decor/Stamp")", "sticker_heart") +
                      "," +
                      ChoiceButton("GameCanvas/Decor/RedChip", -520, -240, "ColorStickerSelector", "SetStickerOrColor",
                                   R"("isSticker": false, "toothColor": [1, 0, 0, 1], "tool": "GameCanvas/Decor/Brush")") +
                      "]}");
    ASSERT_NE(Controller(), nullptr);
    // The places lie under this holder, so it is switched on before a tool is dragged over them.
    Controller()->injuriesHolder->SetActive(true);
    Step();
  }
  /// Drags a decoration tool over the places given, in order, and lets go.
  void DragOver(const std::string& tool, std::initializer_list<std::string> places) {
    // The wait comes before PointOf, so the press point is read once a tool from an earlier drag
    // has had time to come to rest.
    Advance(1.0);
    Press(PointOf("Decor/" + tool));
    for (auto& p : places) {
      MoveTo(PointOf("Injuries/" + p), 10);
      // The tool trails the finger at its dragging speed; the short hold lets it catch up and
      // touch the place before the finger moves on.
      Hold(4);
    }
    Release();
  }
  eng::Image* ImageOf(const std::string& path) { return Any(path)->GetComponent<eng::Image>(); }
  // Both waits are needed: the choice's point is read only after the popup has had half a second
  // to open, and callers check the result after it has had the same time to close.
  void Choose(const std::string& opener, const std::string& choice) {
    Tap(PointOf("Decor/" + opener));
    Advance(0.5);
    Tap(PointOf(choice));
    Advance(0.5);
  }
};

TEST_F(DecorationTest, TheChosenStickerAndColourLandWhereTheToolsAreDragged) {
  LoadDecorations();
  // Decor() does list this component, so null here means it was removed during loading.
  EXPECT_EQ(Obj("Decor/Stamp")->GetComponent<HoldItemOverItem>(), nullptr);  // a pure drag tool

  Choose("OpenStickers", "Stickers/S1/Sticker");
  EXPECT_FALSE(Any("PopUps/Stickers")->activeSelf());
  // Compares sprite pointers, so both images must share the same loaded sprite, not merely look
  // alike.
  EXPECT_EQ(ImageOf("Decor/Stamp/Picture")->sprite.get(), ImageOf("Stickers/S1/Sticker")->sprite.get());
  // One drag crosses both kinds of place, the wrong one first, so it shows in one go that Paint is
  // ignored and StickerSpot is not.
  DragOver("Stamp", {"Paint", "StickerSpot"});
  EXPECT_EQ(ImageOf("Injuries/Paint")->color.a, 0);  // a sticker does not paint
  EXPECT_EQ(ImageOf("Injuries/StickerSpot")->sprite.get(), ImageOf("Decor/Stamp/Picture")->sprite.get());
  EXPECT_EQ(ImageOf("Injuries/StickerSpot")->color.a, 1);

  // Unpainted, the brush paints white; then in the chosen colour.
  DragOver("Brush", {"Paint"});
  EXPECT_EQ(ImageOf("Injuries/Paint")->color, (eng::Color{1, 1, 1, 1}));
  Choose("OpenColors", "Colors/C1/Color");
  EXPECT_EQ(ImageOf("Decor/Brush/Tip")->color, (eng::Color{1, 0, 0, 1}));
  const eng::Sprite* stuck = ImageOf("Injuries/StickerSpot")->sprite.get();
  // The brush is red by now and meets the sticker first. Had it painted there, the spot's colour
  // would be 1, 0, 0 instead of the white checked below.
  DragOver("Brush", {"StickerSpot", "Paint"});
  EXPECT_EQ(ImageOf("Injuries/Paint")->color, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(ImageOf("Injuries/StickerSpot")->sprite.get(), stuck);  // a brush does not stick
  EXPECT_EQ(ImageOf("Injuries/StickerSpot")->color, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(Controller()->reportedMissions, 0);  // decorations count nothing
}

// The order matters: the heart is loaded first, so that the popup item without a sprite has
// something to overwrite if it did more than close.
TEST_F(DecorationTest, AStickerChipLoadsTheStampAColourChipDoesNothingAndTheThermometerItemOnlyCloses) {
  LoadDecorations();
  Tap(PointOf("Decor/HeartChip"));
  EXPECT_EQ(ImageOf("Decor/Stamp/Picture")->sprite.get(), ImageOf("Decor/HeartChip")->sprite.get());
  Tap(PointOf("Decor/RedChip"));
  // RedChip is set up with the colour 1, 0, 0, so a tip that is still white shows that its tap
  // changed nothing.
  EXPECT_EQ(ImageOf("Decor/Brush/Tip")->color, (eng::Color{1, 1, 1, 1}));
  Choose("OpenStickers", "Stickers/S2/Thermomether");
  EXPECT_FALSE(Any("PopUps/Stickers")->activeSelf());
  EXPECT_EQ(ImageOf("Decor/Stamp/Picture")->sprite.get(), ImageOf("Decor/HeartChip")->sprite.get());
  EXPECT_EQ(Controller()->reportedMissions, 0);
}

}  // namespace
}  // namespace hc::test
