// Paths named on the command line that are not what they should be: each is
// refused at start with exit 2 and one line, and nothing at the path changes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/Process.h"
#include "support/TempDir.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;

// Everything observable about a folder's entries, without following links:
// type, mode, size, change time, link target and file bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    struct stat st {};
    lstat(p.c_str(), &st);
    std::string facts = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                        std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec) + " " +
                        std::to_string(st.st_rdev);
    if (S_ISLNK(st.st_mode)) facts += " -> " + fs::read_symlink(p).string();
    if (S_ISREG(st.st_mode)) {
      std::ifstream in(p, std::ios::binary);
      facts += " " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    out[fs::relative(p, dir).string()] = facts;
    if (S_ISLNK(st.st_mode)) it.disable_recursion_pending();
  }
  return out;
}

class HostilePaths : public ::testing::Test {
 protected:
  std::string At(const std::string& name) const { return temp / name; }
  TempDir temp{"hc-hostile"};
  const fs::path& dir = temp.path();
};

TEST_F(HostilePaths, PrefsTargetsThatAreNoStoreAreRefusedAndLeftAsTheyWere) {
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "folder" / "photo.txt") << "a child's drawing";
  fs::create_directory_symlink("folder", dir / "link-to-folder");
  ASSERT_EQ(mkfifo(At("fifo").c_str(), 0644), 0);
  std::ofstream(dir / "readonly.db") << "the profile someone protected";
  fs::permissions(dir / "readonly.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // A device node of our own where we may make one (root), else the system's.
  std::string device = At("null-device");
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) device = "/dev/null";
  fs::create_directories(dir / "locked");

  struct Case {
    std::string target;
    std::string reason;  // what the one line says after "--prefs TARGET: "
  };
  const Case cases[] = {
      {At("folder"), "is a folder, not a file"},
      {device, "is a device, not a file"},
      {At("fifo"), "is a FIFO, not a file"},
      {At("link-to-folder"), "is a folder, not a file (through a link)"},
      {At("no-such-folder/prefs.db"), "is in a folder that does not exist (" + At("no-such-folder") + ")"},
      {At("readonly.db"), "is read-only, so the profile could not be saved"},
      {At("folder/photo.txt/prefs.db"), "is in " + At("folder/photo.txt") + ", which is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const auto before = Snapshot(dir);
    // A run that waited on the path would be killed after 20 s (status 137).
    ProcessResult r = RunGame("--headless --frames 30 --prefs '" + c.target + "'", 20);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_EQ(r.output, "handclinic: --prefs " + c.target + ": " + c.reason + "\n")
        << "one line, before anything starts";
    EXPECT_EQ(Snapshot(dir), before) << "nothing at or beside the path changed";
    struct stat st {};
    ASSERT_EQ(stat(device.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
  // As root every folder takes files; elsewhere a locked folder is refused too.
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  if (access((dir / "locked").c_str(), W_OK) != 0) {
    ProcessResult r = RunGame("--headless --frames 30 --prefs " + At("locked/prefs.db"), 20);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("is in a folder that cannot be written"), std::string::npos) << r.output;
  }
}

TEST_F(HostilePaths, OtherPathFlagsAreCheckedAtStart) {
  fs::create_directories(dir / "folder");
  fs::create_directories(dir / "data" / "scenes");
  ASSERT_EQ(mkfifo(At("data/scenes/build.json").c_str(), 0644), 0);
  struct Case {
    std::string args;
    std::string reason;
  };
  const Case cases[] = {
      {"--screenshot " + At("no-such-folder/shot.png"),
       "--screenshot " + At("no-such-folder/shot.png") + ": is in a folder that does not exist (" +
           At("no-such-folder") + ")"},
      {"--screenshot " + At("folder"), "--screenshot " + At("folder") + ": is a folder, not a file"},
      {"--screenshot ''", "--screenshot needs a file name"},
      {"--prefs ''", "--prefs needs a file name"},
      {"--scene ''", "--scene needs a scene name"},
      {"--data " + At("data"), "--data " + At("data") + ": scenes/build.json there is a FIFO, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto before = Snapshot(dir);
    ProcessResult r = RunGame("--headless --seconds 30 " + c.args, 20);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_EQ(r.output, "handclinic: " + c.reason + "\n") << "refused before the run, not after it";
    EXPECT_EQ(Snapshot(dir), before);
  }
}

}  // namespace
}  // namespace hc::test
