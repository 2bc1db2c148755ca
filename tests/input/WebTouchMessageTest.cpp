// The page's touch message "id,x,y,timestamp": what is read, what is refused
// and why, the same in every locale.
#include <gtest/gtest.h>

#include <locale>

#include "input/WebTouchMessage.h"

namespace hc::test {
namespace {

// One row of the table. When ok is true the numbers are compared and errorPart is ignored; when it
// is false only errorPart counts, so the refused rows fill the numbers with zeros.
struct Case {
  const char* text;
  bool ok;
  int id;
  float x, y;
  long long timeStamp;
  const char* errorPart;  // a piece of the log line when refused
};

class WebTouchMessageTable : public ::testing::TestWithParam<Case> {};

TEST_P(WebTouchMessageTable, ReadsOrRefusesWithAReason) {
  const Case& c = GetParam();
  std::string error;
  auto m = ParseWebTouchMessage(c.text, error);
  // An ASSERT, because the checks below dereference m, which is undefined behaviour on an empty
  // optional.
  ASSERT_EQ(m.has_value(), c.ok) << c.text << " -> " << error;
  if (c.ok) {
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(m->identifier, c.id);
    EXPECT_FLOAT_EQ(m->x, c.x);
    EXPECT_FLOAT_EQ(m->y, c.y);
    EXPECT_EQ(m->timeStamp, c.timeStamp);
  } else {
    // Looks for a substring, so a row may give the whole sentence or just the field name with its
    // quoted value.
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << " -> " << error;
  }
}

// The length in a refusal counts fields, not characters: "3,120,5,88,5000" splits into five, and
// empty text still makes one empty field. One good row holds the largest 32-bit identifier and the
// largest 64-bit timestamp. 1e39 is well-formed, but it lies above the float maximum of about
// 3.4e38, so it is refused as not finite.
INSTANTIATE_TEST_SUITE_P(Messages, WebTouchMessageTable, ::testing::Values(
    // good messages
    Case{"3,120.5,88,5000", true, 3, 120.5f, 88, 5000, ""},
    Case{"0,0,0,0", true, 0, 0, 0, 0, ""},
    Case{"2147483647,-15.25,1280,9223372036854775807", true, 2147483647, -15.25f, 1280, 9223372036854775807LL, ""},
    Case{"7,1.5e2,-2E-1,12", true, 7, 150, -0.2f, 12, ""},
    // decimal commas split the fields
    Case{"3,120,5,88,5000", false, 0, 0, 0, 0, "Invalid touch data format: \"3,120,5,88,5000\" (length: 5)"},
    Case{"3,120.5,88,5,5000", false, 0, 0, 0, 0, "(length: 5)"},
    // not numbers, or not finite
    Case{"1,NaN,10,0", false, 0, 0, 0, 0, "the x \"NaN\" is not a finite number"},
    Case{"1,10,nan,0", false, 0, 0, 0, 0, "the y \"nan\""},
    Case{"1,Infinity,10,0", false, 0, 0, 0, 0, "the x \"Infinity\""},
    Case{"1,-inf,10,0", false, 0, 0, 0, 0, "the x \"-inf\""},
    Case{"1,1e39,10,0", false, 0, 0, 0, 0, "the x \"1e39\""},
    Case{"1,0x10,10,0", false, 0, 0, 0, 0, "the x \"0x10\""},
    Case{"1, 10,10,0", false, 0, 0, 0, 0, "the x \" 10\""},
    Case{"1,10.,10,0", false, 0, 0, 0, 0, "the x \"10.\""},
    Case{"1,10,10,12.5", false, 0, 0, 0, 0, "the timestamp \"12.5\""},
    // missing fields
    Case{"", false, 0, 0, 0, 0, "(length: 1)"},
    Case{"1,2,3", false, 0, 0, 0, 0, "Invalid touch data format: \"1,2,3\" (length: 3)"},
    Case{"1,,3,4", false, 0, 0, 0, 0, "the x \"\""},
    Case{",2,3,4", false, 0, 0, 0, 0, "the identifier \"\""},
    // identifiers: huge, negative (the mouse's pointer number), signed
    Case{"99999999999,1,2,3", false, 0, 0, 0, 0, "the identifier \"99999999999\" is not a whole number from 0"},
    Case{"-1,1,2,3", false, 0, 0, 0, 0, "the identifier \"-1\""},
    Case{"+1,1,2,3", false, 0, 0, 0, 0, "the identifier \"+1\""},
    Case{"1,1,2,-3", false, 0, 0, 0, 0, "the timestamp \"-3\""},
    Case{"1,1,2,99999999999999999999", false, 0, 0, 0, 0, "the timestamp"}));

// A comma as the decimal point in the program's locale changes nothing.
TEST(WebTouchMessage, ReadsDotDecimalsWhateverTheLocale) {
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The new locale owns the facet and deletes it with its last reference, so there is no delete
  // here. The call returns the old global locale, which is kept for restoring.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
  std::string error;
  auto m = ParseWebTouchMessage("4,120.5,88.25,10", error);
  auto comma = ParseWebTouchMessage("4,120,5,88,25,10", error);
  // Restored before the checks: a failing ASSERT_TRUE leaves the test at once and would pass the
  // comma locale on to later tests in the same process.
  std::locale::global(previous);
  ASSERT_TRUE(m.has_value()) << error;
  EXPECT_FLOAT_EQ(m->x, 120.5f);
  EXPECT_FLOAT_EQ(m->y, 88.25f);
  EXPECT_FALSE(comma.has_value());
}

TEST(WebTouchMessage, QuotesOutsideTextInItsLogLine) {
  std::string error;
  // The text has three fields, so it is refused; the raw newline inside it must not reach the
  // error, or one refusal would spread over two log lines.
  EXPECT_FALSE(ParseWebTouchMessage("1,\"\n2,3", error));
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace
}  // namespace hc::test
