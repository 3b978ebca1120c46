// Writing files: a failed write leaves what was at the path as it was and says why.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/ImageDecode.h"
#include "engine/SafeFile.h"

namespace {

namespace fs = std::filesystem;

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quad-write-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string Read(const fs::path& path) {
    std::ostringstream s;
    s << std::ifstream(path, std::ios::binary).rdbuf();
    return s.str();
  }
  int Entries() const { return int(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }
  fs::path dir_;
};

// Noise does not compress, so the file is about as big as the pixels.
quad::ImageData Noise(int side) {
  quad::ImageData image;
  image.width = image.height = side;
  image.rgba.resize(std::size_t(side) * side * 4);
  unsigned x = 12345;
  for (auto& b : image.rgba) b = std::uint8_t((x = x * 1103515245u + 12345u) >> 16);
  return image;
}

// Runs `body` in a child whose files may not grow past `limit` bytes (works for root too); the
// child's exit code is body's result.
int WithFileSizeLimit(rlim_t limit, const std::function<bool()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    rlimit r{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &r) != 0) std::_Exit(3);
    std::_Exit(body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 4;
}

TEST_F(SafeFileTest, AFailedPictureLeavesTheOldFileAndNoTemporaryFile) {
  const fs::path shot = dir_ / "shot.png";
  std::ofstream(shot) << "the old picture";
  int code = WithFileSizeLimit(4096, [&] {
    std::string why;
    bool wrote = quad::engine::WritePng(shot.string(), Noise(64), &why);
    return !wrote && why.find("File too large") != std::string::npos &&
           why.find(shot.string()) != std::string::npos;
  });
  EXPECT_EQ(code, 0) << "the write did not fail with a reason naming the file";
  EXPECT_EQ(Read(shot), "the old picture");
  EXPECT_EQ(Entries(), 1) << "a temporary file was left behind";
  // And when it can be written, it replaces the old one whole.
  std::string why;
  ASSERT_TRUE(quad::engine::WritePng(shot.string(), Noise(64), &why)) << why;
  std::string bytes = Read(shot);
  std::string wrongWhy;
  EXPECT_TRUE(quad::engine::DecodeImageBytes(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, &wrongWhy))
      << wrongWhy;
  EXPECT_EQ(Entries(), 1);
}

// libpng's own file writer removes the path when a write fails: run as root, a device node.
TEST_F(SafeFileTest, AFailedWriteToADeviceNeverRemovesIt) {
  const fs::path full = dir_ / "full";
  if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "cannot make a device node here (needs root): " << std::strerror(errno);
  std::string why;
  EXPECT_FALSE(quad::engine::WritePng(full.string(), Noise(8), &why));
  EXPECT_NE(why.find("No space left on device"), std::string::npos) << why;
  struct stat st {};
  ASSERT_EQ(::lstat(full.c_str(), &st), 0) << "the device node was removed";
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(Entries(), 1);
}

TEST_F(SafeFileTest, EveryStepIsCheckedAndALinkIsKept) {
  std::string why;
  EXPECT_FALSE(quad::engine::WriteFileSafely((dir_ / "no-folder" / "f").string(), "x", &why));
  EXPECT_NE(why.find("No such file or directory"), std::string::npos) << why;
  // A symbolic link stays a link; the file it names gets the new content.
  std::ofstream(dir_ / "real") << "old";
  fs::create_symlink(dir_ / "real", dir_ / "link");
  ASSERT_TRUE(quad::engine::WriteFileSafely((dir_ / "link").string(), "new", &why)) << why;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
  EXPECT_EQ(Read(dir_ / "real"), "new");
  // A pipe nobody reads fails at once instead of waiting.
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(quad::engine::WriteFileSafely((dir_ / "pipe").string(), "x", &why));
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
  EXPECT_EQ(Entries(), 3);
}

}  // namespace
