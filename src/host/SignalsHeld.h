// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Signals held back while the program changes what a signal's handler reads.
#include <signal.h>

namespace tintbox {

// Holds back every signal while it lives, so that what the ending path reads
// is never seen half changed. Threads started meanwhile hold them back for
// good, which leaves the ending path to the thread that holds the program's
// state.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace tintbox
