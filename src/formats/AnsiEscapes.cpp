// SPDX-License-Identifier: GPL-2.0-or-later
#include "formats/AnsiEscapes.h"

#include <array>

namespace tintbox {

namespace {

constexpr std::array<std::string_view, 16> ForeEscapes = {
    "\x1b[0;30m", "\x1b[0;34m", "\x1b[0;32m", "\x1b[0;36m", "\x1b[0;31m", "\x1b[0;35m", "\x1b[0;33m", "\x1b[0;0m",
    "\x1b[1;30m", "\x1b[1;34m", "\x1b[1;32m", "\x1b[1;36m", "\x1b[1;31m", "\x1b[1;35m", "\x1b[1;33m", "\x1b[1;37m",
};

// Backgrounds 8..15 are blink on a dark background, which the art scene's
// viewers show as the bright background when the file says so.
constexpr std::array<std::string_view, 16> BackEscapes = {
    "\x1b[40m",   "\x1b[44m",   "\x1b[42m",   "\x1b[46m",   "\x1b[41m",   "\x1b[45m",   "\x1b[43m",   "\x1b[47m",
    "\x1b[5;40m", "\x1b[5;44m", "\x1b[5;42m", "\x1b[5;46m", "\x1b[5;41m", "\x1b[5;45m", "\x1b[5;43m", "\x1b[5;47m",
};

}  // namespace

std::string_view AnsiForeEscape(uint8_t color) { return ForeEscapes[color & 0x0F]; }
std::string_view AnsiBackEscape(uint8_t color) { return BackEscapes[color & 0x0F]; }

}  // namespace tintbox
