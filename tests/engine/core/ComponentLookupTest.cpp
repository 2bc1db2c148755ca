// GetComponent by exact type, base class and interface, through the type keys
// and the objects' remembered RectTransform and Canvas.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace hc::test {
namespace {

/// An interface beside Component, placed after another base so its part of the object is not at offset 0.
class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual std::string Greet() const = 0;
};
class Padding {
 public:
  virtual ~Padding() = default;
  char bytes[24] = {};
};

class Tool : public eng::Component {
 public:
  int id = 0;
};
class FancyTool : public Tool, public Padding, public Greeter {
 public:
  std::string Greet() const override { return "fancy " + std::to_string(id); }
};
class PlainGreeter : public eng::Component, public Greeter {
 public:
  std::string Greet() const override { return "plain"; }
};
class Unrelated : public eng::Component {};
class WideRect : public eng::RectTransform {};

class ComponentLookupTest : public EngineFixture {};

TEST_F(ComponentLookupTest, FindsByExactTypeBaseClassAndInterfaceInComponentOrder) {
  eng::SceneObject* o = Make("o");
  o->AddComponent<Unrelated>();
  auto* plain = o->AddComponent<PlainGreeter>();
  auto* fancy = o->AddComponent<FancyTool>();
  fancy->id = 7;
  auto* tool = o->AddComponent<Tool>();

  EXPECT_EQ(o->GetComponent<FancyTool>(), fancy);
  EXPECT_EQ(o->GetComponent<Tool>(), fancy);  // the first that is a Tool
  EXPECT_EQ(o->GetComponent<Greeter>(), static_cast<Greeter*>(plain));
  EXPECT_EQ(o->GetComponent<eng::Component>(), o->components().front().get());
  EXPECT_EQ(o->GetComponent<eng::RectTransform>(), nullptr);
  EXPECT_FALSE(o->HasComponent<eng::Canvas>());

  std::vector<Greeter*> greeters = o->GetComponents<Greeter>();
  ASSERT_EQ(greeters.size(), 2u);
  EXPECT_EQ(greeters[1]->Greet(), "fancy 7");  // the interface pointer reaches the right part of the object
  EXPECT_EQ(o->GetComponents<Tool>(), (std::vector<Tool*>{fancy, tool}));
  // Asking again (now from the learnt tables) gives the same answers.
  EXPECT_EQ(o->GetComponents<Greeter>(), greeters);
  EXPECT_EQ(eng::ComponentCast<Greeter>(fancy), static_cast<Greeter*>(fancy));
  EXPECT_EQ(eng::ComponentCast<Unrelated>(fancy), nullptr);
}

TEST_F(ComponentLookupTest, ComponentsOfUnregisteredTypesAddedUntypedAndCopiesAreFound) {
  eng::SceneObject* o = Make("o");
  o->AddComponent(std::make_unique<FancyTool>(), nullptr);
  ASSERT_NE(o->GetComponent<Greeter>(), nullptr);
  EXPECT_EQ(o->GetComponent<Greeter>()->Greet(), "fancy 0");
  EXPECT_NE(o->GetComponent<Tool>(), nullptr);

  // A registered type keeps its meaning through Instantiate.
  eng::SceneObject* ui = Make("ui");
  ui->AddComponent<eng::RectTransform>();
  ui->AddComponent<eng::CanvasGroup>();
  eng::SceneObject* copy = engine->Instantiate(ui);
  EXPECT_NE(copy->GetComponent<eng::RectTransform>(), nullptr);
  EXPECT_NE(copy->GetComponent<eng::CanvasGroup>(), ui->GetComponent<eng::CanvasGroup>());
  EXPECT_EQ(copy->GetComponent<eng::CanvasGroup>()->gameObject(), copy);
}

TEST_F(ComponentLookupTest, TheRememberedRectTransformFollowsAddsAndDestroys) {
  eng::SceneObject* o = Make("o");
  EXPECT_EQ(o->GetComponent<eng::RectTransform>(), nullptr);  // remembered as none
  auto* wide = o->AddComponent<WideRect>();
  EXPECT_EQ(o->GetComponent<eng::RectTransform>(), wide);  // a derived class is a RectTransform too
  EXPECT_EQ(o->GetComponent<WideRect>(), wide);
  auto* canvas = o->AddComponent<eng::Canvas>();
  EXPECT_EQ(o->GetComponent<eng::Canvas>(), canvas);

  engine->Destroy(wide);
  EXPECT_EQ(o->GetComponent<eng::RectTransform>(), wide);  // destruction waits for the end of the frame
  Step();
  EXPECT_EQ(o->GetComponent<eng::RectTransform>(), nullptr);
  EXPECT_EQ(o->GetComponent<eng::Canvas>(), canvas);
  auto* plain = o->AddComponent<eng::RectTransform>();
  EXPECT_EQ(o->GetComponent<eng::RectTransform>(), plain);
}

TEST_F(ComponentLookupTest, PointerHandlersOnDerivedComponentsGetEvents) {
  struct Presser : eng::Component, eng::PointerDownHandler {
    int downs = 0;
    void OnPointerDown(eng::PointerEventData&) override { ++downs; }
  };
  struct LatePresser : Presser {};
  eng::SceneObject* o = Make("o");
  o->AddComponent<Unrelated>();
  auto* late = o->AddComponent<LatePresser>();
  eng::PointerEventData e;
  EXPECT_TRUE(eng::ExecuteEvents::Execute<eng::PointerDownHandler>(o, e));
  EXPECT_EQ(late->downs, 1);
  late->SetEnabled(false);
  EXPECT_FALSE(eng::ExecuteEvents::Execute<eng::PointerDownHandler>(o, e));
}

}  // namespace
}  // namespace hc::test
