#pragma once
// WebTouchMessage: the text the web page sends for one touch event,
// "identifier,x,y,timestamp" (for example "3,120.5,88,5000").
#include <optional>
#include <string>
#include <string_view>

namespace hc {

struct WebTouchMessage {
  int identifier = 0;     // the page's finger number, 0 or more
  float x = 0, y = 0;     // screen pixels, origin bottom-left
  long long timeStamp = 0;
};

/// Parses one message. Numbers are read the same way whatever the locale:
/// decimals with '.', no spaces, no signs on the identifier and timestamp.
/// A negative identifier is refused (the pointer input keeps -1 for the
/// mouse), and so are positions that are not finite numbers. On failure it
/// returns nothing and `error` holds the log line that says why.
std::optional<WebTouchMessage> ParseWebTouchMessage(std::string_view text, std::string& error);

}  // namespace hc
