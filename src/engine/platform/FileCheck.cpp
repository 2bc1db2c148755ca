/*
 * Says in words why a path or descriptor is not usable as a plain file, with an empty string
 * meaning there is no objection. Both NotARegularFile overloads read the file type and share Kind
 * for the wording. CannotWrite runs the path overload first, then judges permissions on the file
 * itself or, for a new name, on its parent folder.
 */
#include "engine/platform/FileCheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace eng::FileCheck {
namespace {

std::string Kind(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return "";
  if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device, not a file";
  if (S_ISFIFO(st.st_mode)) return "is a FIFO, not a file";
  if (S_ISSOCK(st.st_mode)) return "is a socket, not a file";
  return "is not a regular file";
}

}  // namespace

std::string NotARegularFile(const std::string& path) {
  struct stat lst {};
  if (::lstat(path.c_str(), &lst) != 0) return "";  // nothing there
  struct stat st {};
  // lstat found the name itself, while stat follows links, so a failure here is taken as a
  // dangling link.
  if (::stat(path.c_str(), &st) != 0) return "is a link to nothing";
  std::string what = Kind(st);
  if (!what.empty() && S_ISLNK(lst.st_mode)) what += " (through a link)";
  return what;
}

std::string NotARegularFile(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::error_code(errno, std::generic_category()).message();
  return Kind(st);
}

std::string CannotWrite(const std::string& path) {
  if (path.empty()) return "no file named";
  if (std::string what = NotARegularFile(path); !what.empty()) return what;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    // Root may write any file; one that nobody may write is still meant read-only.
    if (::access(path.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0) return "is read-only";
    return "";
  }
  // ENOENT and ENOTDIR mean the name is free, so the folder decides; other errors are returned as
  // the system words them.
  if (errno != ENOENT && errno != ENOTDIR) return std::error_code(errno, std::generic_category()).message();
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare name such as "a.txt" has an empty parent, which means the current folder.
  if (parent.empty()) parent = ".";
  struct stat pst {};
  if (::stat(parent.c_str(), &pst) != 0) return "is in a folder that does not exist (" + parent.string() + ")";
  if (!S_ISDIR(pst.st_mode)) return "is in " + parent.string() + ", which is not a folder";
  // Creating an entry needs both write and search permission on the folder.
  if (::access(parent.c_str(), W_OK | X_OK) != 0) return "is in a folder that cannot be written (" + parent.string() + ")";
  return "";
}

}  // namespace eng::FileCheck
