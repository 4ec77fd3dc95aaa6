#pragma once
// Video memory to terminal output. The renderer remembers what the terminal
// shows and writes only the cells that differ, moving the cursor only across
// gaps and changing colours only where they change.
#include <array>
#include <cstdint>
#include <string>

#include "console/ConsoleDevice.h"

namespace tintbox {

struct RendererOptions {
  bool trueColor = false;      // 24-bit SGR, else the 16 ANSI colours
  bool utf8 = true;            // CP437 glyphs in UTF-8, else ASCII stand-ins
  bool softwareBlink = false;  // the terminal does not blink: blank the cells ourselves
  bool linuxConsole = false;   // cursor shapes in the Linux console's own form
};

class Renderer {
 public:
  explicit Renderer(RendererOptions options);

  // Appends to out what takes the terminal from what it shows to screen. In
  // software blink, blinkVisible false shows the blinking cells as blanks.
  void Render(const ScreenImage& screen, bool blinkVisible, std::string& out);
  // The terminal's contents are unknown (start, resize, resume, a message drawn
  // over them): the next frame clears the terminal and draws every cell.
  void Invalidate();

  const RendererOptions& Options() const { return options_; }

 private:
  void MoveTo(int x, int y, std::string& out);
  void SetAttribute(uint8_t attr, std::string& out);
  void AppendColor(bool fore, uint8_t color, std::string& out) const;
  void PlaceCursor(const ScreenImage& screen, std::string& out);

  static constexpr uint32_t Unknown = 0xFFFFFFFF;
  RendererOptions options_;
  std::array<uint32_t, ScreenCells> shown_;
  std::array<std::array<char, 4>, 256> glyphs_{};
  bool cleared_ = false;  // the terminal was cleared since the last invalidation
  int cursorX_ = -1, cursorY_ = -1;  // the terminal's cursor, -1 when unknown
  int attr_ = -1;                    // the terminal's colours, -1 when unknown
  int cursorVisible_ = -1;
  int cursorStyle_ = -1;
};

// True when any cell of the screen has the blink bit.
bool HasBlinkingCells(const ScreenImage& screen);

}  // namespace tintbox
