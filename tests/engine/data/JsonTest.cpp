// Outside JSON is refused when nested too deeply (the JSON library recurses on
// copy, compare and print), counted without recursion and without being fooled
// by brackets inside strings.
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Nested(int levels, const std::string& inner = "1") {
  std::string s;
  for (int i = 0; i < levels; ++i) s += i % 2 ? "[" : R"({"a":)";
  s += inner;
  for (int i = levels - 1; i >= 0; --i) s += i % 2 ? "]" : "}";
  return s;
}

TEST(Json, NestingIsLimitedAndStringsDoNotCount) {
  EXPECT_TRUE(eng::JsonDepthWithin(Nested(eng::kMaxJsonDepth)));
  EXPECT_FALSE(eng::JsonDepthWithin(Nested(eng::kMaxJsonDepth + 1)));
  EXPECT_TRUE(eng::JsonDepthWithin(R"(["[[[[", "\"[[[", "\\"])", 2));
  EXPECT_FALSE(eng::JsonDepthWithin(R"([["\\"], [[]]])", 2));

  std::string error;
  nlohmann::json ok = eng::ParseJson(Nested(eng::kMaxJsonDepth), &error);
  ASSERT_FALSE(ok.is_discarded()) << error;
  EXPECT_EQ(nlohmann::json(ok), ok) << "a document within the limit can be copied and compared";

  nlohmann::json deep = eng::ParseJson(Nested(100000), &error);
  EXPECT_TRUE(deep.is_discarded());
  EXPECT_EQ(error, "nested deeper than 512 levels");

  EXPECT_TRUE(eng::ParseJson(R"({"a": )", &error).is_discarded());
  EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
  EXPECT_TRUE(eng::ParseJson("").is_discarded());
}

}  // namespace
