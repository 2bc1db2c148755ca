#pragma once
// SharedLibrary: a library opened when first needed instead of at process
// load. The media libraries (mixer, fonts, image codecs) pull in some thirty
// further libraries whose mapping and relocation would otherwise run before
// main, though the first frame of a run needs none of them. Functions are
// taken by name into tables of typed pointers (see MediaLibraries.h).
#include <mutex>
#include <string>

namespace eng {

class SharedLibrary {
 public:
  /// `soname` as the system's loader finds it ("libSDL2_mixer-2.0.so.0").
  explicit SharedLibrary(std::string soname) : soname_(std::move(soname)) {}
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  /// Opens it now unless open; false (logged once) when it cannot be opened.
  bool Open();
  /// The named function or object; null when the library is not open or lacks it.
  void* Symbol(const char* name) const;
  const std::string& soname() const { return soname_; }

 private:
  std::string soname_;
  std::once_flag once_;
  void* handle_ = nullptr;
};

}  // namespace eng
