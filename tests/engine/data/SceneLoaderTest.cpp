/*
 * Builds objects from JSON scene and prefab text and checks the resulting fields, references and
 * error messages. The fixture registers a component with reflected fields of many kinds and points
 * the resource system at a temporary folder, where tests write their prefabs. Build hands the text
 * to the loader and returns the roots, while errors collect in the caller's LoadContext. Later
 * tests use the same reflected component for instantiating, for messages sent by name and, without
 * it, for the resource path check.
 */
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/data/Reflect.h"
#include "support/EngineFixture.h"

namespace hc::test {
namespace {

// The names given in Reflect follow the order of these enumerators, so "Run" loads as the second
// one.
enum class Mode { Walk, Run };

// Carries fields of the kinds the loader converts: numbers, text, colour, vector, curve, enum,
// object and component references, and a list. lastCall is left out of Reflect because it just
// records what Ping received.
class Thing : public eng::Component {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  eng::Color tint;
  eng::Vec3 offset;
  eng::AnimationCurve curve;
  Mode mode = Mode::Walk;
  eng::Ref<eng::SceneObject> target;
  eng::Ref<Thing> partner;
  std::vector<eng::Ref<eng::SceneObject>> list;
  std::string lastCall;
  static void Reflect(eng::TypeBuilder<Thing>& t) {
    // These strings are the keys a document must use. A key that is not registered, such as
    // "colour", is reported as an unknown field.
    t.Field("count", &Thing::count)
        .Field("speed", &Thing::speed)
        .Field("flag", &Thing::flag)
        .Field("label", &Thing::label)
        .Field("tint", &Thing::tint)
        .Field("offset", &Thing::offset)
        .Field("curve", &Thing::curve)
        .Enum("mode", &Thing::mode, {"Walk", "Run"})
        .Field("target", &Thing::target)
        .Field("partner", &Thing::partner)
        .Field("list", &Thing::list)
        .Method("Ping", &Thing::Ping);
  }
  void Ping(int v) { lastCall = "Ping " + std::to_string(v); }
};

class SceneLoaderTest : public EngineFixture {
 protected:
  std::filesystem::path dir;
  std::string oldData;
  void SetUp() override {
    EngineFixture::SetUp();
    eng::RegisterComponent<Thing>("Thing");
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("hc_loader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Prefabs");
    oldData = eng::Resources::DataDir();
    eng::Resources::SetDataDir(dir.string());
    // Resources are cleared on both sides of a test so that a prefab loaded from one folder is not
    // served to a test that uses another.
    eng::Resources::ClearCache();
  }
  void TearDown() override {
    eng::Resources::ClearCache();
    eng::Resources::SetDataDir(oldData);
    std::filesystem::remove_all(dir);
    EngineFixture::TearDown();
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a test loads it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  // The file name set here is the prefix that error messages carry. The context belongs to the
  // caller, who reads its errors after the roots are returned.
  std::vector<std::unique_ptr<eng::SceneObject>> Build(const std::string& text, eng::LoadContext& ctx) {
    ctx.file = "test.scene.json";
    std::vector<std::unique_ptr<eng::SceneObject>> roots;
    eng::SceneLoader::BuildSceneText(text, ctx, roots);
    return roots;
  }
};

TEST_F(SceneLoaderTest, FieldsAndReferencesResolveAcrossTheDocument) {
  eng::LoadContext ctx;
  // A refers to B and B/C, which come later in the document, so references can be resolved only
  // once those objects exist.
  auto roots = Build(R"({"objects": [
    {"name": "A", "position": [1, 2], "rotation": 90, "scale": [2, 3], "layer": "UI",
     "components": [{"type": "Thing", "count": 3, "speed": 1.5, "flag": true, "label": "你好",
       "curve": [[1, 4], [0, 0, 0, 0]],
       "tint": "#FF000080", "offset": [1, 2, 3], "mode": "Run", "target": "B/C", "partner": "B",
       "list": ["A", "B/C"]}]},
    {"name": "B", "active": false, "components": [{"type": "Thing", "enabled": false}],
     "children": [{"name": "C", "tag": "Marker"}]}
  ]})",
                     ctx);
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  ASSERT_EQ(roots.size(), 2u);
  Thing* t = roots[0]->GetComponent<Thing>();
  EXPECT_EQ(t->count, 3);
  EXPECT_FLOAT_EQ(t->speed, 1.5f);
  EXPECT_TRUE(t->flag);
  EXPECT_EQ(t->label, "你好");
  // The last two hex digits are the alpha: 0x80 is 128, out of 255.
  EXPECT_NEAR(t->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(t->mode, Mode::Run);
  EXPECT_EQ(t->target.get(), roots[1]->FindChild("C"));
  // A component reference is written as an object path too. The field's type selects the
  // component, here the Thing on B.
  EXPECT_EQ(t->partner.get(), roots[1]->GetComponent<Thing>());
  ASSERT_EQ(t->list.size(), 2u);
  EXPECT_EQ(t->list[0].get(), roots[0].get());
  EXPECT_FALSE(roots[1]->activeSelf());
  EXPECT_FALSE(roots[1]->GetComponent<Thing>()->enabled());
  EXPECT_NEAR(roots[0]->localEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(roots[1]->FindChild("C")->tag(), "Marker");
  EXPECT_EQ(roots[0]->layer, 5);
  // Keys sorted by time; the key without tangents takes its segment's slope (4).
  EXPECT_FLOAT_EQ(t->curve.Evaluate(1), 4);
  // With slope 0 at time 0 and slope 4 at time 1, the cubic gives half of the value 4 minus an
  // eighth of the slope 4: 2 - 0.5 = 1.5.
  EXPECT_NEAR(t->curve.Evaluate(0.5f), 1.5f, 1e-5);  // flat at 0, steep at 1: below the straight line's 2
}

TEST_F(SceneLoaderTest, ErrorsNameTheFileTheObjectPathAndTheField) {
  struct Case {
    const char* doc;
    const char* expected;
  };
  // Each expected text is a part of a message, so a case can check just the stable piece of it.
  std::vector<Case> cases = {
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
       "test.scene.json: A/B: unknown component type \"Nope\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Thing", "count": "three"}]}]})",
       "test.scene.json: A: Thing.count: expected integer"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Thing", "colour": 1}]}]})",
       "test.scene.json: A: Thing: unknown field \"colour\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Thing", "target": "Missing/Path"}]}]})",
       "test.scene.json: A: reference \"Missing/Path\" names no object"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Thing", "mode": "Fly"}]}]})",
       "test.scene.json: A: Thing.mode: expected enum"},
      {R"({"objects": [{"name": "A", "prefab": "Prefabs/Missing"}]})", "prefab \"Prefabs/Missing\" cannot be loaded"},
      {R"({"objects": [{"name": "A", "position": [1, "x"]}]})", "test.scene.json: A: position: expected"},
      {R"({"objects": [{"name": "A", "layer": 32}]})", "test.scene.json: A: layer: expected a layer number 0..31"},
      {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "A: layer: expected a layer number 0..31 or a layer name"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Thing", "curve": [[0, 1, 2]]}]}]})",
       "test.scene.json: A: Thing.curve: expected curve"},
      {R"({"objects": [ {"name": )", "test.scene.json: : not valid JSON"},
      {R"([1, 2])", "a scene document needs an \"objects\" list"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.doc);
    // A fresh context per document keeps an earlier case's errors from satisfying a later one.
    eng::LoadContext ctx;
    Build(c.doc, ctx);
    // Stops here on an empty list, because the failure message below calls front().
    ASSERT_FALSE(ctx.errors.empty());
    bool found = false;
    for (auto& e : ctx.errors) found |= e.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << ctx.errors.front();
  }
}

