// Where the desktop host keeps a shared picture, and that it keeps it safely:
// the user's pictures folder as the desktop names it, ~/Pictures, else the
// game's own folder; a real PNG copied under a new name, never over a file.
#include "bridge/SharedPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "bridge/BridgeFixture.h"
#include "bridge/ClientIdeSystem.h"
#include "bridge/CurrentLanguage.h"
#include "bridge/DesktopHost.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "support/TempDir.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;

// The length is given for the eight signature bytes alone. What follows is plain text, so a copy
// that accepts this looks at the signature and does not decode a picture.
const std::string kPngBytes = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of a picture";

// Reads in binary so that the bytes compare exactly. A file that cannot be opened reads as an
// empty string, which no test here expects of a kept picture.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Makes the parent folders and replaces a file that is already there. The stream is a temporary,
// so it is closed at the end of the statement and the bytes can be read by the next line.
void Write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

TEST(SharedPictureTest, ThePicturesFolderIsReadAsTheDesktopWritesIt) {
  struct Case {
    const char* text;
    const char* want;
  };
  // The home folder is passed in as /home/ann, so "$HOME/Bilder" has to become /home/ann/Bilder.
  // Blanks around the name and the value are allowed, and a slash at the end is dropped:
  // "/data/pics/" gives /data/pics. An empty result means that the file names no usable folder.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR = \"/data/pics/\"  \n", "/data/pics"},
      {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ann/B"},  // the last line wins
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},                                             // the home folder: none
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},                                        // not "$HOME/"
      {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},                                         // unquoted
      {"XDG_PICTURES_DIR=\"relative/dir\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PicturesDirFromUserDirs(c.text, "/home/ann"), c.want) << c.text;
}

