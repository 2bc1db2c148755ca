// Reading files from outside: only regular files, never past their kind's cap,
// never waiting on a FIFO or a device; loads refuse the same with a log line.
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class ResourcesFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    previousData = eng::Resources::DataDir();
    eng::Log::SetQuiet(true);
  }
  void TearDown() override {
    eng::Log::SetQuiet(false);
    eng::Resources::SetDataDir(previousData);
    eng::Resources::ClearCache();
  }
  hc::test::TempDir temp{"hc-resources"};
  const fs::path& dir = temp.path();
  std::string previousData;
};

TEST_F(ResourcesFiles, OnlyRegularFilesWithinTheCapAreRead) {
  std::ofstream(dir / "small.txt") << "hello";
  std::ofstream(dir / "sparse.txt") << "x";
  fs::resize_file(dir / "sparse.txt", 1u << 30);  // 1 GiB that costs no disk
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_directory_symlink(dir, dir / "link-to-dir");
  struct Case {
    std::string file;
    size_t cap;
    const char* reason;  // "" when the read must succeed
  };
  const Case cases[] = {
      {(dir / "small.txt").string(), 5, ""},
      {(dir / "small.txt").string(), 4, "is too large (5 bytes; the limit is 4)"},
      {(dir / "sparse.txt").string(), eng::Resources::kMaxAssetBytes, "is too large (1073741824 bytes"},
      {"/dev/zero", eng::Resources::kMaxDocumentBytes, "is a device, not a file"},
      {(dir / "fifo").string(), eng::Resources::kMaxDocumentBytes, "is a FIFO, not a file"},
      {dir.string(), eng::Resources::kMaxDocumentBytes, "is a folder, not a file"},
      {(dir / "link-to-dir").string(), eng::Resources::kMaxDocumentBytes, "is a folder, not a file"},
      {(dir / "absent").string(), eng::Resources::kMaxDocumentBytes, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    auto bytes = eng::Resources::ReadFile(c.file, c.cap, error);
    if (*c.reason == '\0') {
      ASSERT_TRUE(bytes) << error;
      EXPECT_EQ(*bytes, "hello");
    } else {
      EXPECT_FALSE(bytes);
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
  // A file whose size says 0 (as under /proc) is still read to its end.
  std::string error;
  auto status = eng::Resources::ReadFile("/proc/self/status", 1 << 20, error);
  ASSERT_TRUE(status) << error;
  EXPECT_NE(status->find("Name:"), std::string::npos);
  EXPECT_FALSE(eng::Resources::ReadFile("/proc/self/status", 16, error)) << "its real size counts";
}

TEST_F(ResourcesFiles, LoadsRefuseWhatIsNoFileOrTooLarge) {
  eng::Resources::SetDataDir(dir.string());
  std::ofstream(dir / "Big.txt") << "x";
  fs::resize_file(dir / "Big.txt", eng::Resources::kMaxDocumentBytes + 1);
  ASSERT_EQ(mkfifo((dir / "Pipe.txt").c_str(), 0644), 0);
  eng::LogCapture log;
  EXPECT_EQ(eng::Resources::Load<eng::TextAsset>("Big"), nullptr);
  EXPECT_TRUE(log.Contains("Big.txt: is too large")) << log.text();
  // A FIFO is no resource at all: Locate finds regular files only.
  EXPECT_EQ(eng::Resources::Load<eng::TextAsset>("Pipe"), nullptr);
  auto async = eng::Resources::LoadAsync<eng::TextAsset>("Big");
  eng::Resources::WaitAll();
  EXPECT_TRUE(async->done());
  EXPECT_EQ(async->asset(), nullptr);
}

}  // namespace
