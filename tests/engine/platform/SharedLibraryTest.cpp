/*
 * Checks loading a shared library by name at run time and looking up functions in it. A library
 * that cannot be opened must stay harmless to ask again, while one that is already in the process
 * must yield the very functions the program is linked to.
 */
#include "engine/platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/MediaLibraries.h"

namespace hc::test {
namespace {

TEST(SharedLibraryTest, AMissingLibraryIsReportedOnceAndGivesNoFunctions) {
  eng::LogCapture log;
  eng::SharedLibrary lib("libhandclinic-no-such-library.so.0");
  EXPECT_FALSE(lib.Open());
  EXPECT_FALSE(lib.Open());
  EXPECT_EQ(lib.Symbol("SDL_GetTicks"), nullptr);
  size_t first = log.text().find("cannot open the library libhandclinic-no-such-library.so.0");
  ASSERT_NE(first, std::string::npos);
  // The search resumes one character past the first match, so a second failed Open that logged
  // again would be found here.
  EXPECT_EQ(log.text().find("cannot open the library", first + 1), std::string::npos);
}

TEST(SharedLibraryTest, FunctionsComeFromTheLoadedCopy) {
  // The process already has SDL loaded: opening it by name gives the same functions.
  eng::SharedLibrary sdl("libSDL2-2.0.so.0");
  ASSERT_TRUE(sdl.Open());
  EXPECT_EQ(sdl.Symbol("SDL_GetTicks"), reinterpret_cast<void*>(&SDL_GetTicks));
  EXPECT_EQ(sdl.Symbol("no_such_function_here"), nullptr);
}

TEST(SharedLibraryTest, TheMediaTablesAreComplete) {
  const eng::MixerFunctions* mix = eng::Mixer();
  const eng::TtfFunctions* ttf = eng::Ttf();
  const eng::ImageFunctions* img = eng::ImageCodecs();
  ASSERT_NE(mix, nullptr);
  ASSERT_NE(ttf, nullptr);
  ASSERT_NE(img, nullptr);
  // The tests also link the libraries directly: both routes reach one copy.
  EXPECT_EQ(reinterpret_cast<void*>(mix->Mix_Volume), reinterpret_cast<void*>(&Mix_Volume));
  // The pointers are cast to void* so that function pointers can be compared by address alone.
  EXPECT_EQ(reinterpret_cast<void*>(img->IMG_Load_RW), reinterpret_cast<void*>(&IMG_Load_RW));
  EXPECT_EQ(reinterpret_cast<void*>(ttf->TTF_SizeUTF8), reinterpret_cast<void*>(&TTF_SizeUTF8));
}

}  // namespace
}  // namespace hc::test
