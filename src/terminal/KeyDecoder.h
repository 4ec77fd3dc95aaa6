// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Terminal input bytes to keys as the BIOS delivers them. The decoder reads
// what terminals send (controls, Alt as an Esc prefix, SS3 and CSI sequences
// in xterm's, kitty's and the Linux console's forms, bracketed paste, UTF-8)
// into key presses, and the PC keyboard model gives their BIOS codes. Replies
// to the program's own queries go to whoever waits for them; other strings
// and reports are skipped. Nothing pasted ever acts as a command key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/ConsoleDevice.h"
#include "console/Keyboard.h"
#include "console/Mouse.h"
#include "terminal/KeyQueue.h"
#include "terminal/TerminfoKeys.h"

namespace tintbox {

// What a reply from the terminal came in: a control sequence (a report), or
// one of the strings.
enum class ReplyKind : uint8_t { Csi, Dcs, Osc, Apc, Pm, Sos };

// Called with a reply's text: for a string, what lies between its introducer
// and its end; for a control sequence, everything after ESC [.
using ReplyWaiter = void (*)(std::string_view text, void* context);

class KeyDecoder {
 public:
  // term: the terminal's name for terminfo (may be null); utf8: the input is UTF-8.
  KeyDecoder(const char* term, bool utf8);
  // With the terminal's own key sequences given.
  KeyDecoder(std::vector<KeySequence> terminalKeys, bool utf8);

  // Bytes read from the terminal; the keys they complete join the queue.
  void Feed(const char* bytes, size_t length);
  // True when bytes wait for the rest of a sequence (an Esc may be a lone Esc
  // or the start of Alt-x), or a paste has not ended: call Flush if nothing
  // more arrives in WaitMs().
  bool Waiting() const;
  int WaitMs() const;
  // Nothing more came: what is held is taken as it stands, and a paste ends.
  void Flush();

  bool HasKey() const { return !keys_.Empty(); }
  Key PopKey() { return keys_.Pop(); }
  // The queue the keys join: the device reads its keys from it.
  KeyQueue& Keys() { return keys_; }

  // The Linux console sends many modified keys unmodified; this reads the
  // modifier keys held right now (for keys that arrive without modifiers).
  int (*liveModifiers)() = nullptr;

  // Replies of this kind whose text starts with prefix go to waiter. Replies
  // that nobody waits for are dropped.
  void AwaitReply(ReplyKind kind, std::string_view prefix, ReplyWaiter waiter, void* context = nullptr);

 private:
  size_t Step(const unsigned char* p, size_t n);
  size_t StepEscape(const unsigned char* p, size_t n);
  size_t StepControlSequence(const unsigned char* p, size_t n);
  size_t StepSs3(const unsigned char* p, size_t n);
  size_t StepString(const unsigned char* p, size_t n);
  size_t StepPaste(const unsigned char* p, size_t n);
  size_t StepDiscarding(const unsigned char* p, size_t n);
  size_t MatchTerminalKey(const unsigned char* p, size_t n, bool& partial);
  void ControlSequence(std::string_view params, std::string_view intermediates, unsigned char final);
  void PressCode(int code, uint8_t mods);
  void Mouse(const MouseReport& report);
  void Reply(ReplyKind kind, std::string_view text);
  size_t Parse(const unsigned char* p, size_t n);
  void Press(KeyPress press, bool named);
  void TypePasted(char32_t ch);
  void PastedLineBreak();
  void Add(Key key);

  struct Waiter {
    ReplyKind kind;
    std::string prefix;
    ReplyWaiter waiter;
    void* context;
  };

  // What the bytes being read belong to when it is more than one key.
  enum class Mode : uint8_t { Keys, Paste, SkipSequence, SkipString, SkipOsc };

  bool utf8_ = true;
  Mode mode_ = Mode::Keys;
  bool pasteStarts_ = false;   // the next pasted key is the first of its paste
  bool pasteAfterCr_ = false;  // a pasted CR LF is one line break
  std::string held_;           // the start of a sequence or character still to come
  KeyQueue keys_;
  std::vector<KeySequence> terminalKeys_;  // the terminal's own sequences the built-in forms read otherwise
  std::vector<Waiter> waiters_;
};

}  // namespace tintbox
