#pragma once
// JavaText: the game's strings are UTF-8; Java strings are UTF-16. JNI's own
// "UTF" functions use modified UTF-8 (NUL as two bytes, characters outside
// the BMP as two three-byte surrogates), which is not what the game holds, so
// text crosses through UTF-16 with these two conversions instead.
// Malformed input never fails: each bad piece becomes U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace hc::JavaText {

/// UTF-8 to UTF-16; an invalid or truncated sequence becomes one U+FFFD per
/// maximal bad piece (so "\xE4\xB8" gives one, "\xFF\xFF" gives two).
std::u16string ToUtf16(std::string_view utf8);
/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD. NUL stays one byte 0.
std::string FromUtf16(const char16_t* text, size_t length);
inline std::string FromUtf16(std::u16string_view text) { return FromUtf16(text.data(), text.size()); }

}  // namespace hc::JavaText
