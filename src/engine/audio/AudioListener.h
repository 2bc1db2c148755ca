#pragma once
// AudioListener: the global listener volume that scales every source.

namespace eng {

struct AudioListener {
  /// 0..1 (values outside are clamped when applied); 0 silences everything.
  static inline float volume = 1.0f;
};

}  // namespace eng