TEST(SharedPictureTest, TheFolderIsTheUsersPicturesElseTheGamesOwn) {
  TempDir home("hc-share-home");
  std::map<std::string, std::string> env{{"HOME", home.path().string()}};
  // Stands in for getenv, with null for an unset name, so the test can change variables without
  // touching the process. The pointer belongs to the map entry and holds only until that entry
  // changes.
  auto get = [&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  const std::string game = home / "game";
  // No pictures folder: the game's own folder.
  PicturesFolderChoice c = ChoosePicturesFolder(get, game);
  // The folder is only chosen here: neither the game folder nor screenshots exists yet, and the
  // path is returned all the same.
  EXPECT_EQ(c.folder, (fs::path(game) / "screenshots").string());
  EXPECT_FALSE(c.usersPictures);
  EXPECT_EQ(ChoosePicturesFolder(get, "").folder, "") << "nowhere at all";
  // ~/Pictures once it exists.
  fs::create_directories(home.path() / "Pictures");
  c = ChoosePicturesFolder(get, game);
  EXPECT_EQ(c.folder, home / "Pictures");
  EXPECT_TRUE(c.usersPictures);
  // The desktop's own name for it wins, from XDG_CONFIG_HOME when that is set.
  fs::create_directories(home.path() / "Fotos");
  // The settings file lies under cfg, so it counts only once XDG_CONFIG_HOME points there.
  // Pictures exists as well by now, which makes this a real contest between the two folders.
  Write(home.path() / "cfg" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
  env["XDG_CONFIG_HOME"] = home / "cfg";
  EXPECT_EQ(ChoosePicturesFolder(get, game).folder, home / "Fotos");
  // A named folder that does not exist is passed over.
  Write(home.path() / "cfg" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Gone\"\n");
  // A missing folder moves the choice one step down, to ~/Pictures, and not straight to the game's
  // own folder.
  EXPECT_EQ(ChoosePicturesFolder(get, game).folder, home / "Pictures");
}

TEST(SharedPictureTest, ACopyNeverReplacesAFileAndOnlyPngPicturesAreKept) {
  TempDir dir("hc-share-keep");
  // The blanks, "#" and "?" would break a path that was treated as a link, so this shows that the
  // source is taken literally.
  const fs::path source = dir.path() / "odd #name? with spaces" / "shot.png";
  Write(source, kPngBytes);
  // This folder does not exist yet, so the first copy also proves that it gets created.
  const std::string folder = dir / "out";
  KeptPicture first = KeepSharedPicture(source.string(), folder, "HandClinic-1");
  ASSERT_EQ(first.error, "");
  EXPECT_EQ(first.path, (fs::path(folder) / "HandClinic-1.png").string());
  EXPECT_EQ(Read(first.path), kPngBytes);
  // A file of that name already there (the user's own) stays as it is.
  Write(fs::path(folder) / "HandClinic-2.png", "mine");
  KeptPicture second = KeepSharedPicture(source.string(), folder, "HandClinic-2");
  ASSERT_EQ(second.error, "");
  // A taken name gets a number appended to the whole stem, so HandClinic-2 becomes
  // HandClinic-2-2.png and not HandClinic-3.png.
  EXPECT_EQ(second.path, (fs::path(folder) / "HandClinic-2-2.png").string());
  EXPECT_EQ(Read(fs::path(folder) / "HandClinic-2.png"), "mine");
  KeptPicture third = KeepSharedPicture(source.string(), folder, "HandClinic-1");
  EXPECT_EQ(third.path, (fs::path(folder) / "HandClinic-1-2.png").string());
  EXPECT_EQ(Read(first.path), kPngBytes);

  // The name ends in .png but the content does not start like one, so the refusal rests on the
  // bytes and not on the extension.
  Write(dir.path() / "note.png", "not a picture");
  EXPECT_EQ(KeepSharedPicture(dir / "note.png", folder, "X").path, "");
  EXPECT_EQ(KeepSharedPicture(dir / "missing.png", folder, "X").path, "");
  EXPECT_EQ(KeepSharedPicture(dir.path().string(), folder, "X").path, "") << "a folder is no picture";
  // A name starting with a dot would be a leftover of a copy in progress. With position 0 rfind
  // tests only the start of the name, so the dot before "png" does not count.
  for (auto& e : fs::directory_iterator(folder))
    EXPECT_EQ(e.path().filename().string().rfind('.', 0), std::string::npos) << "no half-written file is left: " << e.path();
}

class DesktopShareTest : public BridgeFixture {
 public:
  // Points the home folder, the game's data path and the language at known values, then puts a
  // real DesktopHost behind the bridge. These are settings of the whole process, so TearDown has
  // to undo them for later tests.
  void SetUp() override {
    BridgeFixture::SetUp();
    eng::Screen::Set(1280, 720, 96);
    const char* h = std::getenv("HOME");
    // Copied into a string at once, since the pointer from getenv may no longer be valid after
    // setenv.
    oldHome_ = h ? h : "";
    const char* x = std::getenv("XDG_CONFIG_HOME");
    // Tells an unset variable from an empty one, so that TearDown does not create a variable that
    // was not there before.
    hadConfig_ = x != nullptr;
    oldConfig_ = x ? x : "";
    setenv("HOME", home.path().c_str(), 1);
    // Without this the settings of the person running the tests could send the pictures to a
    // folder outside the temporary home.
    unsetenv("XDG_CONFIG_HOME");
    eng::Application::SetPersistentDataPath(home / "gamedata");
    auto host = std::make_unique<DesktopHost>("");
    // Taken before the move, since the unique_ptr is empty afterwards. The bridge owns the host,
    // so this pointer is good only while the bridge keeps it.
    desktop = host.get();
    bridge->SetHost(std::move(host));
    // Fixes the language because the toast is compared with its English text.
    SetCurrentLanguageSource([] { return Language::English; });
  }
  void TearDown() override {
    SetCurrentLanguageSource(nullptr);
    eng::Application::SetPersistentDataPath("");
    setenv("HOME", oldHome_.c_str(), 1);
    if (hadConfig_) setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    BridgeFixture::TearDown();
  }
  TempDir home{"hc-share-desktop"};
  DesktopHost* desktop = nullptr;

 private:
  std::string oldHome_, oldConfig_;
  bool hadConfig_ = false;
};

TEST_F(DesktopShareTest, ASharedScreenshotIsKeptInThePicturesFolderAndTheToastSaysWhere) {
  fs::create_directories(home.path() / "Pictures");
  const fs::path shot = home.path() / "gamedata" / "share" / "screenshot.png";
  Write(shot, kPngBytes);
  ClientIdeSystem::Control("ShareScreenshot", shot.string());
  const std::string kept = desktop->lastSharedPicture();
  ASSERT_NE(kept, "");
  EXPECT_EQ(fs::path(kept).parent_path(), home.path() / "Pictures");
  // Only the start of the name is fixed. The rest is not known beforehand, so the toast below is
  // checked against the name actually chosen.
  EXPECT_EQ(fs::path(kept).filename().string().rfind("HandClinic-", 0), 0u) << kept;
  EXPECT_EQ(Read(kept), kPngBytes);
  EXPECT_TRUE(desktop->toastVisible());
  // The toast shortens the home folder to "~", although the kept path itself is absolute.
  EXPECT_EQ(desktop->toastText(), "Picture saved: ~/Pictures/" + fs::path(kept).filename().string());
  // The same second again: a second file, the first untouched.
  ClientIdeSystem::Control("ShareScreenshot", shot.string());
  EXPECT_NE(desktop->lastSharedPicture(), kept);
  EXPECT_EQ(Read(kept), kPngBytes);
}

TEST_F(DesktopShareTest, WithoutAPicturesFolderTheGamesFolderKeepsItAndBadFilesAreRefused) {
  const fs::path shot = home.path() / "gamedata" / "share" / "screenshot.png";
  Write(shot, kPngBytes);
  ClientIdeSystem::Control("ShareScreenshot", shot.string());
  // The temporary home has no Pictures folder in this test, so the choice falls to screenshots
  // under the persistent data path.
  EXPECT_EQ(fs::path(desktop->lastSharedPicture()).parent_path(), home.path() / "gamedata" / "screenshots");

  eng::LogCapture log;
  Write(home.path() / "fake.png", "<html>");
  ClientIdeSystem::Control("ShareScreenshot", (home.path() / "fake.png").string());
  // A refused share also clears the last kept path. Otherwise the good picture shared just before
  // would pass for the result of this one.
  EXPECT_EQ(desktop->lastSharedPicture(), "");
  EXPECT_EQ(desktop->toastText(), "The picture could not be saved");
  EXPECT_TRUE(log.Contains("not a PNG picture"));
}

}  // namespace
}  // namespace hc::test
