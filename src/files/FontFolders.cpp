// SPDX-License-Identifier: GPL-2.0-or-later
#include "files/FontFolders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "console/KeyCodes.h"
#include "host/HostFiles.h"
#include "formats/ArtFiles.h"
#include "host/HostPaths.h"
#include "files/FileFaults.h"

namespace tintbox {

namespace {

constexpr std::string_view FontExtension = ".tdf";
constexpr std::string_view FontsUnderData = "/tintbox/fonts";
constexpr const char* DefaultSystemData = "/usr/local/share:/usr/share";
// Folders below a font folder are searched this deep, so that a link back
// up cannot lead on forever.
constexpr int FolderDepth = 8;

std::vector<std::string> CommandLineFolders;

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The parts of a ":"-separated list; empty ones are left out, and relative
// ones too when only absolute ones count (as the XDG rules say).
std::vector<std::string> Split(std::string_view list, bool absoluteOnly) {
  std::vector<std::string> parts;
  while (!list.empty()) {
    size_t colon = list.find(':');
    std::string_view part = list.substr(0, colon);
    if (!part.empty() && (!absoluteOnly || part[0] == '/')) parts.emplace_back(part);
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return parts;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

using FileId = std::pair<dev_t, ino_t>;

struct Walk {
  std::vector<std::pair<std::string, std::string>> files;  // path, shown
  std::set<FileId> seenFolders;
};

void WalkFolder(const std::string& folder, const std::string& shownPrefix, int depth, Walk& walk) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
  if (!walk.seenFolders.insert({info.st_dev, info.st_ino}).second) return;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.emplace_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string path = folder + "/" + name;
    std::string shown = shownPrefix.empty() ? name : shownPrefix + "/" + name;
    if (HasExtension(name, FontExtension)) {
      if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) walk.files.emplace_back(path, shown);
      continue;
    }
    // Only folders are looked into: the test costs a call for each other file.
    bool folderEntry = true;
    if (depth >= FolderDepth || stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) folderEntry = false;
    if (folderEntry) WalkFolder(path, shown, depth + 1, walk);
  }
}

// Names compared in any case, as a user reads them.
bool NameBefore(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return UpperCase(static_cast<uint8_t>(x)) < UpperCase(static_cast<uint8_t>(y));
  });
}

}  // namespace

void SetCommandLineFontFolders(std::vector<std::string> folders) { CommandLineFolders = std::move(folders); }

std::vector<std::string> FontFolders() {
  std::vector<std::string> folders = CommandLineFolders;
  for (std::string& f : Split(Variable(FontFoldersVariable), false)) folders.push_back(std::move(f));
  std::string dataHome = Variable("XDG_DATA_HOME");
  if (dataHome.empty() || dataHome[0] != '/') {
    std::string home = Variable("HOME");
    dataHome = home.empty() ? std::string() : WithoutTrailingSlash(home) + "/.local/share";
  }
  if (!dataHome.empty()) folders.push_back(WithoutTrailingSlash(dataHome) + std::string(FontsUnderData));
  std::string dataDirs = Variable("XDG_DATA_DIRS");
  std::vector<std::string> system = Split(dataDirs, true);
  if (system.empty()) system = Split(DefaultSystemData, true);
  for (const std::string& d : system) folders.push_back(WithoutTrailingSlash(d) + std::string(FontsUnderData));
  std::vector<std::string> once;
  for (std::string& f : folders) {
    f = WithoutTrailingSlash(f);
    if (std::find(once.begin(), once.end(), f) == once.end()) once.push_back(f);
  }
  return once;
}

bool ReadFontFile(const std::string& path, std::vector<TheDrawFont>& fonts, std::string& reason, bool keepCells) {
  fonts.clear();
  std::string bytes;
  FileFault fault = ReadArtFile(path, bytes);
  if (fault != FileFault::None) {
    reason = std::string(FileFaultReason(fault));
    return false;
  }
  return ReadTheDrawFonts(bytes, fonts, reason, keepCells);
}

std::string FindFontFile(const std::vector<std::string>& folders, std::string_view name) {
  Walk walk;
  for (const std::string& folder : folders) WalkFolder(folder, {}, 0, walk);
  auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && !NameBefore(a, b) && !NameBefore(b, a);
  };
  for (const auto& [path, shown] : walk.files) {
    std::string_view file = std::string_view(path).substr(path.rfind('/') + 1);
    if (same(file, name) || same(file.substr(0, file.size() - FontExtension.size()), name)) return path;
  }
  return {};
}

std::vector<FontEntry> ListFonts(const std::vector<std::string>& folders) {
  Walk walk;
  for (const std::string& folder : folders) WalkFolder(folder, {}, 0, walk);
  std::vector<FontEntry> entries;
  std::vector<TheDrawFont> fonts;
  for (auto& [path, shown] : walk.files) {
    std::string reason;
    if (!ReadFontFile(path, fonts, reason, false)) {
      entries.push_back(FontEntry{path, shown, -1, {}, TheDrawFontType::Block, reason});
      continue;
    }
    for (size_t i = 0; i < fonts.size(); ++i)
      entries.push_back(FontEntry{path, shown, static_cast<int>(i), fonts[i].name, fonts[i].type, {}});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const FontEntry& a, const FontEntry& b) {
    // A refused file sorts by its file's name.
    std::string_view an = a.Refused() ? a.shown : a.name, bn = b.Refused() ? b.shown : b.name;
    return NameBefore(an, bn);
  });
  return entries;
}

}  // namespace tintbox
