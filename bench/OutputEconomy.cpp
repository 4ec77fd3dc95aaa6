// Output economy: the real renderer writing into a buffer, for fixed edit
// scripts, against the least a terminal needs to show the same frames.
//
// The least is counted by a model terminal that is sent only what changed:
// the bytes of each changed cell's glyph, one cursor move for each gap before
// a changed cell (the shortest of the usual moves), one colour change for each
// change of attribute along the way (only the parts that change), and the
// cursor's own state at the end of the frame (shape, place, shown or hidden).
// After a resize nothing of the terminal is known; the least then starts with
// one full colour setting and one clear.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "Figures.h"
#include "Headless.h"
#include "console/Colors.h"
#include "console/Console.h"
#include "console/Cp437.h"
#include "editor/EditorState.h"
#include "editor/MainLoop.h"
#include "editor/Page.h"
#include "editor/StatusLine.h"
#include "palette/Palette.h"
#include "terminal/Renderer.h"
#include "ui/Ui.h"

namespace tintbox::bench {

namespace {

using namespace tintbox::testing;

constexpr double EconomyGoal = 1.10;

size_t Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

size_t Utf8Length(char32_t ch) { return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4; }

// The least bytes a terminal needs, frame by frame.
struct LeastModel {
  static constexpr uint32_t Unknown = 0xFFFFFFFF;
  bool trueColor = false;
  std::array<uint32_t, ScreenCells> shown;
  bool known = false;  // false: the terminal's contents are unknown
  int x = -1, y = -1;  // the terminal's cursor; x == 80 waits to wrap
  int attr = -1;
  int visible = -1;  // cursor shown 1, hidden 0, unknown -1
  int style = -1;    // the visible cursor's shape, -1 unknown

  LeastModel() { Forget(); }

  void Forget() {
    shown.fill(Unknown);
    known = false;
    x = y = attr = visible = style = -1;
  }

  // The shortest of the usual cursor moves from where the cursor is.
  size_t MoveCost(int toX, int toY) const {
    size_t best = 2 + Digits(toY + 1) + 1 + Digits(toX + 1) + 1;  // CUP row;col H
    if (toX == 0) best = std::min(best, toY == 0 ? size_t{3} : 2 + Digits(toY + 1) + 1);
    if (x < 0 || y < 0) return best;
    int fromX = std::min(x, ScreenColumns - 1);  // a pending wrap still moves like the last column
    if (toY == y) {
      if (toX == 0) best = 1;                          // CR
      best = std::min(best, 2 + Digits(toX + 1) + 1);  // CHA
      if (toX > fromX) best = std::min(best, toX - fromX == 1 ? size_t{3} : 2 + Digits(toX - fromX) + 1);
      if (toX < fromX) best = std::min(best, fromX - toX == 1 ? size_t{3} : 2 + Digits(fromX - toX) + 1);
      if (toX == fromX - 1 && x < ScreenColumns) best = 1;  // BS
    } else {
      if (toX == 0 && toY == y + 1) best = std::min(best, size_t{2});  // CR LF
      if (toX == fromX && x < ScreenColumns) {
        if (toY == y + 1) best = 1;  // LF (raw output: no carriage return)
        int rows = std::abs(toY - y);
        best = std::min(best, rows == 1 ? size_t{3} : 2 + Digits(rows) + 1);  // CUD / CUU
        best = std::min(best, 2 + Digits(toY + 1) + 1);                       // VPA
      }
    }
    return best;
  }

  size_t ColourPart(int colour) const {
    if (!trueColor) return 2;  // 3x, 9x or 4x
    const RgbColor& rgb = VgaPalette[colour];
    return 5 + Digits(rgb.red) + 1 + Digits(rgb.green) + 1 + Digits(rgb.blue);  // 38;2;r;g;b
  }

  size_t ColourCost(int to) const {
    size_t parts = 0, length = 0;
    auto add = [&](size_t n) {
      length += n;
      ++parts;
    };
    bool all = attr < 0;
    if (all) add(1);  // 0: the unknown rest of the rendition off
    if (all ? (to & 0x80) != 0 : ((to ^ attr) & 0x80) != 0) add((to & 0x80) ? 1 : 2);
    if (all || ((to ^ attr) & 0x0F) != 0) add(ColourPart(to & 0x0F));
    if (all || ((to ^ attr) & 0x70) != 0) add(ColourPart(to >> 4 & 7));
    return parts == 0 ? 0 : 2 + length + (parts - 1) + 1;
  }

