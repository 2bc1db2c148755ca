/*
 * Fills the function tables through which the engine calls the mixer, font and image libraries.
 * The browser build takes the addresses of linked functions; elsewhere Bind opens the library and
 * looks each name up. Either way the result sits in a function-local static, so the work is done
 * once, on first use.
 */
#include "engine/platform/MediaLibraries.h"

#include "engine/core/Log.h"
#ifndef __EMSCRIPTEN__
#include "engine/platform/SharedLibrary.h"
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
// The browser build links these libraries in (a page cannot load libraries at
// run time): the same tables, pointing straight at them, never null.
#define HC_STATIC_FUNCTION(f) t.f = &::f;

// The list macro applies HC_STATIC_FUNCTION to each name, so Mix_Init becomes t.Mix_Init =
// &::Mix_Init. A name added to the list in the header reaches the struct and both builds' fills.
const MixerFunctions* Mixer() {
  static const MixerFunctions table = [] { MixerFunctions t; HC_MIXER_FUNCTIONS(HC_STATIC_FUNCTION) return t; }();
  return &table;
}

const TtfFunctions* Ttf() {
  static const TtfFunctions table = [] { TtfFunctions t; HC_TTF_FUNCTIONS(HC_STATIC_FUNCTION) return t; }();
  return &table;
}

const ImageFunctions* ImageCodecs() {
  static const ImageFunctions table = [] { ImageFunctions t; HC_IMAGE_FUNCTIONS(HC_STATIC_FUNCTION) return t; }();
  return &table;
}

#undef HC_STATIC_FUNCTION
#else
namespace {

// SharedLibrary never closes its handle, so function pointers taken from it stay valid until the
// process ends.
SharedLibrary& MixerLibrary() {
  static SharedLibrary l("libSDL2_mixer-2.0.so.0");
  return l;
}
SharedLibrary& TtfLibrary() {
  static SharedLibrary l("libSDL2_ttf-2.0.so.0");
  return l;
}
SharedLibrary& ImageLibrary() {
  static SharedLibrary l("libSDL2_image-2.0.so.0");
  return l;
}

/// Fills `table` from `library`; null (logged) when the library or one of its functions is missing.
template <class Table, class Fill>
const Table* Bind(SharedLibrary& library, Fill fill) {
  if (!library.Open()) return nullptr;
  // Static, so the returned pointer outlives the call; each lambda has its own type, which gives
  // each library its own table.
  static Table table;
  const char* missing = fill(table, library);
  // A partly filled table is withheld, so callers need to test only the table pointer and not each
  // function.
  if (missing) {
    Log::Error(library.soname(), " has no function ", missing, "; it is not used");
    return nullptr;
  }
  return &table;
}

// Usable only inside a fill lambda with t and l in scope: its return leaves that lambda with the
// first missing name.
#define HC_BIND_FUNCTION(f)                                                  \
  t.f = reinterpret_cast<decltype(t.f)>(l.Symbol(#f));                       \
  if (!t.f) return #f;

}  // namespace

const MixerFunctions* Mixer() {
  // A null result is kept too, so a failed library is neither tried nor logged again.
  static const MixerFunctions* table = Bind<MixerFunctions>(MixerLibrary(), [](MixerFunctions& t, SharedLibrary& l) -> const char* {
    HC_MIXER_FUNCTIONS(HC_BIND_FUNCTION)
    return nullptr;
  });
  return table;
}

const TtfFunctions* Ttf() {
  static const TtfFunctions* table = Bind<TtfFunctions>(TtfLibrary(), [](TtfFunctions& t, SharedLibrary& l) -> const char* {
    HC_TTF_FUNCTIONS(HC_BIND_FUNCTION)
    return nullptr;
  });
  return table;
}

const ImageFunctions* ImageCodecs() {
  static const ImageFunctions* table = Bind<ImageFunctions>(ImageLibrary(), [](ImageFunctions& t, SharedLibrary& l) -> const char* {
    HC_IMAGE_FUNCTIONS(HC_BIND_FUNCTION)
    return nullptr;
  });
  return table;
}

#undef HC_BIND_FUNCTION
#endif  // __EMSCRIPTEN__

}  // namespace eng
