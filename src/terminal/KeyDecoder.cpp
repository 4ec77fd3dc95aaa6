// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/KeyDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "console/KeyCodes.h"
#include "console/Utf8.h"
#include "terminal/KeySequences.h"
#include "terminal/MouseReports.h"

namespace tintbox {

namespace {

constexpr unsigned char Esc = 0x1B;
constexpr unsigned char Bel = 0x07;

constexpr int EscWaitMs = 30;      // Esc alone, or the start of Alt-x or of a sequence
constexpr int PasteWaitMs = 1000;  // a paste whose end never comes ends after this pause

constexpr std::string_view PasteEnd = "\x1b[201~";

bool IsParameter(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinal(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

ReplyKind StringKind(unsigned char introducer) {
  switch (introducer) {
    case 'P': return ReplyKind::Dcs;
    case ']': return ReplyKind::Osc;
    case '_': return ReplyKind::Apc;
    case '^': return ReplyKind::Pm;
    default: return ReplyKind::Sos;
  }
}

}  // namespace

KeyDecoder::KeyDecoder(const char* term, bool utf8) : KeyDecoder(TerminfoKeySequences(term), utf8) {}

KeyDecoder::KeyDecoder(std::vector<KeySequence> terminalKeys, bool utf8) : utf8_(utf8) {
  // Only the terminal's sequences that the built-in forms read otherwise are
  // looked up: for most terminals none.
  for (KeySequence& sequence : terminalKeys) {
    if (sequence.bytes.size() < 2 || sequence.bytes[0] != '\x1b') continue;
    KeyDecoder builtIn(std::vector<KeySequence>{}, utf8);
    builtIn.Feed(sequence.bytes.data(), sequence.bytes.size());
    builtIn.Flush();
    Key wanted = BiosKeyFor(sequence.press);
    bool same = builtIn.keys_.Size() == 1;
    if (same) {
      const Key read = builtIn.keys_.Pop();
      same = read.ch == wanted.ch && read.scan == wanted.scan;
    }
    if (!same) terminalKeys_.push_back(std::move(sequence));
  }
  std::stable_sort(terminalKeys_.begin(), terminalKeys_.end(),
                   [](const KeySequence& a, const KeySequence& b) { return a.bytes.size() > b.bytes.size(); });
}

void KeyDecoder::AwaitReply(ReplyKind kind, std::string_view prefix, ReplyWaiter waiter, void* context) {
  waiters_.push_back(Waiter{kind, std::string(prefix), waiter, context});
}

void KeyDecoder::Add(Key key) { keys_.Push(key); }

bool KeyDecoder::Waiting() const { return !held_.empty() || mode_ != Mode::Keys; }
int KeyDecoder::WaitMs() const { return mode_ == Mode::Paste ? PasteWaitMs : EscWaitMs; }

void KeyDecoder::Feed(const char* bytes, size_t length) {
  if (held_.empty()) {
    size_t used = Parse(reinterpret_cast<const unsigned char*>(bytes), length);
    held_.assign(bytes + used, length - used);
  } else {
    held_.append(bytes, length);
    size_t used = Parse(reinterpret_cast<const unsigned char*>(held_.data()), held_.size());
    held_.erase(0, used);
  }
}

size_t KeyDecoder::Parse(const unsigned char* p, size_t n) {
  size_t i = 0;
  while (i < n) {
    size_t used;
    switch (mode_) {
      case Mode::Keys: used = Step(p + i, n - i); break;
      case Mode::Paste: used = StepPaste(p + i, n - i); break;
      default: used = StepDiscarding(p + i, n - i); break;
    }
    if (used == 0) break;  // the rest is still to come
    i += used;
  }
  return i;
}

void KeyDecoder::Flush() {
  const Mode mode = mode_;
  mode_ = Mode::Keys;
  const auto first = held_.empty() ? 0 : static_cast<unsigned char>(held_[0]);
  if (mode == Mode::Paste) {
    // The paste's end never came. What it held back is pasted text too, but
    // for a character cut short; what follows is typed again.
    // An SGR or first-form mouse report cut short is no text either.
    const bool report = held_.size() > 2 && held_[1] == '[' && (held_[2] == '<' || held_[2] == 'M');
    if (first == Esc && !report)
      for (size_t i = 1; i < held_.size(); ++i) TypePasted(static_cast<unsigned char>(held_[i]));
  } else if (first == Esc && held_.size() == 1) {
    Press(ControlPress(Esc), true);
  } else if (first == Esc && (held_.size() == 2 || IsStringIntroducer(static_cast<unsigned char>(held_[1])))) {
    // Esc and one more byte (Alt-[, Alt-O, Alt-]) is that Alt key. A string
    // that never ended was Alt with its introducer's key, then keys typed
    // ahead of the wait: a terminal's reply comes whole.
    Press(AltPress(static_cast<unsigned char>(held_[1])), false);
    if (held_.size() > 2) {
      std::string rest = held_.substr(2);
      held_.clear();
      Feed(rest.data(), rest.size());
      return;
    }
  }
  // Anything else is a sequence or a character cut off, and no key.
  held_.clear();
}

size_t KeyDecoder::Step(const unsigned char* p, size_t n) {
  const unsigned char b = p[0];
  if (b >= 0x20 && b < 0x7F) {
    Add(Key{b, 0});
    return 1;
  }
  if (b == Esc) return StepEscape(p, n);
  if (b < 0x20 || b == 0x7F) {
    KeyPress press = ControlPress(b);
    Press(press, press.name != KeyName::None);
    return 1;
  }
  if (!utf8_) {
    if (b >= 0xA0) Press(KeyPress{.codePoint = b}, false);  // Latin-1; C1 controls are no keys
    return 1;
  }
  char32_t ch = 0;
  int length = DecodeUtf8(p, n, ch);
  if (length == 0) return 0;
  if (length < 0) return static_cast<size_t>(-length);  // dropped; what follows is read afresh
  Press(KeyPress{.codePoint = ch}, false);
  return static_cast<size_t>(length);
}

size_t KeyDecoder::StepEscape(const unsigned char* p, size_t n) {
  if (!terminalKeys_.empty()) {
    bool partial = false;
    size_t length = MatchTerminalKey(p, n, partial);
    if (length > 0 || partial) return length;
  }
  if (n < 2) return 0;
  const unsigned char b = p[1];
  if (b == '[') return StepControlSequence(p, n);
  if (b == 'O') return StepSs3(p, n);
  if (IsStringIntroducer(b)) return StepString(p, n);
  if (b == Esc) {
    // Esc, then a key's sequence in the same read: the Esc key and then that
    // key. (A few old terminals send Alt with a function key this way; the
    // ones in use today send the modifier inside the sequence, and an Esc
    // typed just before a cursor key must open the menus.)
    Press(ControlPress(Esc), true);
    return 1;
  }
  if (b >= 0x80) return 1;  // Alt with a non-ASCII character has no code: the character is typed
  KeyPress press = AltPress(b);
  Press(press, press.name != KeyName::None);
  return 2;
}

size_t KeyDecoder::MatchTerminalKey(const unsigned char* p, size_t n, bool& partial) {
  for (const KeySequence& sequence : terminalKeys_) {
    const size_t length = sequence.bytes.size();
    if (n < length) {
      if (std::memcmp(p, sequence.bytes.data(), n) == 0) {
        partial = true;  // the rest may still come
        return 0;
      }
    } else if (std::memcmp(p, sequence.bytes.data(), length) == 0) {
      Press(sequence.press, sequence.press.name != KeyName::None);
      return length;
    }
  }
  return 0;
}

size_t KeyDecoder::StepControlSequence(const unsigned char* p, size_t n) {
  if (n < 3) return 0;
  if (p[2] == '[') {
    // The Linux console's F1..F5: ESC [ [ A .. E.
    if (n < 4) return 0;
    if (p[3] >= 'A' && p[3] <= 'E') Press(KeyPress{.name = FunctionKey(p[3] - 'A' + 1)}, true);
    return IsFinal(p[3]) ? 4 : 3;
  }
  if (p[2] == 'M') {
    // The first mouse form: its three bytes are numbers, never text.
    if (n < X10ReportLength) return 0;
    Mouse(ReadX10Mouse(p + 3));
    return X10ReportLength;
  }
  size_t j = 2;
  while (j < n && IsParameter(p[j])) ++j;
  const size_t parametersEnd = j;
  while (j < n && IsIntermediate(p[j])) ++j;
  if (j >= n) {
    if (n < MaxSequence) return 0;
    mode_ = Mode::SkipSequence;  // no key sends one so long: dropped as it comes
    return n;
  }
  if (!IsFinal(p[j])) {
    // Broken off by a byte that cannot end it, which is read afresh. With
    // nothing in between, ESC [ was Alt-[.
    if (j == 2) {
      Press(AltPress('['), false);
      return 2;
    }
    return j;
  }
  if (j + 1 <= MaxSequence) {
    auto text = reinterpret_cast<const char*>(p);
    ControlSequence(std::string_view(text + 2, parametersEnd - 2), std::string_view(text + parametersEnd, j - parametersEnd),
                    p[j]);
  }
  return j + 1;
}

size_t KeyDecoder::StepSs3(const unsigned char* p, size_t n) {
  size_t j = 2;
  while (j < n && j < MaxSequence && p[j] >= '0' && p[j] <= '9') ++j;  // a modifier, as some terminals send it
  if (j >= n) return 0;
  if (!IsFinal(p[j])) {
    if (j == 2) {
      Press(AltPress('O'), false);
      return 2;
    }
    return j;
  }
  int modifier = 0;
  for (size_t k = 2; k < j && modifier < 1000; ++k) modifier = modifier * 10 + (p[k] - '0');
  const uint8_t mods = ModifiersOf(modifier);
  if (const KeyPress* press = Ss3Key(p[j])) {
    KeyPress withMods = *press;
    withMods.modifiers |= mods;
    Press(withMods, withMods.name != KeyName::None);
  }
  return j + 1;
}

size_t KeyDecoder::StepString(const unsigned char* p, size_t n) {
  const ReplyKind kind = StringKind(p[1]);
  const size_t limit = std::min(n, MaxString);
  for (size_t j = 2; j < limit; ++j) {
    const unsigned char b = p[j];
    if (b == Bel && kind == ReplyKind::Osc) {
      Reply(kind, std::string_view(reinterpret_cast<const char*>(p) + 2, j - 2));
      return j + 1;
    }
    if (b != Esc) continue;
    if (j + 1 >= n) return 0;
    if (p[j + 1] == '\\') {
      Reply(kind, std::string_view(reinterpret_cast<const char*>(p) + 2, j - 2));
      return j + 2;
    }
    // Broken off by another Esc: no reply, but Alt with the introducer's key
    // and the keys typed after it, which are read afresh.
    Press(AltPress(p[1]), false);
    return 2;
  }
  if (n < MaxString) return 0;
  // Longer than any reply: skipped to its end, or until the input pauses.
  mode_ = kind == ReplyKind::Osc ? Mode::SkipOsc : Mode::SkipString;
  return MaxString;
}

size_t KeyDecoder::StepDiscarding(const unsigned char* p, size_t n) {
  if (mode_ == Mode::SkipSequence) {
    size_t i = 0;
    while (i < n && (IsParameter(p[i]) || IsIntermediate(p[i]))) ++i;
    if (i == n) return n;
    mode_ = Mode::Keys;
    if (IsFinal(p[i])) return i + 1;
    return i > 0 ? i : Step(p, n);
  }
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == Bel && mode_ == Mode::SkipOsc) {
      mode_ = Mode::Keys;
      return i + 1;
    }
    if (p[i] != Esc) continue;
    if (i + 1 >= n) return i;  // the Esc waits for the byte after it
    mode_ = Mode::Keys;
    if (p[i + 1] == '\\') return i + 2;
    return i > 0 ? i : Step(p, n);  // another sequence breaks the string off
  }
  return n;
}

void KeyDecoder::ControlSequence(std::string_view params, std::string_view intermediates, unsigned char final) {
  if (intermediates.empty() && !params.empty() && params[0] == '<' && (final == 'M' || final == 'm')) {
    MouseReport report;
    if (ReadSgrMouse(params.substr(1), final, report)) Mouse(report);
    return;  // a report, whatever it holds: never a key
  }
  if (!intermediates.empty() || (!params.empty() && params[0] >= '<')) {
    // A private or intermediate form: a report, never a key.
    std::string_view text(params.data(), params.size() + intermediates.size() + 1);
    Reply(ReplyKind::Csi, text);
    return;
  }
  CsiFields fields;
  if (!ReadCsiFields(params, fields)) return;
  const uint8_t mods = ModifiersOf(fields.Get(1, 0));
  switch (final) {
    case '~': {
      const int number = fields.Get(0, 0);
      if (number == 200) {
        mode_ = Mode::Paste;
        pasteStarts_ = true;
        pasteAfterCr_ = false;
      } else if (number == 27) {
        // xterm's modifyOtherKeys: CSI 27 ; modifiers ; code ~
        PressCode(fields.Get(2, 0), mods);
      } else if (const TildeKey* key = TildeKeyFor(number)) {
        if (key->unmodifiedOnly && mods != 0) return;
        KeyPress press = key->press;
        press.modifiers |= mods;
        Press(press, true);
      }
      return;
    }
    case 'u':
      // kitty's keyboard protocol, and xterm's formatOtherKeys: CSI code ; modifiers u.
      if (fields.Get(1, 1) == 3) return;  // a key let go
      PressCode(fields.Get(0, 0), mods);
      return;
    case 'M':
      // urxvt's mouse report; CSI M has no key.
      if (MouseReport report; fields.count == 3 && ReadUrxvtMouse(fields.Get(0, 0), fields.Get(1, 0), fields.Get(2, 0), report))
        Mouse(report);
      return;
    default:
      if (fields.count > 2) return;
      if (const KeyPress* press = CsiKey(final)) {
        KeyPress withMods = *press;
        withMods.modifiers |= mods;
        Press(withMods, true);
      }
  }
}

void KeyDecoder::PressCode(int code, uint8_t mods) {
  KeyPress press;
  if (!KeyForCode(code, press)) return;
  press.modifiers |= mods;
  Press(press, press.name != KeyName::None);
}

void KeyDecoder::Reply(ReplyKind kind, std::string_view text) {
  for (const Waiter& w : waiters_)
    if (w.kind == kind && text.substr(0, w.prefix.size()) == w.prefix) w.waiter(text, w.context);
}

void KeyDecoder::Mouse(const MouseReport& report) {
  Key key = MouseKeyFor(report);
  if (!IsNoKey(key)) Add(key);
}

void KeyDecoder::Press(KeyPress press, bool named) {
  if (named && press.modifiers == 0 && liveModifiers != nullptr) {
    press.modifiers = static_cast<uint8_t>(liveModifiers() & (ModShift | ModAlt | ModCtrl));
    // The Linux console sends Shift-F1 and Shift-F2 as F11 and F12 (and
    // Shift-F3..F10 as F13..F20, which read so already).
    if (press.modifiers & ModShift) {
      if (press.name == KeyName::F11) press.name = KeyName::F1;
      if (press.name == KeyName::F12) press.name = KeyName::F2;
    }
  }
  Key key = BiosKeyFor(press);
  if (!IsNoKey(key)) Add(key);
}

size_t KeyDecoder::StepPaste(const unsigned char* p, size_t n) {
  size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    if (b == Esc) {
      if (i > 0) return i;
      if (n > 1 && p[1] == '[') {
        // A mouse report that comes in the middle of a paste is dropped: the
        // click was not pasted, and the paste is no place for it to act.
        bool partial = false;
        const size_t report = MouseReportLength(p, n, partial);
        if (partial) return 0;
        if (report > 0) return report;
      }
      const size_t compare = std::min(n, PasteEnd.size());
      if (std::memcmp(p, PasteEnd.data(), compare) == 0) {
        if (compare < PasteEnd.size()) return 0;  // maybe the end, still to come
        mode_ = Mode::Keys;
        return compare;
      }
      ++i;  // an Esc in pasted text is no key, and what follows it is text
      continue;
    }
    const bool afterCr = pasteAfterCr_;
    pasteAfterCr_ = b == '\r';
    if (b == '\r' || (b == '\n' && !afterCr)) {
      PastedLineBreak();
      ++i;
    } else if (b < 0x80 || !utf8_) {
      TypePasted(b);  // controls type nothing
      ++i;
    } else {
      char32_t ch = 0;
      int length = DecodeUtf8(p + i, n - i, ch);
      if (length == 0) return i;
      if (length > 0) TypePasted(ch);
      i += static_cast<size_t>(length < 0 ? -length : length);
    }
  }
  return i;
}

void KeyDecoder::TypePasted(char32_t ch) {
  if (ch < 0x20 || ch == 0x7F) return;  // a pasted control never acts as a key
  Key key = BiosKeyFor(KeyPress{.codePoint = ch});
  if (IsNoKey(key)) return;
  key.flags = KeyPasted | (pasteStarts_ ? KeyPasteStart : 0);
  pasteStarts_ = false;
  Add(key);
}

void KeyDecoder::PastedLineBreak() {
  Key key{0, scan::PastedLineBreak, static_cast<uint8_t>(KeyPasted | (pasteStarts_ ? KeyPasteStart : 0))};
  pasteStarts_ = false;
  Add(key);
}

}  // namespace tintbox
