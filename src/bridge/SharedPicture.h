#pragma once
// What the desktop host does with a shared picture: it keeps a copy where the
// user finds pictures. The folder is the user's pictures folder as the desktop
// names it (XDG_PICTURES_DIR in user-dirs.dirs), else ~/Pictures when it
// exists, else a "screenshots" folder in the game's own folder. A copy never
// replaces a file that is there already.
#include <functional>
#include <string>

namespace hc {

/// XDG_PICTURES_DIR from the text of a user-dirs.dirs file, with "$HOME"
/// replaced by `home`; "" when the file does not name one, names it in a
/// form the format does not allow, or names the home folder itself (the
/// desktop's way of saying there is none).
std::string PicturesDirFromUserDirs(const std::string& text, const std::string& home);

/// The folder a shared picture goes to, and whether it is the user's pictures
/// folder (false: the game's own folder). `env` reads the environment;
/// `gameFolder` is the game's own folder ("" when it has none).
struct PicturesFolderChoice {
  std::string folder;  // "" when there is nowhere to put it
  bool usersPictures = false;
};
PicturesFolderChoice ChoosePicturesFolder(const std::function<const char*(const char*)>& env, const std::string& gameFolder);

/// The largest picture taken.
inline constexpr size_t kMaxSharedPictureBytes = 32u << 20;

/// A kept copy: its path, or the reason there is none.
struct KeptPicture {
  std::string path;
  std::string error;
};
/// Copies the PNG file at `source` into `folder` (made when missing) under a
/// new name from `stem` ("HandClinic-20260101-120000.png", "-2" and so on when
/// taken). Refuses what is no regular PNG file of at most kMaxSharedPictureBytes.
KeptPicture KeepSharedPicture(const std::string& source, const std::string& folder, const std::string& stem);

}  // namespace hc
