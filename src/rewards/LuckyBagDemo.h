#pragma once
// The lucky bags in the demo player's walk: whenever the host starts one, the
// interrupt finger taps the big button until the bar is full, or starts the
// rain and catches falling bags, so the video is asked for and the prize
// notice follows. In a window the video's grown-up check is not the demo's to
// pass: it waits for the close button there and closes the event instead.
namespace hc {

/// Adds the two screens to the demo's interrupts (once, at registration).
void AddLuckyBagDemo();

}  // namespace hc
