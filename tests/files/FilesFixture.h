// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The editor fixture run inside a fresh temporary directory, with helpers to
// make and read files there.
#include <filesystem>
#include <iterator>

#include "support/EditorTest.h"
#include "support/TempDir.h"

namespace tintbox::testing {

class FilesTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Restart() sets up again from inside the directory: the place to go
    // back to is where the test began.
    if (home.empty()) home = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }
  void TearDown() override { std::filesystem::current_path(home); }

  // Names in the directory, hidden ones too.
  size_t EntriesInDir() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
  }

  TempDir temp{"files"};
  std::filesystem::path home;
  const std::filesystem::path& dir = temp.path();
};

}  // namespace tintbox::testing
