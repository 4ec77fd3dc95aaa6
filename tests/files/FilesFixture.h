// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The editor fixture run inside a fresh temporary directory, with helpers to
// make and read files there.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/EditorTest.h"

namespace tintbox::testing {

class FilesTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    home = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "tintbox-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    std::filesystem::current_path(home);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  static void WriteHostFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Names in the directory, hidden ones too.
  size_t EntriesInDir() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
  }

  std::filesystem::path home;
  std::filesystem::path dir;
};

}  // namespace tintbox::testing
