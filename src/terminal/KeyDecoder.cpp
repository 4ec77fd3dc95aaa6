#include "terminal/KeyDecoder.h"

#include <termkey.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/Cp437.h"
#include "console/KeyCodes.h"
#include "terminal/TerminalReplies.h"

namespace tintbox {

namespace {

constexpr Key C(uint8_t ch) { return Key{ch, 0}; }
constexpr Key X(uint8_t scan) { return Key{0, scan}; }
constexpr Key None{0, 0};
bool IsNone(Key k) { return k.ch == 0 && k.scan == 0; }

// A named key with what the BIOS gives for it plain, with Shift, Ctrl and Alt.
struct NamedKey {
  TermKeySym sym;
  Key plain, shift, ctrl, alt;
};

constexpr std::array<NamedKey, 16> NamedKeys = {{
    {TERMKEY_SYM_BACKSPACE, C(8), C(8), C(127), X(0x0E)},
    {TERMKEY_SYM_TAB, C(9), X(0x0F), X(0x94), X(0xA5)},
    {TERMKEY_SYM_ENTER, C(13), C(13), C(10), X(0x1C)},
    {TERMKEY_SYM_ESCAPE, C(27), C(27), C(27), X(0x01)},
    {TERMKEY_SYM_UP, X(0x48), X(0x48), X(0x8D), X(0x98)},
    {TERMKEY_SYM_DOWN, X(0x50), X(0x50), X(0x91), X(0xA0)},
    {TERMKEY_SYM_LEFT, X(0x4B), X(0x4B), X(0x73), X(0x9B)},
    {TERMKEY_SYM_RIGHT, X(0x4D), X(0x4D), X(0x74), X(0x9D)},
    {TERMKEY_SYM_HOME, X(0x47), X(0x47), X(0x77), X(0x97)},
    {TERMKEY_SYM_FIND, X(0x47), X(0x47), X(0x77), X(0x97)},  // tmux and screen send Find for Home
    {TERMKEY_SYM_END, X(0x4F), X(0x4F), X(0x75), X(0x9F)},
    {TERMKEY_SYM_SELECT, X(0x4F), X(0x4F), X(0x75), X(0x9F)},  // and Select for End
    {TERMKEY_SYM_PAGEUP, X(0x49), X(0x49), X(0x84), X(0x99)},
    {TERMKEY_SYM_PAGEDOWN, X(0x51), X(0x51), X(0x76), X(0xA1)},
    {TERMKEY_SYM_INSERT, X(0x52), X(0x52), X(0x92), X(0xA2)},
    {TERMKEY_SYM_DELETE, X(0x53), X(0x53), X(0x93), X(0xA3)},
}};

constexpr NamedKey Begin{TERMKEY_SYM_BEGIN, X(0x4C), X(0x4C), X(0x8F), X(0x4C)};

Key ForModifiers(const NamedKey& k, int mods) {
  if (mods & ModAlt) return k.alt;
  if (mods & ModCtrl) return k.ctrl;
  if (mods & ModShift) return k.shift;
  return k.plain;
}

const NamedKey* FindNamedKey(TermKeySym sym) {
  if (sym == TERMKEY_SYM_BEGIN) return &Begin;
  for (const NamedKey& k : NamedKeys)
    if (k.sym == sym) return &k;
  return nullptr;
}

// Alt with a character gives the scan code of the key that carries it on a US
// keyboard, shifted or not.
constexpr std::array<uint8_t, 128> BuildAltScans() {
  std::array<uint8_t, 128> t{};
  for (char c = 'a'; c <= 'z'; ++c) {
    t[static_cast<size_t>(c)] = scan::AltLetter(c);
    t[static_cast<size_t>(c - 32)] = scan::AltLetter(c);
  }
  constexpr std::string_view plain = "1234567890-=[];'`\\,./";
  constexpr std::string_view shifted = "!@#$%^&*()_+{}:\"~|<>?";
  constexpr std::array<uint8_t, 21> scans = {0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x81, 0x82,
                                             0x83, 0x1A, 0x1B, 0x27, 0x28, 0x29, 0x2B, 0x33, 0x34, 0x35};
  for (size_t i = 0; i < scans.size(); ++i) {
    t[static_cast<size_t>(plain[i])] = scans[i];
    t[static_cast<size_t>(shifted[i])] = scans[i];
  }
  return t;
}
constexpr auto AltScans = BuildAltScans();

// Ctrl with a character that is not a letter.
Key CtrlPunctuation(char32_t ch) {
  switch (ch) {
    case ' ': case '@': case '2': return X(0x03);  // Ctrl-2: the BIOS gives 0, 3
    case '[': return C(27);
    case '\\': return C(28);
    case ']': return C(29);
    case '^': case '6': return C(30);
    case '_': case '-': return C(31);
    default: return None;
  }
}

// kitty reports the keypad keys in a private-use range, in this order.
constexpr char32_t KittyKeypadFirst = 57399;
struct KittyKeypadKey {
  char32_t text;   // a character, or 0 for a named key
  TermKeySym sym;
};
constexpr std::array<KittyKeypadKey, 29> KittyKeypad = {{
    {'0', {}}, {'1', {}}, {'2', {}}, {'3', {}}, {'4', {}}, {'5', {}}, {'6', {}}, {'7', {}}, {'8', {}},
    {'9', {}}, {'.', {}}, {'/', {}}, {'*', {}}, {'-', {}}, {'+', {}},
    {0, TERMKEY_SYM_ENTER}, {'=', {}}, {',', {}},
    {0, TERMKEY_SYM_LEFT}, {0, TERMKEY_SYM_RIGHT}, {0, TERMKEY_SYM_UP}, {0, TERMKEY_SYM_DOWN},
    {0, TERMKEY_SYM_PAGEUP}, {0, TERMKEY_SYM_PAGEDOWN}, {0, TERMKEY_SYM_HOME}, {0, TERMKEY_SYM_END},
    {0, TERMKEY_SYM_INSERT}, {0, TERMKEY_SYM_DELETE}, {0, TERMKEY_SYM_BEGIN},
}};

// F13 and above are left out of terminfo: many terminfo entries name the
// modified F-keys F13..F63, which would hide the modifiers. The CSI decoder
// then reports them as F1..F12 with Shift, Ctrl or Alt.
const char* TerminfoHook(const char* name, const char* value, void*) {
  if (std::strncmp(name, "key_f", 5) == 0 && std::atoi(name + 5) >= 13) return nullptr;
  return value;
}

constexpr std::string_view PasteStart = "\x1b[200~";  // bracketed paste
constexpr std::string_view PasteEnd = "\x1b[201~";

// Esc and one of these starts a string; it is also what Alt-Shift-P, Alt-],
// Alt-_, Alt-^ and Alt-Shift-X send.
bool IsStringIntroducer(unsigned char b) { return b == 'P' || b == ']' || b == '_' || b == '^' || b == 'X'; }

// How many bytes at the end of text could begin the marker.
size_t MarkerPrefixAtEnd(std::string_view text, std::string_view marker) {
  for (size_t k = std::min(text.size(), marker.size() - 1); k > 0; --k)
    if (text.substr(text.size() - k) == marker.substr(0, k)) return k;
  return 0;
}

}  // namespace

Key BiosKeyForCharacter(char32_t ch, int mods) {
  if (ch >= KittyKeypadFirst && ch < KittyKeypadFirst + KittyKeypad.size()) {
    const KittyKeypadKey& k = KittyKeypad[ch - KittyKeypadFirst];
    if (k.text != 0) return BiosKeyForCharacter(k.text, mods);
    return ForModifiers(*FindNamedKey(k.sym), mods);
  }
  if (mods & ModAlt) return ch < 128 && AltScans[ch] != 0 ? X(AltScans[ch]) : None;
  if (mods & ModCtrl) {
    if (ch >= 'a' && ch <= 'z') return C(static_cast<uint8_t>(ch - 'a' + 1));
    if (ch >= 'A' && ch <= 'Z') return C(static_cast<uint8_t>(ch - 'A' + 1));
    return CtrlPunctuation(ch);
  }
  if (ch >= 0x20 && ch < 0x7F) return C(static_cast<uint8_t>(ch));
  if (ch < 0xA0) return None;  // controls come as named keys; C1 codes are not text
  int code = UnicodeToCp437(ch);
  // The glyphs of 8, 9, 13 and 27 cannot be typed: those codes are Backspace,
  // Tab, Enter and Esc to the editor, as on the PC.
  if (code <= 0 || code == 8 || code == 9 || code == 13 || code == 27) return None;
  return C(static_cast<uint8_t>(code));
}

Key BiosKeyForFunction(int n, int mods) {
  if (n >= 1 && n <= 10) {
    auto off = static_cast<uint8_t>(n - 1);
    if (mods & ModAlt) return X(scan::AltF1 + off);
    if (mods & ModCtrl) return X(scan::CtrlF1 + off);
    if (mods & ModShift) return X(scan::ShiftF1 + off);
    return X(scan::F1 + off);
  }
  if (n == 11 || n == 12) {
    auto off = static_cast<uint8_t>(n - 11);
    if (mods & ModAlt) return X(0x8B + off);
    if (mods & ModCtrl) return X(0x89 + off);
    if (mods & ModShift) return X(0x87 + off);
    return X(0x85 + off);
  }
  // rxvt and the Linux console send Shift-F3..F10 as F13..F20.
  if (n >= 13 && n <= 20 && mods == 0) return X(static_cast<uint8_t>(scan::ShiftF1 + n - 11));
  return None;
}

KeyDecoder::KeyDecoder(const char* term, bool utf8) : utf8_(utf8) {
  int flags = TERMKEY_FLAG_NOTERMIOS | TERMKEY_FLAG_NOSTART | TERMKEY_FLAG_CONVERTKP |
              (utf8 ? TERMKEY_FLAG_UTF8 : TERMKEY_FLAG_RAW);
  tk_ = termkey_new_abstract(term ? term : "xterm", flags);
  if (tk_ == nullptr) tk_ = termkey_new_abstract("dumb", flags);
  if (tk_ == nullptr) std::abort();
  termkey_hook_terminfo_getstr(tk_, TerminfoHook, nullptr);
  termkey_start(tk_);
  termkey_set_canonflags(tk_, TERMKEY_CANON_DELBS);
  termkey_set_waittime(tk_, 30);
  // Room for the longest piece the device hands over at once: one read of the
  // terminal and what was held back before it.
  termkey_set_buffer_size(tk_, 8192);
}

KeyDecoder::~KeyDecoder() { termkey_destroy(tk_); }

Key KeyDecoder::PopKey() {
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool KeyDecoder::Waiting() const { return !pasting_ && !held_.empty(); }
int KeyDecoder::WaitMs() const { return termkey_get_waittime(tk_); }

// The device hands libtermkey one whole key at a time: every escape sequence
// is gathered here until it is complete. That finds the start of a paste, and
// it keeps from libtermkey what is never a key: sequences with intermediate
// bytes, C1 controls and broken UTF-8, some of which libtermkey 0.22 misreads
// badly ("ESC [ SP A" makes it read out of bounds).
namespace {

// The longest control sequence a key sends is far shorter than this.
constexpr size_t MaxKeySequence = 48;

// Parameters of a key's control sequence: a few short numbers separated by
// ';' or ':' (kitty's and xterm's forms included).
bool PlausibleKeyParameters(const std::string& bytes, size_t from, size_t to) {
  if (to - from > MaxKeySequence - 3) return false;
  int fields = 1;
  int digits = 0;
  for (size_t k = from; k < to; ++k) {
    unsigned char b = static_cast<unsigned char>(bytes[k]);
    if (b == ';' || b == ':') {
      if (++fields > 8) return false;
      digits = 0;
    } else if (b >= '0' && b <= '9') {
      if (++digits > 7) return false;
    }
  }
  return true;
}

}  // namespace

// On some broken input libtermkey 0.22 hands over a key built from memory it
// never filled; such a key has a type or symbol outside its enumerations.
bool PlausibleKey(const TermKeyKey& key) {
  int type;
  std::memcpy(&type, &key.type, sizeof type);
  if (type < TERMKEY_TYPE_UNKNOWN_CSI || type > TERMKEY_TYPE_OSC) return false;
  if (type == TERMKEY_TYPE_KEYSYM) {
    int sym;
    std::memcpy(&sym, &key.code.sym, sizeof sym);
    if (sym < TERMKEY_SYM_UNKNOWN || sym >= TERMKEY_N_SYMS) return false;
  }
  return true;
}

size_t KeyDecoder::SequenceLength(size_t at, bool& drop) const {
  const size_t size = held_.size();
  auto byte = [&](size_t k) { return static_cast<unsigned char>(held_[k]); };
  drop = false;
  if (at + 1 >= size) return 0;
  unsigned char next = byte(at + 1);
  if (next == '[' || next == 'O') {
    size_t j = at + 2;
    if (next == '[' && j < size && byte(j) == '[') return j + 1 < size ? 4 : 0;  // the Linux console's F1..F5
    while (j < size && byte(j) >= 0x30 && byte(j) <= 0x3F) ++j;  // parameters
    size_t intermediates = j;
    if (!PlausibleKeyParameters(held_, at + 2, j)) {
      // No key sends so many or so long parameters; libtermkey 0.22 overruns on them.
      if (j >= size && j - at <= MaxKeySequence) return 0;
      drop = true;
      while (j < size && byte(j) >= 0x20 && byte(j) <= 0x2F) ++j;
      return j < size && byte(j) >= 0x40 && byte(j) <= 0x7E ? j + 1 - at : j - at;
    }
    while (next == '[' && j < size && byte(j) >= 0x20 && byte(j) <= 0x2F) ++j;
    if (j >= size) return 0;
    drop = j > intermediates;
    if (byte(j) < 0x40 || byte(j) > 0x7E) {
      drop = true;  // broken off by another byte, which is read afresh
      return j - at;
    }
    return j + 1 - at;
  }
  if (IsStringIntroducer(next)) {
    // A string (a reply to a query), up to ST or, for OSC, BEL. Broken off by
    // another Esc, or with no end in sight, it was Alt with that key, and
    // what follows is read afresh as the keys typed after it. Replies are
    // plain ASCII; a string holding anything else is dropped whole, since
    // libtermkey 0.22 misreads some such strings out of bounds.
    bool plain = true;
    for (size_t j = at + 2; j < size; ++j) {
      if (byte(j) == 0x07 && next == ']') return drop = true, j + 1 - at;  // libtermkey knows no BEL end
      if (byte(j) == 0x1B && j + 1 < size) {
        if (byte(j + 1) != '\\') return 2;
        drop = !plain;
        return j + 2 - at;
      }
      if (byte(j) < 0x20 || byte(j) > 0x7E) plain = false;
    }
    return size - at > 512 ? 2 : 0;
  }
  if (next == 0x1B) {
    // Esc, then a key's sequence in the same read: the Esc key and then that
    // key. (A few old terminals send Alt with a function key this way; the
    // ones in use today send the modifier inside the sequence, and an Esc
    // typed just before a cursor key must open the menus.)
    drop = false;
    return 1;
  }
  if (next >= 0x80) {
    drop = true;  // Alt with a non-ASCII character has no BIOS code; the character is typed
    return 1;
  }
  return 2;  // Alt with a character or a control key
}

void KeyDecoder::Feed(const char* bytes, size_t length) {
  held_.append(bytes, length);
  size_t i = 0;
  size_t run = 0;  // start of the plain text not yet handed over
  auto handOver = [&](size_t end) {
    PushToTermKey(held_.data() + run, end - run);
    Drain();
    run = end;
  };
  while (i < held_.size()) {
    if (pasting_) {
      size_t at = held_.find(PasteEnd, i);
      size_t take = at != std::string::npos ? at : held_.size() - MarkerPrefixAtEnd(held_, PasteEnd);
      if (take < i) take = i;
      TypePasted(held_.data() + i, take - i);
      if (at == std::string::npos) {
        i = run = take;
        break;
      }
      i = run = at + PasteEnd.size();
      pasting_ = false;
      pasteMore_ = 0;
      continue;
    }
    auto b = static_cast<unsigned char>(held_[i]);
    if (b == 0x1B) {
      handOver(i);
      bool drop = false;
      size_t n = SequenceLength(i, drop);
      if (n == 0) break;  // to be completed, or taken as it is when the wait runs out
      std::string_view sequence(held_.data() + i, n);
      if (IsDeviceAttributesAnswer(sequence)) attributesReplied = true;
      if (sequence == PasteStart) {
        pasting_ = true;
      } else if (!drop) {
        PushToTermKey(sequence.data(), n);
        Drain();
      }
      i = run = i + n;
    } else if (b < 0x80 || (!utf8_ && b >= 0xA0)) {
      ++i;
    } else if (!utf8_) {
      handOver(i);
      i = run = i + 1;  // a C1 control
    } else {
      size_t need = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
      size_t k = 1;
      while (k <= need && i + k < held_.size() && (static_cast<unsigned char>(held_[i + k]) & 0xC0) == 0x80) ++k;
      if (need > 0 && k == need + 1) {
        i += k;
      } else if (need > 0 && i + k == held_.size()) {
        handOver(i);
        break;  // the rest of the character is still to come
      } else {
        handOver(i);
        i = run = i + k;  // broken UTF-8
      }
    }
  }
  handOver(i);
  held_.erase(0, i);
}

void KeyDecoder::Flush() {
  if (pasting_ || held_.empty()) return;
  // An unfinished sequence: a lone Esc, or Esc and one byte (Alt-[, Alt-O,
  // Alt-]), is that key; anything longer was cut off and is dropped, and so
  // is the start of a UTF-8 character that never ended.
  if (held_[0] == '\x1b' && held_.size() <= 2) {
    PushToTermKey(held_.data(), held_.size());
    Drain();
  } else if (held_[0] == '\x1b' && IsStringIntroducer(static_cast<unsigned char>(held_[1]))) {
    // A string that never ended: a reply comes whole, so this was Alt with
    // the introducer's key, then keys typed ahead of the wait.
    std::string rest = held_.substr(2);
    PushToTermKey(held_.data(), 2);
    Drain();
    held_.clear();
    Feed(rest.data(), rest.size());
    return;
  }
  held_.clear();
}

void KeyDecoder::PushToTermKey(const char* bytes, size_t length) {
  while (length > 0) {
    size_t n = termkey_push_bytes(tk_, bytes, length);
    bytes += n;
    length -= n;
    if (length > 0) Drain();  // make room
  }
}

// Everything pushed is whole, so whatever libtermkey holds is taken as it is.
void KeyDecoder::Drain() {
  for (;;) {
    TermKeyKey key{};  // libtermkey leaves some fields unset on some input
    if (termkey_getkey_force(tk_, &key) != TERMKEY_RES_KEY) break;
    if (PlausibleKey(key)) Translate(key);
  }
}

void KeyDecoder::Translate(const TermKeyKey& key) {
  int mods = key.modifiers & (ModShift | ModAlt | ModCtrl);  // drop Caps and Num Lock
  bool live = false;
  if (mods == 0 && liveModifiers != nullptr &&
      (key.type == TERMKEY_TYPE_FUNCTION || key.type == TERMKEY_TYPE_KEYSYM)) {
    mods = liveModifiers() & (ModShift | ModAlt | ModCtrl);
    live = mods != 0;
  }
  Key bios = None;
  switch (key.type) {
    case TERMKEY_TYPE_UNICODE:
      if (!utf8_ && mods == 0 && key.code.codepoint >= 0x80) {
        TypeCodePoint(static_cast<char32_t>(key.code.codepoint));  // a Latin-1 byte
        return;
      }
      bios = BiosKeyForCharacter(static_cast<char32_t>(key.code.codepoint), mods);
      break;
    case TERMKEY_TYPE_FUNCTION:
      // The Linux console sends Shift-F1..F10 as F11..F20.
      if (live && (mods & ModShift) && key.code.number >= 11 && key.code.number <= 20)
        bios = BiosKeyForFunction(key.code.number - 10, ModShift);
      else
        bios = BiosKeyForFunction(key.code.number, mods);
      break;
    case TERMKEY_TYPE_KEYSYM:
      if (const NamedKey* k = FindNamedKey(key.code.sym)) bios = ForModifiers(*k, mods);
      break;
    case TERMKEY_TYPE_DCS: {
      // The answer to the cursor-style query: "1$r<style> q".
      const char* text = nullptr;
      if (termkey_interpret_string(tk_, &key, &text) != TERMKEY_RES_KEY || text == nullptr) return;
      if (std::strncmp(text, "1$r", 3) == 0) {
        char* end = nullptr;
        long style = std::strtol(text + 3, &end, 10);
        if (end != text + 3 && std::strcmp(end, " q") == 0 && style >= 0 && style <= 6)
          cursorStyleReply = static_cast<int>(style);
      }
      // The answers to the direct-colour queries: SGR and XTGETTCAP.
      std::string_view answer = text;
      if (answer.size() > 3 && (answer.substr(1, 2) == "$r" || answer.substr(1, 2) == "+r") &&
          answer.back() != 'q') {
        if (AnswersDirectColour(answer) || AnswersRgbCapability(answer))
          directColourReply = 1;
        else if (directColourReply < 0)
          directColourReply = 0;
      }
      return;
    }
    default:
      return;  // unknown sequences, mouse, position and mode reports, OSC strings
  }
  if (!IsNone(bios)) Add(bios);
}

void KeyDecoder::TypeCodePoint(char32_t ch) {
  if (ch < 0x20 || ch == 0x7F) return;  // a pasted control never acts as a key
  Key k = BiosKeyForCharacter(ch, 0);
  if (!IsNone(k)) Add(k);
}

void KeyDecoder::TypePasted(const char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (!utf8_) {
      TypeCodePoint(b);
      continue;
    }
    if (pasteMore_ > 0 && (b & 0xC0) == 0x80) {
      pasteChar_ = pasteChar_ << 6 | (b & 0x3F);
      if (--pasteMore_ == 0) TypeCodePoint(pasteChar_);
      continue;
    }
    pasteMore_ = 0;  // a broken sequence is dropped
    if (b < 0x80) {
      TypeCodePoint(b);
    } else if ((b & 0xE0) == 0xC0) {
      pasteChar_ = b & 0x1F;
      pasteMore_ = 1;
    } else if ((b & 0xF0) == 0xE0) {
      pasteChar_ = b & 0x0F;
      pasteMore_ = 2;
    } else if ((b & 0xF8) == 0xF0) {
      pasteChar_ = b & 0x07;
      pasteMore_ = 3;
    }
  }
}

}  // namespace tintbox