TEST_F(SceneLoaderTest, PrefabInstancesTakeOverridesAndKeepTheirInnerReferences) {
  // The prefab's "Tip" reference is relative to its own root, which is what lets separate
  // instances point at separate children.
  Write("Prefabs/Tool.prefab.json", R"({"name": "Tool", "components": [{"type": "Thing", "count": 1, "target": "Tip"}],
    "children": [{"name": "Tip", "components": [{"type": "Thing", "count": 2}]}]})");
  eng::LoadContext ctx;
  // Overrides are keyed by path inside the instance. The one for Tip names "Spray", the instance's
  // new name, so it must be resolved after the renaming. The plain instance comes second, so that
  // an override leaking into the template would show up in it.
  auto roots = Build(R"({"objects": [
    {"prefab": "Prefabs/Tool", "name": "Spray", "position": [5, 0],
     "overrides": {"": {"components": {"Thing": {"count": 7}}}, "Tip": {"active": false, "components": {"Thing": {"partner": "Spray"}}}}},
    {"prefab": "Prefabs/Tool"}
  ]})",
                     ctx);
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  ASSERT_EQ(roots.size(), 2u);
  auto* spray = roots[0].get();
  EXPECT_EQ(spray->name(), "Spray");
  EXPECT_EQ(spray->GetComponent<Thing>()->count, 7);
  EXPECT_EQ(spray->GetComponent<Thing>()->target.get(), spray->FindChild("Tip"));  // remapped into this copy
  EXPECT_FALSE(spray->FindChild("Tip")->activeSelf());
  EXPECT_EQ(spray->FindChild("Tip")->GetComponent<Thing>()->partner.get(), spray->GetComponent<Thing>());
  EXPECT_EQ(roots[1]->GetComponent<Thing>()->count, 1);  // the template itself is untouched
  EXPECT_TRUE(roots[1]->FindChild("Tip")->activeSelf());
}

