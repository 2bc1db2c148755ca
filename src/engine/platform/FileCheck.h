#pragma once
// FileCheck: what lies at a path named from outside (a flag, the settings
// folder), looked at before the path is opened, moved or written, so that a
// folder, a device or a FIFO of the user's is never renamed, overwritten or
// waited on. These only look: they never open, create or block.
#include <string>

namespace eng::FileCheck {

/// What is at `path` instead of a regular file ("is a folder, not a file", "is a
/// FIFO, not a file", "is a link to nothing", ... with " (through a link)" when a
/// link leads there); "" for a regular file or when nothing is there.
std::string NotARegularFile(const std::string& path);
/// The same for an open file descriptor ("" for a regular file).
std::string NotARegularFile(int fd);
/// Why a file cannot be written at `path`, or "": an existing name must be a
/// regular file someone may write; a new name needs a writable folder that exists.
std::string CannotWrite(const std::string& path);

}  // namespace eng::FileCheck
