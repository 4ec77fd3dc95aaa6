// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The record of the file tests' sample piece: "Harbour at night" by mira of
// tide, 12 April 1996, ANSI text art of 80 columns and 31 rows with spare
// numbers in the last two fields, in the IBM VGA font. Each test sets the
// size, flags and comments it is about.
#include "document/SauceFields.h"

namespace tintbox::testing {

inline SauceRecord HarbourRecord() {
  SauceRecord s = SauceRecord::Blank();
  SetSauceText(s.title, "Harbour at night");
  SetSauceText(s.author, "mira");
  SetSauceText(s.group, "tide");
  SetSauceText(s.date, "19960412");
  s.dataType = 1;
  s.fileType = 1;
  s.tInfo1 = 80;
  s.tInfo2 = 31;
  s.tInfo3 = 7;
  s.tInfo4 = 0x1234;
  SetSauceFontName(s.fontName, "IBM VGA");
  return s;
}

}  // namespace tintbox::testing
