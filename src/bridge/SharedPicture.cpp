/*
 * Chooses a folder for shared pictures and keeps PNG copies there. ChoosePicturesFolder reads the
 * desktop's user-dirs.dirs and hands its text to PicturesDirFromUserDirs, then falls back to other
 * folders. KeepSharedPicture takes a folder and a name stem, reads the source whole, writes a
 * hidden part file and then gives it a free final name. The functions share no state; failures
 * come back as empty paths or error text.
 */
#include "bridge/SharedPicture.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/Resources.h"

namespace hc {
namespace {

namespace fs = std::filesystem;

// The error_code overload makes a path that cannot be examined count as no folder instead of
// throwing.
bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

// Strips "\r" too, so files with CRLF line ends parse the same; getline has already taken the
// "\n".
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

}  // namespace

std::string PicturesDirFromUserDirs(const std::string& text, const std::string& home) {
  std::istringstream in(text);
  std::string found;
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos || Trim(line.substr(0, eq)) != "XDG_PICTURES_DIR") continue;
    std::string value = Trim(line.substr(eq + 1));
    // The format: a double-quoted "$HOME/..." or an absolute path; the last line wins.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
      // A malformed later line also cancels an earlier good one, since the last line decides.
      found.clear();
      continue;
    }
    value = value.substr(1, value.size() - 2);
    // With home "/home/u", "$HOME/Pics" becomes "/home/u" + "/Pics". The check of the sixth
    // character keeps "$HOMEX/Pics" out; it then fails the absolute path test and is cleared.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      value = home.empty() ? std::string() : home + value.substr(5);
    } else if (value.empty() || value[0] != '/') {
      value.clear();
    }
    found = value;
  }
  if (found.empty()) return {};
  auto normal = [](const std::string& path) {
    // Normalizing keeps a trailing slash, so it is stripped for "$HOME/" to compare equal to the
    // home folder. A bare "/" stays.
    std::string s = fs::path(path).lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  };
  std::string s = normal(found);
  if (!home.empty() && s == normal(home)) return {};
  return s;
}

PicturesFolderChoice ChoosePicturesFolder(const std::function<const char*(const char*)>& env, const std::string& gameFolder) {
  auto get = [&](const char* name) {
    const char* v = env(name);
    return std::string(v ? v : "");
  };
  const std::string home = get("HOME");
  std::string config = get("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored like an unset one.
  if (config.empty() || config[0] != '/') config = home.empty() ? std::string() : home + "/.config";
  if (!config.empty()) {
    std::string error;
    if (auto text = eng::Resources::ReadFile(config + "/user-dirs.dirs", 64 * 1024, error)) {
      std::string dir = PicturesDirFromUserDirs(*text, home);
      if (IsFolder(dir)) return {dir, true};
    }
  }
  if (!home.empty() && IsFolder(home + "/Pictures")) return {home + "/Pictures", true};
  if (gameFolder.empty()) return {};
  return {(fs::path(gameFolder) / "screenshots").string(), false};
}

KeptPicture KeepSharedPicture(const std::string& source, const std::string& folder, const std::string& stem) {
  static const std::string kPng("\x89PNG\r\n\x1a\n", 8);
  std::string error;
  // Read once and copy what was read: the file checked is the file kept.
  auto bytes = eng::Resources::ReadFile(source, kMaxSharedPictureBytes, error);
  if (!bytes) return {{}, source + ": " + error};
  // compare clamps to the bytes there are, so a file shorter than the signature is refused too.
  if (bytes->compare(0, kPng.size(), kPng) != 0) return {{}, source + ": not a PNG picture"};
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!IsFolder(folder)) return {{}, "cannot make the folder " + folder + (ec ? ": " + ec.message() : "")};
  // The part file sits in the target folder because neither a link nor a rename can cross file
  // systems.
  const fs::path part = fs::path(folder) / ("." + stem + ".png.part");
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    // Closing before the check lets errors from the final flush show in the stream state.
    out.close();
    if (!out) {
      fs::remove(part, ec);
      return {{}, "cannot write in " + folder};
    }
  }
  // A hard link never replaces a file of that name; the next free name is tried instead.
  for (int n = 1; n <= 999; ++n) {
    const fs::path target = fs::path(folder) / (stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".png");
    if (::link(part.c_str(), target.c_str()) == 0) {
      fs::remove(part, ec);
      return {target.string(), {}};
    }
    if (errno == EEXIST) continue;
    // A folder without hard links (a FAT stick): a rename onto a name still free.
    if (errno != EPERM && errno != EOPNOTSUPP) break;
    if (fs::exists(target, ec)) continue;
    fs::rename(part, target, ec);
    if (!ec) return {target.string(), {}};
    // Hands the rename's reason to the shared message below.
    errno = ec.value();
    break;
  }
  // The reason is read before the remove, which may change errno.
  const std::string why = std::error_code(errno, std::generic_category()).message();
  fs::remove(part, ec);
  return {{}, "cannot name the picture in " + folder + ": " + why};
}

}  // namespace hc
