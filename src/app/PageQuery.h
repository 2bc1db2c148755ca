#pragma once
// PageQuery: what a finger could touch right now, as JSON, for the browser
// test's player (it finds where to touch here and touches through the page).
// It only reads the scene. Screen pixels, origin bottom-left.
//
//   {"scene": name, "frame": n, "time": the game's clock in seconds,
//    "screen": [width, height], "profile": {"levels", "coins"},
//    "panels": [{"name": class, "ready": bool, "buttons": [{"name", "x", "y"}]}],   topmost last
//    "gate": [{"name", "x", "y"}],          the privacy gate's consent buttons while it is up
//    "level": null or {"number", "phase", "phases", "setUp", "popup", "cameraStepShown",
//              "buttons": [{"name", "x", "y"}],          start, turn-hand, next-phase, camera, next-patient
//              "tools": [{"name", "x", "y", "tipX", "tipY", "ready", "holding", "rub",
//                         "spots": [{"x", "y", "done", "shown", "blocked"}]}]}}   the current phase's tools
#include <string>

namespace hc {

std::string PageQuery();

}  // namespace hc
