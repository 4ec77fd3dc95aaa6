// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/HostPaths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "host/HostFiles.h"

namespace tintbox {

namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Both separators as the host's.
std::string HostBytes(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string Join(const std::string& directory, const std::string& component) {
  if (directory.empty()) return component;
  if (directory.back() == '/') return directory + component;
  return directory + "/" + component;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The entry of the directory whose name equals the component but for case;
// of several, the first in byte order, so the choice is the same every time.
std::string MatchIgnoringCase(const std::string& directory, const std::string& component) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return component;
  std::string best;
  while (const dirent* entry = readdir(dir)) {
    std::string_view entryName = entry->d_name;
    if (SameIgnoringCase(entryName, component) && (best.empty() || entryName < best)) best = entryName;
  }
  closedir(dir);
  return best.empty() ? component : best;
}

}  // namespace

std::string HostPath(std::string_view name) {
  if (name.size() >= 2 && IsDriveLetter(name[0]) && name[1] == ':') name.remove_prefix(2);
  std::string path = HostBytes(name);

  std::vector<std::string> components;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) components.push_back(path.substr(start, end - start));
    start = end + 1;
  }

  std::string resolved = (!path.empty() && path[0] == '/') ? "/" : "";
  for (const std::string& component : components) {
    std::string exact = Join(resolved, component);
    if (component == "." || component == ".." || Exists(exact)) {
      resolved = exact;
    } else {
      resolved = Join(resolved, MatchIgnoringCase(resolved, component));
    }
  }
  if (resolved.empty()) resolved = ".";
  if (!path.empty() && path.back() == '/' && resolved.back() != '/') resolved += '/';
  return resolved;
}

bool IsExistingFile(std::string_view name) { return IsExistingHostFile(HostPath(name)); }

}  // namespace tintbox
