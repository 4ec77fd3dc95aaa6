// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/TerminfoKeys.h"

#include <term.h>

#include <array>
#include <string>

namespace tintbox {

namespace {

struct TerminfoKey {
  const char* capability;
  KeyPress press;
};

constexpr KeyPress Named(KeyName name, uint8_t mods = 0) { return KeyPress{.name = name, .modifiers = mods}; }

constexpr std::array<TerminfoKey, 28> TerminfoKeys = {{
    {"kcuu1", Named(KeyName::Up)},      {"kcud1", Named(KeyName::Down)},   {"kcub1", Named(KeyName::Left)},
    {"kcuf1", Named(KeyName::Right)},   {"khome", Named(KeyName::Home)},   {"kend", Named(KeyName::End)},
    {"kfnd", Named(KeyName::Home)},     {"kslt", Named(KeyName::End)},     {"kpp", Named(KeyName::PgUp)},
    {"knp", Named(KeyName::PgDn)},      {"kich1", Named(KeyName::Ins)},    {"kdch1", Named(KeyName::Del)},
    {"kb2", Named(KeyName::Center)},    {"kent", Named(KeyName::Enter)},   {"kbs", Named(KeyName::Backspace)},
    {"kcbt", Named(KeyName::Tab, ModShift)},
    {"kf1", Named(KeyName::F1)},        {"kf2", Named(KeyName::F2)},       {"kf3", Named(KeyName::F3)},
    {"kf4", Named(KeyName::F4)},        {"kf5", Named(KeyName::F5)},       {"kf6", Named(KeyName::F6)},
    {"kf7", Named(KeyName::F7)},        {"kf8", Named(KeyName::F8)},       {"kf9", Named(KeyName::F9)},
    {"kf10", Named(KeyName::F10)},      {"kf11", Named(KeyName::F11)},     {"kf12", Named(KeyName::F12)},
}};

}  // namespace

std::vector<KeySequence> TerminfoKeySequences(const char* term) {
  std::vector<KeySequence> sequences;
  if (term == nullptr || *term == '\0') return sequences;
  // The library keeps the entry it reads as its current terminal: read ours
  // aside and put back whatever was there.
  TERMINAL* previous = cur_term;
  cur_term = nullptr;
  int error = 0;
  if (setupterm(term, -1, &error) == 0) {
    for (const TerminfoKey& key : TerminfoKeys) {
      const char* value = tigetstr(key.capability);
      if (value == nullptr || value == reinterpret_cast<char*>(-1) || *value == '\0') continue;
      sequences.push_back(KeySequence{value, key.press});
    }
    del_curterm(cur_term);
  }
  cur_term = previous;
  return sequences;
}

}  // namespace tintbox
