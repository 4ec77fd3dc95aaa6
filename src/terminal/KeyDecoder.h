#pragma once
// Terminal input bytes to keys as the BIOS delivers them. libtermkey parses
// the escape sequences; one table per key kind gives the BIOS codes. Pasted
// text (bracketed paste) is taken apart here, before libtermkey sees it, so
// that nothing inside a paste can act as a command key.
#include <termkey.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "console/ConsoleDevice.h"

namespace tintbox {

// Modifier bits as libtermkey reports them.
constexpr int ModShift = 1, ModAlt = 2, ModCtrl = 4;

class KeyDecoder {
 public:
  // term: the terminal's name for terminfo (may be null); utf8: the input is UTF-8.
  KeyDecoder(const char* term, bool utf8);
  ~KeyDecoder();
  KeyDecoder(const KeyDecoder&) = delete;
  KeyDecoder& operator=(const KeyDecoder&) = delete;

  // Bytes read from the terminal; the keys they complete join the queue.
  void Feed(const char* bytes, size_t length);
  // True when bytes wait for the rest of a sequence (an Esc may be a lone Esc
  // or the start of Alt-x): call Flush if nothing more arrives in WaitMs().
  bool Waiting() const;
  int WaitMs() const;
  // Nothing more came: what is buffered is taken as it stands.
  void Flush();

  bool HasKey() const { return !keys_.empty(); }
  Key PopKey();

  // The Linux console sends many modified keys unmodified; this reads the
  // modifier keys held right now (for keys that arrive without modifiers).
  int (*liveModifiers)() = nullptr;

  // The terminal's answer to the cursor-style query: its DECSCUSR style, or -1.
  int cursorStyleReply = -1;
  // The answers to the direct-colour queries: 1 when a direct colour came
  // back or RGB is known, 0 when only the other answers came, -1 before any.
  int directColourReply = -1;
  // The answer to the primary device attributes query has come.
  bool attributesReplied = false;

 private:
  size_t SequenceLength(size_t at, bool& drop) const;
  void PushToTermKey(const char* bytes, size_t length);
  void Drain();
  void Translate(const TermKeyKey& key);
  void TypePasted(const char* bytes, size_t length);
  void TypeCodePoint(char32_t ch);
  void Add(Key key) { keys_.push_back(key); }

  TermKey* tk_ = nullptr;
  bool utf8_ = true;
  bool pasting_ = false;
  std::string held_;  // the start of a sequence or character still to come
  char32_t pasteChar_ = 0;  // UTF-8 decoding state inside a paste
  int pasteMore_ = 0;
  std::deque<Key> keys_;
};

// The BIOS key of one key event: a character (ch != 0) or an extended key
// (ch == 0, scan != 0); {0, 0} when the key has no BIOS code.
Key BiosKeyForCharacter(char32_t ch, int modifiers);
Key BiosKeyForFunction(int number, int modifiers);

}  // namespace tintbox