TEST_F(SceneLoaderTest, PrefabThatContainsItselfIsRefused) {
  // Loop holds an instance of itself, so expanding it without a check would recurse without end.
  Write("Prefabs/Loop.prefab.json", R"({"name": "Loop", "children": [{"prefab": "Prefabs/Loop"}]})");
  eng::LogCapture log;
  eng::LoadContext ctx;
  auto roots = Build(R"({"objects": [{"prefab": "Prefabs/Loop"}]})", ctx);
  EXPECT_TRUE(log.Contains("prefab \"Prefabs/Loop\" contains itself"));
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->childCount(), 0u);  // the loop is cut, the rest loads
}

TEST_F(SceneLoaderTest, InstantiateCopiesReflectedFieldsAndRemapsReferencesIntoTheCopy) {
  auto* tmpl = Make("T");
  auto* tip = Make("Tip", tmpl);
  auto* outside = Make("Outside");
  // The component is created from its registry entry and comes back as a base pointer. The cast
  // below is valid because "Thing" is registered for this class.
  auto* thing = tmpl->AddComponent(eng::TypeRegistry::Get().Find("Thing")->create(), eng::TypeRegistry::Get().Find("Thing"));
  auto* t = static_cast<Thing*>(thing);
  t->count = 9;
  t->target = tip;
  // One entry lies outside the template and one inside it. The copy must keep the first as it is
  // and swap the second for its own Tip.
  t->list = {outside, tip};
  auto* copy = engine->Instantiate(tmpl);
  auto* ct = copy->GetComponent<Thing>();
  EXPECT_EQ(ct->count, 9);
  EXPECT_EQ(ct->target.get(), copy->FindChild("Tip"));
  EXPECT_EQ(ct->list[0].get(), outside);
  EXPECT_EQ(ct->list[1].get(), copy->FindChild("Tip"));
}

TEST_F(SceneLoaderTest, MessagesByNameReachRegisteredMethods) {
  auto* o = Make("O");
  auto* t = static_cast<Thing*>(o->AddComponent(eng::TypeRegistry::Get().Find("Thing")->create(), eng::TypeRegistry::Get().Find("Thing")));
  // The result is 1 when the object's component has a method registered under that name and 0 when
  // nothing answers; an unknown name is not an error.
  EXPECT_EQ(o->SendMessage("Ping", 4), 1);
  EXPECT_EQ(t->lastCall, "Ping 4");
  EXPECT_EQ(o->SendMessage("Nope"), 0);
}

TEST_F(SceneLoaderTest, ResourcePathsCannotLeaveTheDataFolder) {
  // "a/../../b" goes into a, back to the data folder and then one level above it, so a check of
  // the first part alone would miss it. Absolute paths, backslashes and the empty path are refused
  // as well.
  for (const char* bad : {"../etc/passwd", "/etc/passwd", "a/../../b", "a\\b", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(eng::Resources::IsSafePath(bad));
    EXPECT_EQ(eng::Resources::Load<eng::TextAsset>(bad), nullptr);
  }
  EXPECT_TRUE(eng::Resources::IsSafePath("UI/MainPanel"));
}

}  // namespace
}  // namespace hc::test
