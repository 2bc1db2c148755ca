#pragma once
// The media libraries, opened when first needed (see SharedLibrary.h): the
// mixer, the font renderer and the image codecs. Each table holds the
// functions the engine calls, under their C names, so a call reads
// `mixer->Mix_Volume(ch, v)`. A table is null when its library cannot be
// opened; callers then carry on without sound, text or pictures, as they do
// when a device or file is missing. The *_GetError macros are SDL_GetError.
// The browser build links the libraries in instead and fills the same tables
// with their addresses.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace eng {

#define HC_MIXER_FUNCTIONS(X)                                                                                   \
  X(Mix_Init) X(Mix_OpenAudio) X(Mix_QuerySpec) X(Mix_AllocateChannels) X(Mix_Volume) X(Mix_PlayChannel) \
  X(Mix_HaltChannel) X(Mix_Pause) X(Mix_Resume) X(Mix_LoadWAV_RW) X(Mix_FreeChunk)
#define HC_TTF_FUNCTIONS(X)                                                                               \
  X(TTF_Init) X(TTF_WasInit) X(TTF_Quit) X(TTF_OpenFontIndex) X(TTF_CloseFont) X(TTF_SetFontStyle)        \
  X(TTF_SetFontHinting) X(TTF_FontHeight) X(TTF_FontLineSkip) X(TTF_SizeUTF8) X(TTF_RenderUTF8_Blended)
#define HC_IMAGE_FUNCTIONS(X) X(IMG_Init) X(IMG_Load_RW) X(IMG_LoadPNG_RW) X(IMG_LoadJPG_RW) X(IMG_SavePNG)

#define HC_DECLARE_FUNCTION(f) decltype(&::f) f = nullptr;
struct MixerFunctions {
  HC_MIXER_FUNCTIONS(HC_DECLARE_FUNCTION)
};
struct TtfFunctions {
  HC_TTF_FUNCTIONS(HC_DECLARE_FUNCTION)
};
struct ImageFunctions {
  HC_IMAGE_FUNCTIONS(HC_DECLARE_FUNCTION)
};
#undef HC_DECLARE_FUNCTION

/// The mixer (SDL_mixer); opened on first call. Null when it cannot be opened.
const MixerFunctions* Mixer();
/// The font renderer (SDL_ttf).
const TtfFunctions* Ttf();
/// The PNG and JPEG codecs (SDL_image).
const ImageFunctions* ImageCodecs();

}  // namespace eng
