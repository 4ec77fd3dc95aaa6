// SPDX-License-Identifier: GPL-2.0-or-later
// The three block-letter fonts.
#include "fonts/Fonts.h"
#include "fonts/GlyphText.h"

namespace tintbox {

namespace {

// 4 rows by 3 columns of thin and double line characters.
constexpr auto LittleGlyphs = EncodeGlyphs<4, 3>({
    /* A */ u8"... ┌╖. └╨. ...",
    /* B */ u8"╖.. ╟╖. ╙╜. ...",
    /* C */ u8"... ╓─. ╙─. ...",
    /* D */ u8".╖. ╓╢. ╙╜. ...",
    /* E */ u8"... ╓╖. ╙─. ...",
    /* F */ u8"╓╖. ╫─. ╙.. ...",
    /* G */ u8"... ╓╖. ╙╢. ╙╜.",
    /* H */ u8"╖.. ╟╖. ╙╙. ...",
    /* I */ u8"■.. ╖.. ╙.. ...",
    /* J */ u8".■. .╖. .║. ╙╜.",
    /* K */ u8"╖.. ║/. ╙╙. ...",
    /* L */ u8"╖.. ║.. ╙.. ...",
    /* M */ u8"... ╓╥╖ ╙╙╙ ...",
    /* N */ u8"... ╓╖. ╙╙. ...",
    /* O */ u8"... ╓╖. ╙╜. ...",
    /* P */ u8"... ╓╖. ╟╜. ╙..",
    /* Q */ u8"... ╓╖. ╙╢. .╙.",
    /* R */ u8"... ╓╖. ╙.. ...",
    /* S */ u8"... ╓─. ─╜. ...",
    /* T */ u8"... ╫─. ╙╜. ...",
    /* U */ u8"... ╖╖. ╙╜. ...",
    /* V */ u8"... ╖╖. ╙/. ...",
    /* W */ u8"... ╖╖╖ ╙╨╜ ...",
    /* X */ u8"... ╖/. /╙. ...",
    /* Y */ u8"... ╖╖. ╙╢. ╙╜.",
    /* Z */ u8"... ─╖. ╙─. ...",
});
static_assert(LittleGlyphs.valid, "every little glyph is 4 rows of 3 known symbols");

// 5 rows by 9 columns: strokes two blocks wide with a shaded left edge.
constexpr auto ShadowGlyphs = EncodeGlyphs<5, 9>({
    /* A */ u8"▒███████. ▒██..▒██. ▒███████. ▒██..▒██. ▒██..▒██.",
    /* B */ u8"▒███████. ▒██..▒██. ▒████████ ▒██...▒██ ▒████████",
    /* C */ u8"▒███████. ▒██...... ▒██...... ▒██...... ▒███████.",
    /* D */ u8"▒██████.. ▒██..▒██. ▒██..▒██. ▒██..▒██. ▒██████..",
    /* E */ u8"▒███████. ▒██...... ▒██████.. ▒██...... ▒███████.",
    /* F */ u8"▒███████. ▒██...... ▒██████.. ▒██...... ▒██......",
    /* G */ u8"▒███████. ▒██...... ▒██.▒███. ▒██..▒██. ▒███████.",
    /* H */ u8"▒██..▒██. ▒██..▒██. ▒███████. ▒██..▒██. ▒██..▒██.",
    /* I */ u8"▒██...... ▒██...... ▒██...... ▒██...... ▒██......",
    /* J */ u8".....▒██. .....▒██. .....▒██. ▒██..▒██. ▒███████.",
    /* K */ u8"▒██.▒██.. ▒██.▒██.. ▒███████. ▒██..▒██. ▒██..▒██.",
    /* L */ u8"▒██...... ▒██...... ▒██...... ▒██...... ▒███████.",
    /* M */ u8"▒███████. ▒██▒█▒██. ▒██..▒██. ▒██..▒██. ▒██..▒██.",
    /* N */ u8"▒████▒██. ▒██▒█▒██. ▒██▒█▒██. ▒██▒█▒██. ▒██▒████.",
    /* O */ u8"▒███████. ▒██..▒██. ▒██..▒██. ▒██..▒██. ▒███████.",
    /* P */ u8"▒███████. ▒██..▒██. ▒███████. ▒██...... ▒██......",
    /* Q */ u8"▒██████.. ▒██.▒██.. ▒██.▒██.. ▒██.▒██.. ▒██████▄.",
    /* R */ u8"▒███████. ▒██..▒██. ▒███████. ▒██.▒██.. ▒██.▒███.",
    /* S */ u8"▒███████. ▒██...... ▒███████. .....▒██. ▒███████.",
    /* T */ u8"▒████████ ...▒██... ...▒██... ...▒██... ...▒██...",
    /* U */ u8"▒██..▒██. ▒██..▒██. ▒██..▒██. ▒██..▒██. ▒███████.",
    /* V */ u8"▒██..▒██. ▒██..▒██. ▒██..▒██. ▒██..▒██. .▒█████..",
    /* W */ u8"▒██..▒██. ▒██..▒██. ▒██..▒██. ▒██▒█▒██. ▒███████.",
    /* X */ u8"▒██..▒██. ▒██..▒██. ..▒███... ▒██..▒██. ▒██..▒██.",
    /* Y */ u8"▒██...▒██ ▒██...▒██ ▒████████ ...▒██... ...▒██...",
    /* Z */ u8"▒███████. .....▒██. ▒███████. ▒██...... ▒███████.",
});
static_assert(ShadowGlyphs.valid, "every shadow glyph is 5 rows of 9 known symbols");

// 4 rows by 3 columns of half blocks.
constexpr auto MediumGlyphs = EncodeGlyphs<4, 3>({
    /* A */ u8"... ▀▀█ █▀█ ███",
    /* B */ u8"▄.. █▄▄ █.█ ███",
    /* C */ u8"... ▄▄▄ █.. ███",
    /* D */ u8"..▄ ▄▄█ █.█ ███",
    /* E */ u8"... █▀▀ █▀. ███",
    /* F */ u8"... █▀▀ █▀. █..",
    /* G */ u8"... █▀▀ █.▐ ███",
    /* H */ u8"▄.. █.. █▀█ █.█",
    /* I */ u8"... ▀.. █.. ███",
    /* J */ u8"... ..█ ▌.█ ███",
    /* K */ u8"▄.. █.▄ █▄▀ █▀█",
    /* L */ u8"▄.. █.. █.. ███",
    /* M */ u8"... ██▄ █▐▐ █▐▐",
    /* N */ u8"... ██▄ █.▐ █.▐",
    /* O */ u8"... ▄▄▄ █.█ ███",
    /* P */ u8"... █▀█ █▄█ █..",
    /* Q */ u8"... █▀█ █▄█ ..█",
    /* R */ u8"... ▄▄▄ █.. █..",
    /* S */ u8"... █▀▀ ▀▀█ ███",
    /* T */ u8".▄. ▄█▄ .█. .██",
    /* U */ u8"... █.█ █.█ ███",
    /* V */ u8"... █.█ ▐.▌ .█.",
    /* W */ u8"... ▌▌▐ ▌▌▐ ██▀",
    /* X */ u8"... █.█ .█. █.█",
    /* Y */ u8"... █.█ ▀▀█ ███",
    /* Z */ u8"... ▀▀█ ▄▀. ███",
});
static_assert(MediumGlyphs.valid, "every medium glyph is 4 rows of 3 known symbols");

}  // namespace

// Colour codes: 0x13 Lightgreen, 0x03 Lightcyan, 0x01 White, 0x05 Lightblue.
// Each code stands in its own literal so that a letter after it can never be
// read as another hex digit of the escape ("\x01ESC" would swallow the E).
const BlockFont LittleFont{
    4, 3, GlyphViews(LittleGlyphs), 77, 20,
    [](char letter) -> uint8_t {
      if (letter == 'I' || letter == 'L') return 2;
      if (letter == 'M' || letter == 'W') return 4;
      return 3;
    },
    "\x13" "Press an alphabetic key in " "\x03" "little font  " "\x01" "or " "\x05" "[" "\x01" "ESC" "\x05" "] " "\x03" "quits"};

const BlockFont ShadowFont{
    5, 9, GlyphViews(ShadowGlyphs), 71, 19, [](char letter) -> uint8_t { return letter == 'I' ? 5 : 10; },
    "\x13" "Press an alphabetic key in " "\x03" "shadow font " "\x01" "or " "\x05" "[" "\x01" "ESC" "\x05" "] " "\x03" "quits"};

const BlockFont MediumFont{
    4, 3, GlyphViews(MediumGlyphs), 77, 20, [](char) -> uint8_t { return 4; },
    "\x13" "Press an alphabetic key in " "\x03" "medium font  " "\x01" "or " "\x05" "[" "\x01" "ESC" "\x05" "] " "\x03" "quits"};

}  // namespace tintbox
