/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions. A table of chosen strings
 * covers valid text and broken byte sequences, which have to come out as U+FFFD. A second test
 * builds one long string from the whole code point range and sends it there and back, so a single
 * wrong character fails it.
 */
#include "bridge/JavaText.h"

#include <gtest/gtest.h>

namespace hc::test {
namespace {

using namespace std::string_literals;

TEST(JavaText, Utf8AndUtf16MeetExactlyAndBadPiecesBecomeReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
    // Filled for malformed input: the bad bytes are gone by then, and U+FFFD goes back as EF BF
    // BD.
    std::string back;  // FromUtf16(utf16); the input itself when empty
  };
  const Case cases[] = {
      {"", u"", ""},
      {"hand", u"hand", ""},
      {"a\0b"s, u"a\0b"s, ""},
      {"病人的手", u"病人的手", ""},
      {"é€", u"\u00E9\u20AC", ""},
      {"🧤", u"\xD83E\xDDE4", ""},
      {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF", ""},                      // U+10FFFF, the last one
      {"\xFF", u"\xFFFD", "\xEF\xBF\xBD"},                           // no lead byte
      {"\xC0\xAF", u"\xFFFD\xFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // overlong "/"
      {"\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80x", u"\xFFFD\xFFFD\xFFFDx", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx"},  // a surrogate
      {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xE6\x89 ok", u"\xFFFD ok", "\xEF\xBF\xBD ok"},               // cut short: one for the piece
      {"\xF0\x9F\xA7", u"\xFFFD", "\xEF\xBF\xBD"},
      {"\xC3(", u"\xFFFD(", "\xEF\xBF\xBD("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.utf8));
    EXPECT_EQ(JavaText::ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(JavaText::FromUtf16(c.utf16), c.back.empty() ? c.utf8 : c.back);
  }
  // Lone surrogates from Java have no UTF-8 form.
  EXPECT_EQ(JavaText::FromUtf16(u"\xD800"s), "\xEF\xBF\xBD");
  // Low before high is no pair, so two replacements are due.
  EXPECT_EQ(JavaText::FromUtf16(u"\xDC00\xD800x"s), "\xEF\xBF\xBD\xEF\xBF\xBDx");
  EXPECT_EQ(JavaText::FromUtf16(u"a\xD83E"s), "a\xEF\xBF\xBD");
}

TEST(JavaText, EveryCharacterMakesTheRoundTrip) {
  std::u16string all;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    if (cp < 0x10000) {
      all += static_cast<char16_t>(cp);
    } else {
      // U+1F9E4 gives 0xF9E4 here: the upper ten bits, 0x3E, make 0xD83E and the lower ten, 0x1E4,
      // make 0xDDE4.
      all += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      all += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  const std::string utf8 = JavaText::FromUtf16(all);
  // The second 0x800 takes out the skipped surrogates: 128 + 3840 + 184320 + 4194304 = 4382592
  // bytes.
  EXPECT_EQ(utf8.size(), 0x80u * 1 + (0x800u - 0x80) * 2 + (0x10000u - 0x800 - 0x800) * 3 + 0x100000u * 4);
  // EXPECT_EQ would print both huge strings on failure.
  EXPECT_TRUE(JavaText::ToUtf16(utf8) == all);
}

}  // namespace
}  // namespace hc::test
