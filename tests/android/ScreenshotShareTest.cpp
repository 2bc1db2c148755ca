// The Android side of the share operation, run against the tests' stand-ins
// for the Android classes: what reaches the receiving app is a content URI of
// the app's provider with a read grant, never a file path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "android/Jvm.h"

namespace hc::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a directory of its own with a cache folder, which is handed to the Java side, and
// a pictures folder for sources outside it. Share returns the Java probe's text report, or
// "refused".
class ScreenshotShareTest : public ::testing::Test {
 public:
  void SetUp() override {
    root = fs::temp_directory_path() / ("hc-share-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    // Clears what an interrupted run may have left under the same name.
    fs::remove_all(root);
    fs::create_directories(root / "cache");
    fs::create_directories(root / "pictures");
  }
  void TearDown() override {
    fs::remove_all(root);
    std::string said = Jvm::TakeOutput();
    EXPECT_EQ(said.find("WARNING"), std::string::npos) << said;
  }
  static void Write(const fs::path& p, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // before Share looks at the file.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Share(const fs::path& file) {
    JNIEnv* env = Jvm::env();
    LocalFrame frame;
    jclass probe = Jvm::Class("com.handclinic.host.test.ShareProbe");
    jmethodID share = env->GetStaticMethodID(probe, "share", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    auto got = static_cast<jstring>(env->CallStaticObjectMethod(probe, share, Jvm::Ascii((root / "cache").string()),
                                                                Jvm::Ascii(file.string())));
    Jvm::ExpectNoException("ShareProbe.share");
    // Copies the text out while the frame still keeps the Java string alive.
    return Jvm::Read(got);
  }
  fs::path root;
  // The lengths are given because the bytes contain NULs, at which a plain C string would end.
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\rIHDR picture bytes", 21);
};

TEST_F(ScreenshotShareTest, APngIsSharedAsAContentUriWithAReadGrantAndAnEscapedName) {
  // A bare # would start a URI's fragment and a bare ? its query, cutting the name short. The
  // blank, # and ? must arrive as %20, %23 and %3F.
  fs::path shot = root / "pictures" / "shot #1?.png";
  Write(shot, png);
  const std::string uri = "content://com.handclinic.test.handclinic.share/shared/shot%20%231%3F.png";
  // The URI is expected in the clip as well as in STREAM, because Android's read grant covers an
  // intent's data and clip, not its extras alone.
  EXPECT_EQ(Share(shot),
            "started=1 ui=1\n"
            "chooser=android.intent.action.CHOOSER\n"
            "title=SHARE IMAGE USING:\n"
            "action=android.intent.action.SEND\n"
            "type=image/png\n"
            "grantRead=true\n"
            "clip=" + uri + "\n"
            "STREAM=" + uri + "\n"
            "TEXT=Check out my new design!\n"
            "SUBJECT=VELMORA\n"
            "copySame=true\n");
}

TEST_F(ScreenshotShareTest, OnlyRealPngFilesAreShared) {
  Write(root / "pictures" / "settings.db", "SQLite format 3");
  Write(root / "pictures" / "empty.png", "");
  fs::create_directories(root / "pictures" / "folder.png");
  // In turn: content that is no PNG, a file without bytes, a directory with a fitting name, and a
  // path that does not exist.
  for (const char* name : {"settings.db", "empty.png", "folder.png", "missing.png"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Share(root / "pictures" / name), "refused");
  }
  // A refusal must not leave a copy behind. The name is the one a copy would get, as an extension
  // is added to names without .png.
  EXPECT_FALSE(fs::exists(root / "cache" / "handclinic-share" / "settings.db.png"));
}

TEST_F(ScreenshotShareTest, ACopyAlreadyInTheSharedFolderIsSharedAsItIs) {
  fs::create_directories(root / "cache" / "handclinic-share");
  fs::path shot = root / "cache" / "handclinic-share" / "again.png";
  // Source and target are the same file here, so opening the target for writing before reading
  // would truncate the picture.
  Write(shot, png);
  std::string got = Share(shot);
  EXPECT_NE(got.find("STREAM=content://com.handclinic.test.handclinic.share/shared/again.png"), std::string::npos)
      << got;
  EXPECT_NE(got.find("copySame=true"), std::string::npos) << "sharing a file in place must not empty it";
  EXPECT_EQ(fs::file_size(shot), png.size());
  // A name without the extension is shared with it, so the receiving app knows the kind.
  Write(root / "pictures" / "noext", png);
  got = Share(root / "pictures" / "noext");
  EXPECT_NE(got.find("STREAM=content://com.handclinic.test.handclinic.share/shared/noext.png"), std::string::npos)
      << got;
}

}  // namespace
}  // namespace hc::test
