// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/SignalsHeld.h"

#include <pthread.h>

namespace tintbox {

SignalsHeld::SignalsHeld() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace tintbox