  size_t Frame(const ScreenImage& screen) {
    size_t bytes = 0;
    if (!known) {
      // Nothing is known: set the colours, clear, and the terminal shows blanks.
      bytes += ColourCost(0x07) + 4;
      attr = 0x07;
      shown.fill(0x0720);
      known = true;
    }
    for (int row = 0; row < ScreenRows; ++row) {
      for (int column = 0; column < ScreenColumns; ++column) {
        uint16_t word = screen.cells[row * ScreenColumns + column];
        uint32_t& cell = shown[row * ScreenColumns + column];
        if (cell == word) continue;
        if (column != x || row != y) bytes += MoveCost(column, row);
        int a = word >> 8;
        if (a != attr) bytes += ColourCost(a);
        attr = a;
        bytes += Utf8Length(Cp437Glyphs[word & 0xFF]);
        cell = word;
        x = column + 1;
        y = row;
      }
    }
    bool hidden = (screen.cursorShape & 0x2000) != 0;
    if (hidden) {
      if (visible != 0) bytes += 6;  // DECTCEM off
      visible = 0;
      return bytes;
    }
    int shape = screen.cursorShape;
    if (style != shape) bytes += 5;  // DECSCUSR
    style = shape;
    if (screen.cursorX != x || screen.cursorY != y) bytes += MoveCost(screen.cursorX, screen.cursorY);
    x = screen.cursorX;
    y = screen.cursorY;
    if (visible != 1) bytes += 6;  // DECTCEM on
    visible = 1;
    return bytes;
  }
};

// Renders every frame the console shows into a buffer, and counts the least.
class EconomyDevice final : public ConsoleDevice {
 public:
  EconomyDevice(bool trueColor) : renderer_(RendererOptions{trueColor, true, false, false}) {
    least_.trueColor = trueColor;
  }
  void Show(const ScreenImage& screen) override {
    std::string out;
    renderer_.Render(screen, true, out);
    size_t least = least_.Frame(screen);
    if (counting) {
      written += out.size();
      this->least += least;
      ++frames;
    }
  }
  Key WaitKey() override { return keys_.WaitKey(); }
  void Sleep(unsigned) override {}
  void ToneOn(unsigned) override {}
  void ToneOff() override {}
  void SetTypematic(uint8_t) override {}
  [[noreturn]] void End(int code) override { throw ProgramEnded{code}; }

  void Push(const Keys& keys) { keys_.Push(keys); }
  // What the terminal shows becomes unknown, as after a resize.
  void Forget() {
    renderer_.Invalidate();
    least_.Forget();
  }

  bool counting = false;
  size_t written = 0;
  size_t least = 0;
  unsigned frames = 0;

 private:
  Renderer renderer_;
  LeastModel least_;
  ScriptedDevice keys_;
};

struct EconomyScript {
  const char* name;
  // Brings the screen to where the script starts (not counted); false when
  // the commands the script needs are not in the program.
  std::function<void(EconomyDevice&)> prepare;
  // The counted part.
  std::function<void(EconomyDevice&)> run;
  // Whether the script did what it is meant to (its commands exist).
  std::function<bool(const EconomyDevice&)> happened;
};

void StartEditorOn(EconomyDevice& device) {
  ScriptedDevice unused;
  StartHeadless(unused);  // fresh records and key table
  StartConsole(device);
  SetBreakChecking(false);
  RefreshStatus('A');
}

void RunOn(EconomyDevice& device, const Keys& keys, const std::function<void()>& procedure) {
  device.Push(keys);
  try {
    procedure();
  } catch (const OutOfKeys&) {
  }
}

void Measure(const EconomyScript& script) {
  double worst = 0;
  std::string note;
  for (bool trueColor : {false, true}) {
    EconomyDevice device(trueColor);
    StartEditorOn(device);
    script.prepare(device);
    device.Show(Console.screen);  // the terminal shows where the script starts
    device.counting = true;
    script.run(device);
    if (!script.happened(device)) {
      AddMissing("output", script.name, GoalKind::AtMost, 0, EconomyGoal, "ratio",
                 "the commands of this script are not in the program yet");
      return;
    }
    double ratio = device.least ? static_cast<double>(device.written) / static_cast<double>(device.least) : 0;
    worst = std::max(worst, ratio);
    char text[120];
    std::snprintf(text, sizeof text, "%s%s %zu of least %zu bytes, %u frames", note.empty() ? "" : "; ",
                  trueColor ? "24-bit" : "16-colour", device.written, device.least, device.frames);
    note += text;
  }
  Figure f;
  f.section = "output";
  f.name = script.name;
  f.value = worst;
  f.unit = "ratio";
  f.goal = GoalKind::AtMost;
  f.high = EconomyGoal;
  f.note = note;
  AddFigure(f);
}

}  // namespace

void MeasureOutputEconomy() {
  Measure({"typing one line", [](EconomyDevice&) {},
           [](EconomyDevice& d) {
             RunOn(d, Text("The quick brown fox jumps over the lazy dog, 0123456789."), [] { MainLoop(); });
           },
           [](const EconomyDevice&) { return Page(40, 12).character == 'T'; }});

  Measure({"colour dialog, opened and closed", [](EconomyDevice&) { DrawPicture(); },
           [](EconomyDevice& d) {
             RunOn(d, Keys{Alt('A'), Esc}, [] { MainLoop(); });
           },
           [](const EconomyDevice& d) { return d.frames >= 2 && d.written > 1000; }});

  Measure(
      {"block fill, whole page", [](EconomyDevice&) { DrawPicture(); },
       [](EconomyDevice& d) {
         RunOn(d, Keys{PgUp, Home, Alt('B'), Space, PgDn, End, Space, Ch('F'), Ch('C'), Ch(0xB1)}, [] { MainLoop(); });
       },
       [](const EconomyDevice&) { return Page(1, 1).character == 0xB1 && Page(80, 24).character == 0xB1; }});

  Measure({"start-up title, whole", [](EconomyDevice&) {},
           [](EconomyDevice& d) {
             // From a fresh console on a terminal whose contents are unknown,
             // up to the tip box waiting for its key.
             StartConsole(d);
             SetBreakChecking(false);
             ResetEditorState();
             d.Forget();
             RunOn(d, Keys{}, [] { StartupSequence(); });
           },
           [](const EconomyDevice& d) { return d.frames > 100; }});

  Measure({"full repaint after a resize", [](EconomyDevice&) { DrawPicture(); },
           [](EconomyDevice& d) {
             d.Forget();
             RunOn(d, Keys{}, [] { MainLoop(); });
           },
           [](const EconomyDevice&) { return true; }});
}

}  // namespace tintbox::bench
