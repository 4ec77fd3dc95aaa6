// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/HostFiles.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "files/FilesFixture.h"
#include "host/HostPaths.h"
#include "files/RescueFile.h"
#include "files/FileFaults.h"
#include "files/ScreenFiles.h"
#include "editor/PageView.h"
#include "host/WriteAll.h"

namespace tintbox::testing {
namespace {

class HostFilesTest : public FilesTest {};

// Every piece a file is handed in, joined.
FileFault ReadScreenFile(std::string_view name, std::string& bytes) {
  bytes.clear();
  return StreamScreenFile(HostPath(name), [&](std::string_view piece) {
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
  EXPECT_EQ(ReplaceFile(HostPath("CAT.HTC"), "new"), FileFault::None);
  EXPECT_EQ(ReadHostFile(dir / "cat.htc"), "new");
  EXPECT_EQ(ModeOf(dir / "cat.htc"), 0640u);
  EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(HostFilesTest, ANewFileGetsTheUsualPermissions) {
  mode_t mask = umask(022);
  EXPECT_EQ(ReplaceFile(HostPath("NEW.HTC"), "x"), FileFault::None);
  umask(mask);
  EXPECT_EQ(ModeOf(dir / "NEW.HTC"), 0644u);
}

TEST_F(HostFilesTest, ALinkStaysALinkAndItsTargetIsReplaced) {
  std::filesystem::create_directory(dir / "art");
  WriteHostFile(dir / "art" / "real.htc", "old");
  std::filesystem::create_symlink("art/real.htc", dir / "link.htc");
  EXPECT_EQ(ReplaceFile(HostPath("LINK.HTC"), "new"), FileFault::None);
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
  for (const Case& c : cases) EXPECT_EQ(ReplaceFile(HostPath(c.name), "bytes"), c.fault) << c.name;
  EXPECT_EQ(EntriesInDir(), 3u);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "art"));
}

TEST_F(HostFilesTest, AWriteProtectedFileIsNotReplaced) {
  WriteHostFile(dir / "cat.htc", "old");
  chmod((dir / "cat.htc").c_str(), 0444);
  EXPECT_EQ(ReplaceFile(HostPath("CAT.HTC"), "new"), FileFault::NoPermission);
  EXPECT_EQ(ReadHostFile(dir / "cat.htc"), "old");
  EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(HostFilesTest, ADirectoryThatMayNotBeWrittenIsNoPermission) {
  if (!std::filesystem::is_directory("/sys/kernel")) GTEST_SKIP() << "no /sys/kernel here";
  EXPECT_EQ(ReplaceFile(HostPath("\\SYS\\KERNEL\\CAT.HTC"), "bytes"), FileFault::NoPermission);
}

// The ending path, as the terminal device runs it for a hang-up.
void EndNow(int) {
  RescuePage(SIGHUP);
  _exit(0);
}

// Saves in a child process under a file-size limit whose signal ends the
// child in the middle of the write, through the ending path; true when the
// signal came.
bool SaveCutShort(const char* name, const std::string& bytes) {
  pid_t child = fork();
  if (child == 0) {
    struct rlimit limit = {1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, EndNow);
    ReplaceFile(HostPath(name), bytes);
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(HostFilesTest, AnEndInTheMiddleOfASaveLeavesNoTemporaryFileAndTheOldBytes) {
  WriteHostFile(dir / "cat.htc", "old");
  WriteHostFile(dir / "dog.htc", "old dog");
  std::filesystem::create_hard_link(dir / "dog.htc", dir / "hound.htc");  // written in place
  const std::string page(3000, '#');
  ASSERT_TRUE(SaveCutShort("CAT.HTC", page));
  EXPECT_EQ(ReadHostFile(dir / "cat.htc"), "old");
  ASSERT_TRUE(SaveCutShort("NEW.HTC", page));
  ASSERT_TRUE(SaveCutShort("DOG.HTC", page));
  EXPECT_EQ(ReadHostFile(dir / "hound.htc"), "old dog");
  EXPECT_EQ(EntriesInDir(), 3u) << "a temporary file was left";
}

// Runs the save in a child process and returns the fault it gave; limits set
// by `before` apply to the child alone. With `unprivileged` the child runs as
// a user without privileges when the tests run as root, so that permission
// bits count.
enum class As { Tester, Unprivileged };
template <typename F>
FileFault InChild(F&& save, void (*before)() = nullptr, As as = As::Tester) {
  pid_t child = fork();
  if (child == 0) {
    if (before != nullptr) before();
    if (as == As::Unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    _exit(static_cast<int>(save()));
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 100) << "status " << status;
  return static_cast<FileFault>(WEXITSTATUS(status));
}

void LimitFileSize() {
  struct rlimit limit = {1000, 1000};
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, SIG_IGN);  // as the program runs: the write fails instead
}

TEST_F(HostFilesTest, AFileInADirectoryThatTakesNoNewFileIsWrittenInPlace) {
  WriteHostFile(dir / "cat.htc", "old contents");
  WriteHostFile(dir / "locked.htc", "locked");
  chmod((dir / "cat.htc").c_str(), 0666);
  chmod((dir / "locked.htc").c_str(), 0644);
  if (geteuid() == 0) chown((dir / "locked.htc").c_str(), 0, 0);
  chmod(dir.c_str(), 0555);
  EXPECT_EQ(InChild([] { return ReplaceFile(HostPath("CAT.HTC"), "new"); }, nullptr, As::Unprivileged), FileFault::None);
  EXPECT_EQ(InChild([] { return ReplaceFile(HostPath("LOCKED.HTC"), "new"); }, nullptr, As::Unprivileged),
            FileFault::NoPermission);
  EXPECT_EQ(InChild([] { return ReplaceFile(HostPath("NEW.HTC"), "new"); }, nullptr, As::Unprivileged),
            FileFault::NoPermission);
  // A write that fails puts the old bytes back.
  EXPECT_EQ(InChild([] { return ReplaceFile(HostPath("CAT.HTC"), std::string(3000, '#')); }, LimitFileSize,
                    As::Unprivileged),
            FileFault::SizeLimit);
  chmod(dir.c_str(), 0700);
  EXPECT_EQ(ReadHostFile(dir / "cat.htc"), "new");
  EXPECT_EQ(ReadHostFile(dir / "locked.htc"), "locked");
  EXPECT_EQ(EntriesInDir(), 2u);
}

TEST_F(HostFilesTest, AFileWithMoreThanOneNameKeepsThemAll) {
  WriteHostFile(dir / "cat.htc", "old contents");
  std::filesystem::create_hard_link(dir / "cat.htc", dir / "kitten.htc");
  EXPECT_EQ(ReplaceFile(HostPath("CAT.HTC"), "new"), FileFault::None);
  EXPECT_EQ(ReadHostFile(dir / "kitten.htc"), "new");
  EXPECT_EQ(std::filesystem::hard_link_count(dir / "cat.htc"), 2u);
  EXPECT_EQ(InChild([] { return ReplaceFile(HostPath("KITTEN.HTC"), std::string(3000, '#')); }, LimitFileSize),
            FileFault::SizeLimit);
  EXPECT_EQ(ReadHostFile(dir / "cat.htc"), "new");
  EXPECT_EQ(EntriesInDir(), 2u);
}

// Bytes made while they are written, in pieces: the whole of them replaces
// the file, a making that fails halfway leaves it as it was, whether the file
// is replaced by a new one or written in place (it has a second name).
TEST_F(HostFilesTest, BytesMadeWhileWrittenReplaceTheFileOrLeaveItAsItWas) {
  const std::string old(5000, 'o');
  auto inPieces = [](bool finish) {
    return [finish](const FileBytesSink& put) {
      for (const char* piece : {"new ", "", "bytes"})
        if (!put(piece)) return false;
      return finish;
    };
  };
  for (bool secondName : {false, true}) {
    SCOPED_TRACE(secondName ? "in place" : "renamed over");
    for (const char* name : {"cat.htc", "kitten.htc"}) std::filesystem::remove(dir / name);
    WriteHostFile(dir / "cat.htc", old);
    if (secondName) std::filesystem::create_hard_link(dir / "cat.htc", dir / "kitten.htc");
    EXPECT_EQ(ReplaceFileWith(HostPath("CAT.HTC"), inPieces(false)), FileFault::WriteFailed);
    EXPECT_EQ(ReadHostFile(dir / "cat.htc"), old);
    EXPECT_EQ(EntriesInDir(), secondName ? 2u : 1u);
    EXPECT_EQ(ReplaceFileWith(HostPath("CAT.HTC"), inPieces(true)), FileFault::None);
    EXPECT_EQ(ReadHostFile(dir / "cat.htc"), "new bytes");
    EXPECT_EQ(ReadHostFile(dir / (secondName ? "kitten.htc" : "cat.htc")), "new bytes");
    EXPECT_EQ(EntriesInDir(), secondName ? 2u : 1u);
  }
  // A piece past the size limit stops the making and says why.
  WriteHostFile(dir / "dog.htc", "dog");
  EXPECT_EQ(InChild([] {
              return ReplaceFileWith(HostPath("DOG.HTC"), [](const FileBytesSink& put) {
                const std::string piece(1000, '#');
                for (int i = 0; i < 10; ++i)
                  if (!put(piece)) return false;
                return true;
              });
            }, LimitFileSize),
            FileFault::SizeLimit);
  EXPECT_EQ(ReadHostFile(dir / "dog.htc"), "dog");
}

void LimitFileSizeTo2048() {
  struct rlimit limit = {2048, 2048};
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, SIG_IGN);
}

// Written in place over the file-size limit, a file already bigger than the
// limit gets back only the bytes the new ones covered: it is as it was, and
// the save says why it failed, not that the file is damaged.
TEST_F(HostFilesTest, AnInPlaceSaveStoppedByTheSizeLimitLeavesTheFileAsItWas) {
  std::string old;
  for (int i = 0; i < 4160; ++i) old += static_cast<char>('a' + i % 26);
  for (size_t size : {3000u, 5000u, 100u}) {
    SCOPED_TRACE(size);
    WriteHostFile(dir / "cat.htc", old);
    std::filesystem::create_hard_link(dir / "cat.htc", dir / "kitten.htc");
    static std::string bytes;
    bytes.assign(size, '#');
    FileFault fault = InChild([] { return ReplaceFile("cat.htc", bytes); }, LimitFileSizeTo2048);
    if (size < 2048) {
      EXPECT_EQ(fault, FileFault::None);
      EXPECT_EQ(ReadHostFile(dir / "kitten.htc"), bytes);
    } else {
      EXPECT_EQ(fault, FileFault::SizeLimit);
      EXPECT_EQ(ReadHostFile(dir / "kitten.htc"), old);
    }
    // Cut short by a signal at the limit instead: the same old bytes.
    WriteHostFile(dir / "kitten.htc", old);
    if (size >= 2048) {
      ASSERT_TRUE(SaveCutShort("CAT.HTC", bytes));
      EXPECT_EQ(ReadHostFile(dir / "kitten.htc"), old);
    }
    std::filesystem::remove(dir / "kitten.htc");
  }
  EXPECT_EQ(FileFaultMessage(FileFault::SizeLimit), "Not saved: over the file size limit.  Press a key.");
}

rlim_t sizeLimit = 0;
void LimitFileSizeToSizeLimit() {
  struct rlimit limit = {sizeLimit, sizeLimit};
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, SIG_IGN);
}

// A file with two names too big to be held in memory: its old bytes wait in
// a copy beside it while it is written in place, so its names are never
// split, and a failed write puts it back from the copy.
TEST_F(HostFilesTest, ABigFileWithMoreThanOneNameKeepsThemAll) {
  const size_t big = (size_t{64} << 20) + 4096;
  static std::string old, bigger;
  old.assign(big, 'o');
  old.replace(big - 5, 5, "tail!");
  bigger.assign(big + 8192, '#');
  WriteHostFile(dir / "cat.htc", old);
  std::filesystem::create_hard_link(dir / "cat.htc", dir / "kitten.htc");
  EXPECT_EQ(ReplaceFile("cat.htc", "new"), FileFault::None);
  EXPECT_TRUE(ReadHostFile(dir / "kitten.htc") == "new");  // not the 64 MB in a failure's message
  EXPECT_EQ(std::filesystem::hard_link_count(dir / "cat.htc"), 2u);
  EXPECT_EQ(EntriesInDir(), 2u);

  struct Case {
    const char* what;
    rlim_t limit;
  } cases[] = {
      {"the write stops at the size limit: the old bytes come back from the copy", big + 4096},
      {"no room for the copy: the file is not touched", 1 << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteHostFile(dir / "kitten.htc", old);
    sizeLimit = c.limit;
    EXPECT_EQ(InChild([] { return ReplaceFile("cat.htc", bigger); }, LimitFileSizeToSizeLimit), FileFault::SizeLimit);
    EXPECT_TRUE(ReadHostFile(dir / "kitten.htc") == old);
    EXPECT_EQ(std::filesystem::hard_link_count(dir / "cat.htc"), 2u);
    EXPECT_EQ(EntriesInDir(), 2u) << "the copy was left";
  }
  // An end by a signal in the middle leaves no copy either.
  ASSERT_TRUE(SaveCutShort("CAT.HTC", "new"));
  EXPECT_TRUE(ReadHostFile(dir / "kitten.htc") == old);
  EXPECT_EQ(EntriesInDir(), 2u) << "the copy was left";
}

// The descriptor the save holds its copy of the old bytes by, found by the
// copy's name, closed as a failing disk would fail it: reads of it fail.
bool CloseTheCopyOfTheOldBytes() {
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(fd.path(), error).filename().string();
    if (!error && target.rfind(".tintbox-", 0) == 0) return close(std::stoi(fd.path().filename().string())) == 0;
  }
  return false;
}

// When even the copy cannot be put back, it is all that is left of the old
// file: it stays, and what the save says names it.
TEST_F(HostFilesTest, ABigFileThatCannotBePutBackNamesWhereItsOldBytesAre) {
  const size_t big = (size_t{64} << 20) + 4096;
  static std::string old;
  old.assign(big, 'o');
  old.replace(big - 5, 5, "tail!");
  WriteHostFile(dir / "cat.htc", old);
  std::filesystem::create_hard_link(dir / "cat.htc", dir / "kitten.htc");
  const FileFault fault = ReplaceFileWith("cat.htc", [](const FileBytesSink& put) {
    return put("new bytes over the old") && !CloseTheCopyOfTheOldBytes();
  });
  ASSERT_EQ(fault, FileFault::OldFileDamaged);
  const std::string kept = KeptOldBytesPath();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(std::filesystem::path(kept).parent_path(), std::filesystem::canonical(dir));
  EXPECT_EQ(std::filesystem::path(kept).filename().string().rfind(".tintbox-", 0), 0u) << kept;
  EXPECT_TRUE(ReadHostFile(kept) == old);
  EXPECT_EQ(std::filesystem::hard_link_count(dir / "cat.htc"), 2u);
  EXPECT_EQ(EntriesInDir(), 3u);

  // Said on standard error (convert) with the path, in the dialog with the
  // name beside the file.
  EXPECT_EQ(SaveFaultReason(fault), "not written, and the old file is damaged; its old bytes are in " + kept);
  const std::string message = KeptOldBytesMessage();
  EXPECT_EQ(message, "Its old bytes are in " + std::filesystem::path(kept).filename().string() + ".  Press a key.");
  EXPECT_LE(message.size(), 55u);

  // The next save, made or not, is told on its own.
  EXPECT_EQ(ReplaceFile("dog.htc", "dog"), FileFault::None);
  EXPECT_TRUE(KeptOldBytesPath().empty());
  EXPECT_EQ(KeptOldBytesMessage(), "");
  EXPECT_EQ(SaveFaultReason(FileFault::OldFileDamaged), "not written, and the old file is damaged");
}

// An end by a signal whose copy of the old bytes cannot be put back either:
// the copy stays, and the ending's line on standard error names it beside
// the rescue's, its names shown, never obeyed.
int saidFd = -1;
// The ending's steps (RescuePage), without its once-per-process guard that
// an earlier test may have spent.
void SayTheEnd(int) {
  AbandonUnfinishedSave();
  const char* said = RescueReport();
  if (said != nullptr) WriteAll(saidFd, said, std::strlen(said));
  _exit(0);
}

TEST_F(HostFilesTest, AnEndThatCannotPutABigFileBackNamesWhereItsOldBytesAre) {
  const size_t big = (size_t{64} << 20) + 4096;
  static std::string old;
  old.assign(big, 'o');
  old.replace(big - 5, 5, "tail!");
  const std::filesystem::path hostile = dir / "e\x1b]0;PWNED\x07";
  std::filesystem::create_directory(hostile);
  std::filesystem::create_directory(dir / "rescue");
  WriteHostFile(hostile / "cat.htc", old);
  std::filesystem::create_hard_link(hostile / "cat.htc", hostile / "kitten.htc");
  const std::string shown = std::filesystem::canonical(dir).string() + "/e\\x1b]0;PWNED\\x07/";
  const std::string rescued = "tintbox: the page was saved in " + (dir / "rescue").string() + "/RESCUE.HTC\n";

  // A blank page has no rescue to tell of; the copy is told all the same.
  for (const bool drawn : {false, true}) {
    SCOPED_TRACE(drawn ? "a page to rescue" : "a blank page");
    if (drawn) SetCell(1, 1, 14, 1, 'H');
    WriteHostFile(hostile / "kitten.htc", old);
    for (const auto& entry : std::filesystem::directory_iterator(hostile))
      if (entry.path().filename().string().rfind(".tintbox-", 0) == 0) std::filesystem::remove(entry.path());

    int said[2];
    ASSERT_EQ(pipe(said), 0);
    pid_t child = fork();
    if (child == 0) {
      close(said[0]);
      saidFd = said[1];
      PrepareRescue((dir / "rescue").c_str(), (dir / "rescue").c_str(), (dir / "rescue").c_str());
      signal(SIGUSR1, SayTheEnd);
      ReplaceFileWith((hostile / "cat.htc").string(), [](const FileBytesSink& put) {
        if (put("new bytes over the old") && CloseTheCopyOfTheOldBytes()) raise(SIGUSR1);
        return false;
      });
      _exit(1);
    }
    close(said[1]);
    std::string line;
    char piece[4096];
    for (ssize_t n; (n = read(said[0], piece, sizeof piece)) > 0;) line.append(piece, static_cast<size_t>(n));
    close(said[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the signal did not come: " << status;

    std::filesystem::path copy;
    for (const auto& entry : std::filesystem::directory_iterator(hostile))
      if (entry.path().filename().string().rfind(".tintbox-", 0) == 0) copy = entry.path();
    ASSERT_FALSE(copy.empty()) << "the copy of the old bytes was not kept";
    EXPECT_TRUE(ReadHostFile(copy) == old);
    EXPECT_EQ(std::filesystem::hard_link_count(hostile / "cat.htc"), 2u);
    EXPECT_EQ(line, (drawn ? rescued : "") + "tintbox: " + shown +
                        "cat.htc is damaged, as a save was cut short; its old bytes are in " + shown +
                        copy.filename().string() + "\n");
  }
}

TEST_F(HostFilesTest, ALinkToNothingYetCreatesItsTarget) {
  std::filesystem::create_directory(dir / "art");
  std::filesystem::create_symlink("art/new.htc", dir / "link.htc");
  std::filesystem::create_symlink("link.htc", dir / "chain.htc");
  std::filesystem::create_symlink("nowhere/new.htc", dir / "lost.htc");
  EXPECT_EQ(ReplaceFile(HostPath("CHAIN.HTC"), "new"), FileFault::None);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.htc"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "chain.htc"));
  EXPECT_EQ(ReadHostFile(dir / "art" / "new.htc"), "new");
  EXPECT_EQ(ReplaceFile(HostPath("LOST.HTC"), "new"), FileFault::NoDirectory);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "lost.htc"));
  EXPECT_EQ(EntriesInDir(), 4u);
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
  EXPECT_EQ(StreamScreenFile(HostPath("BIG.HTC"), [&](std::string_view piece) {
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
  EXPECT_EQ(StreamScreenFile(HostPath("BIG.HTC"), [&](std::string_view piece) {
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
  for (FileFault f : {FileFault::NoDirectory, FileFault::NoPermission, FileFault::DiskFull, FileFault::SizeLimit,
                      FileFault::IsDirectory, FileFault::NotOrdinary, FileFault::WriteFailed,
                      FileFault::OldFileDamaged, FileFault::NotReadable}) {
    EXPECT_FALSE(FileFaultMessage(f).empty());
    EXPECT_LE(FileFaultMessage(f).size(), 55u) << FileFaultMessage(f);
  }
}

}  // namespace
}  // namespace tintbox::testing
