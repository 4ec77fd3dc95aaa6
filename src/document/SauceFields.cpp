#include "document/SauceFields.h"

namespace tintbox {

SauceRecord SauceRecord::Blank() {
  SauceRecord r;
  r.title.fill(' ');
  r.author.fill(' ');
  r.group.fill(' ');
  r.date.fill(' ');
  return r;
}

std::string SauceText(const char* field, size_t size) {
  std::string text(field, size);
  size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace tintbox
