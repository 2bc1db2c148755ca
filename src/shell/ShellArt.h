#pragma once
// Art the shell picks at run time.
namespace eng {
class Image;
}

namespace hc {

/// Puts patient `level`'s portrait (happy or sad) into `image`; levels outside 1..7 leave it alone.
void ShowPatient(eng::Image* image, int level, bool happy);

}  // namespace hc
