#include "files/HostFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "files/FilesFixture.h"

namespace tintbox::testing {
namespace {

class HostFilesTest : public FilesTest {};

// Every piece a file is handed in, joined.
FileFault ReadScreenFile(std::string_view name, std::string& bytes) {
  bytes.clear();
  return StreamScreenFile(name, [&](std::string_view piece) {
    EXPECT_FALSE(piece.empty());
    bytes.append(piece);
    return true;
  });
}

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st;
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST_F(HostFilesTest, ReplacingAFileKeepsItsPermissionsAndLeavesNoTemporaryFile) {
  WriteHostFile(dir / "cat.htc", "old contents");
  chmod((dir / "cat.htc").c_str(), 0640);
  EXPECT_EQ(ReplaceFile("CAT.HTC", "new"), FileFault::None);
  EXPECT_EQ(ReadHostFile(dir / "cat.htc"), "new");
  EXPECT_EQ(ModeOf(dir / "cat.htc"), 0640u);
  EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(HostFilesTest, ANewFileGetsTheUsualPermissions) {
  mode_t mask = umask(022);
  EXPECT_EQ(ReplaceFile("NEW.HTC", "x"), FileFault::None);
  umask(mask);
  EXPECT_EQ(ModeOf(dir / "NEW.HTC"), 0644u);
}

TEST_F(HostFilesTest, ALinkStaysALinkAndItsTargetIsReplaced) {
  std::filesystem::create_directory(dir / "art");
  WriteHostFile(dir / "art" / "real.htc", "old");
  std::filesystem::create_symlink("art/real.htc", dir / "link.htc");
  EXPECT_EQ(ReplaceFile("LINK.HTC", "new"), FileFault::None);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.htc"));
  EXPECT_EQ(ReadHostFile(dir / "art" / "real.htc"), "new");
}

// Run as root, permission bits are no bar, so permission is tested where even
// root may not create files.
TEST_F(HostFilesTest, FailuresAreToldApartAndLeaveNothingBehind) {
  std::filesystem::create_directory(dir / "art");
  WriteHostFile(dir / "plain", "a regular file");
  mkfifo((dir / "pipe").c_str(), 0600);
  struct Case {
    const char* name;
    FileFault fault;
  } cases[] = {
      {"NOPE\\CAT.HTC", FileFault::NoDirectory},
      {"PLAIN\\CAT.HTC", FileFault::NoDirectory},
      {"ART", FileFault::IsDirectory},
      {"ART\\", FileFault::IsDirectory},
      {"PIPE", FileFault::NotOrdinary},
      {"\\DEV\\FULL", FileFault::DiskFull},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceFile(c.name, "bytes"), c.fault) << c.name;
  EXPECT_EQ(EntriesInDir(), 3u);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "art"));
}

TEST_F(HostFilesTest, AWriteProtectedFileIsNotReplaced) {
  WriteHostFile(dir / "cat.htc", "old");
  chmod((dir / "cat.htc").c_str(), 0444);
  EXPECT_EQ(ReplaceFile("CAT.HTC", "new"), FileFault::NoPermission);
  EXPECT_EQ(ReadHostFile(dir / "cat.htc"), "old");
  EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(HostFilesTest, ADirectoryThatMayNotBeWrittenIsNoPermission) {
  if (!std::filesystem::is_directory("/sys/kernel")) GTEST_SKIP() << "no /sys/kernel here";
  EXPECT_EQ(ReplaceFile("\\SYS\\KERNEL\\CAT.HTC", "bytes"), FileFault::NoPermission);
}

TEST_F(HostFilesTest, ReadingStopsAtTheEndMark) {
  WriteHostFile(dir / "cat.htc", std::string("ab\x1A" "cd", 5));
  std::string bytes;
  EXPECT_EQ(ReadScreenFile("CAT.HTC", bytes), FileFault::None);
  EXPECT_EQ(bytes, "ab");
}

TEST_F(HostFilesTest, AFileOfAnySizeIsHandedOverWholeInPieces) {
  std::string big;
  for (int i = 0; big.size() < (3u << 20); ++i) big += "line " + std::to_string(i) + "\r\n";
  WriteHostFile(dir / "big.htc", big + "\x1A" "after the end mark");
  int pieces = 0;
  std::string bytes;
  EXPECT_EQ(StreamScreenFile("BIG.HTC", [&](std::string_view piece) {
              ++pieces;
              bytes.append(piece);
              return true;
            }),
            FileFault::None);
  EXPECT_GT(pieces, 1);
  EXPECT_EQ(bytes, big);
}

TEST_F(HostFilesTest, TheReaderStopsWhenTheTakerHasEnough) {
  WriteHostFile(dir / "big.htc", std::string(1u << 20, 'x'));
  size_t handed = 0;
  int pieces = 0;
  EXPECT_EQ(StreamScreenFile("BIG.HTC", [&](std::string_view piece) {
              handed += piece.size();
              return ++pieces < 2;
            }),
            FileFault::None);
  EXPECT_EQ(pieces, 2);
  EXPECT_LT(handed, 1u << 20);
}

TEST_F(HostFilesTest, UnreadableFilesAreReportedWithoutWaiting) {
  std::filesystem::create_directory(dir / "art");
  mkfifo((dir / "pipe").c_str(), 0600);
  // /proc/self/mem is a file whose first bytes can never be read.
  for (const char* name : {"ART", "PIPE", "MISSING", "\\DEV\\ZERO", "\\PROC\\SELF\\MEM"}) {
    std::string bytes = "stale";
    EXPECT_EQ(ReadScreenFile(name, bytes), FileFault::NotReadable) << name;
    EXPECT_TRUE(bytes.empty());
  }
}

TEST_F(HostFilesTest, EveryMessageFitsTheDialogsMessageRow) {
  for (FileFault f : {FileFault::NoDirectory, FileFault::NoPermission, FileFault::DiskFull, FileFault::IsDirectory,
                      FileFault::NotOrdinary, FileFault::WriteFailed, FileFault::NotReadable}) {
    EXPECT_FALSE(FileFaultMessage(f).empty());
    EXPECT_LE(FileFaultMessage(f).size(), 55u) << FileFaultMessage(f);
  }
}

}  // namespace
}  // namespace tintbox::testing
