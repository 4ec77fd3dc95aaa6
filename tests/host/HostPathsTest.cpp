// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/HostPaths.h"

#include <filesystem>

#include "files/FilesFixture.h"

namespace tintbox::testing {
namespace {

class HostPathsTest : public FilesTest {};

TEST_F(HostPathsTest, ExistingNamesAreFoundWhateverTheirCaseOnDisk) {
  std::filesystem::create_directories(dir / "Art" / "old");
  WriteHostFile(dir / "Art" / "old" / "cat.ans", "x");
  EXPECT_EQ(HostPath("ART\\OLD\\CAT.ANS"), "Art/old/cat.ans");
  EXPECT_TRUE(IsExistingFile("ART\\OLD\\CAT.ANS"));
  EXPECT_TRUE(IsExistingFile("art\\Old\\cat.ANS"));
}

TEST_F(HostPathsTest, AnExactNameWinsOverOneThatDiffersInCase) {
  WriteHostFile(dir / "cat.ans", "lower");
  WriteHostFile(dir / "CAT.ANS", "upper");
  EXPECT_EQ(HostPath("CAT.ANS"), "CAT.ANS");
}

TEST_F(HostPathsTest, OfSeveralNamesThatDifferOnlyInCaseTheFirstInByteOrderIsFound) {
  // Made in an order that puts the first in byte order neither first nor last.
  for (const char* name : {"cat.ans", "CaT.aNs", "cAT.Ans", "Cat.ans", "caT.ANS"})
    WriteHostFile(dir / name, name);
  EXPECT_EQ(HostPath("CAT.ANS"), "CaT.aNs");
  std::filesystem::create_directories(dir / "art");
  std::filesystem::create_directories(dir / "ARt");
  std::filesystem::create_directories(dir / "aRT");
  WriteHostFile(dir / "ARt" / "dog.htc", "x");
  EXPECT_EQ(HostPath("ART\\DOG.HTC"), "ARt/dog.htc");
  EXPECT_TRUE(IsExistingFile("ART\\DOG.HTC"));
}

TEST_F(HostPathsTest, NewNamesKeepTheTypedName) {
  std::filesystem::create_directory(dir / "art");
  EXPECT_EQ(HostPath("ART\\NEW.HTC"), "art/NEW.HTC");
  EXPECT_EQ(HostPath("NOPE\\NEW.HTC"), "NOPE/NEW.HTC");
  EXPECT_FALSE(IsExistingFile("ART\\NEW.HTC"));
}

TEST_F(HostPathsTest, DrivesAreDroppedAndALeadingBackslashIsTheRoot) {
  std::filesystem::create_directory(dir / "art");
  EXPECT_EQ(HostPath("C:ART\\X"), "art/X");
  EXPECT_EQ(HostPath("C:\\ETC\\PASSWD"), "/etc/passwd");
  EXPECT_EQ(HostPath("\\"), "/");
  EXPECT_EQ(HostPath("C:"), ".");
  EXPECT_EQ(HostPath("..\\NO_SUCH_Q9"), "../NO_SUCH_Q9");
  EXPECT_EQ(HostPath("ART\\\\X"), "art/X");
  EXPECT_EQ(HostPath("ART\\"), "art/");
  EXPECT_TRUE(IsExistingFile("C:\\ETC\\PASSWD"));
}

TEST_F(HostPathsTest, DirectoriesAreNotFiles) {
  std::filesystem::create_directory(dir / "art");
  EXPECT_FALSE(IsExistingFile("ART"));
  EXPECT_FALSE(IsExistingFile("ART\\"));
  EXPECT_FALSE(IsExistingFile("\\"));
  EXPECT_FALSE(IsExistingFile("C:"));
}

// The host's names are UTF-8 and pass as they are (a dialog's names of code
// page 437 are turned into UTF-8 before: FileDialogTest).
TEST_F(HostPathsTest, UnicodeNamesPassAsTheyAre) {
  EXPECT_EQ(HostPath("A\xE2\x95\x90" "B\\caf\xC3\xA9"), "A\xE2\x95\x90" "B/caf\xC3\xA9");
  EXPECT_EQ(HostPath("\xCD"), "\xCD");
}

}  // namespace
}  // namespace tintbox::testing
