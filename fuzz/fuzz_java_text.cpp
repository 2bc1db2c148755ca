// Text between the game and Java: any bytes from the game, any UTF-16 units
// from Java. One conversion must leave well-formed text that converts back
// unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bridge/JavaText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hc::JavaText;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string units = ToUtf16(bytes);
  if (ToUtf16(FromUtf16(units)) != units) std::abort();

  std::u16string fromJava(size / 2, u'\0');
  std::memcpy(fromJava.data(), data, fromJava.size() * 2);
  const std::string utf8 = FromUtf16(fromJava);
  if (FromUtf16(ToUtf16(utf8)) != utf8) std::abort();
  return 0;
}
