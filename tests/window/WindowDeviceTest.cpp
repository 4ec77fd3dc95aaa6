// SPDX-License-Identifier: GPL-2.0-or-later
// The window device, headless: SDL's offscreen video driver (unless the
// environment names another), the dummy audio driver, and the disk audio
// driver where the sound itself is checked.
#include "window/WindowDevice.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "console/Console.h"
#include "console/KeyCodes.h"
#include "console/Pacing.h"
#include "console/TextWindows.h"
#include "editor/KeyTable.h"
#include "editor/PageView.h"
#include "console/DeviceEnding.h"
#include "host/HostFiles.h"
#include "files/RescueFile.h"
#include "formats/ScreenFormats.h"
#include "ui/Program.h"
#include "window/Clock.h"
#include "vga/ConsoleFonts.h"
#include "vga/FontReference.h"
#include "window/WindowPicture.h"

namespace tintbox {
namespace {

namespace fs = std::filesystem;

class WindowDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", audioDriver, 1);
    // A death test's child runs the test again: it finds the parent's directory.
    const char* parents = std::getenv("TINTBOX_WINDOW_TEST_DIR");
    if (parents != nullptr) {
      dir = parents;
    } else {
      dir = fs::temp_directory_path() / ("tintbox-window-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
      fs::remove_all(dir);
      fs::create_directories(dir);
      setenv("TINTBOX_WINDOW_TEST_DIR", dir.c_str(), 1);
      ownsDir = true;
    }
    audioFile = (dir / "sound.raw").string();
    setenv("SDL_DISKAUDIOFILE", audioFile.c_str(), 1);
    std::string error;
    ASSERT_TRUE(device.Start(WindowOptions{}, error)) << error;
  }
  void TearDown() override {
    if (!ownsDir) return;
    fs::remove_all(dir);
    unsetenv("TINTBOX_WINDOW_TEST_DIR");
  }

  // The colour the window shows at pixel x, y of the picture.
  uint32_t WindowPixel(int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(device.Window());
    PictureLayout layout = LayoutFor(surface->w, surface->h, false);
    int scale = layout.width / PixelWidth;
    const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + (layout.y + y * scale) * surface->pitch;
    uint32_t pixel;
    std::memcpy(&pixel, row + (layout.x + x * scale) * surface->format->BytesPerPixel, 4);
    uint8_t r, g, b;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return static_cast<uint32_t>(r) << 16 | g << 8 | b;
  }

  const char* audioDriver = "dummy";
  fs::path dir;
  bool ownsDir = false;
  std::string audioFile;
  WindowDevice device;
};

ScreenImage KnownScreen() {
  ScreenImage screen;
  const std::string text = "TINTBOX \xC4\xC4\xC4\xCD\xCD\xB3\xDB\xB0\xB1\xB2 \x01\x02\x03";
  for (int i = 0; i < ScreenCells; ++i) {
    uint8_t ch = static_cast<uint8_t>(text[i % text.size()]);
    screen.cells[i] = static_cast<uint16_t>(((i / 7) % 128) << 8 | ch);
  }
  screen.cursorShape = CursorHidden;
  return screen;
}

TEST_F(WindowDeviceTest, TheWindowShowsTheScreenAsTheFontDrawsIt) {
  ScreenImage screen = KnownScreen();
  device.Show(screen);
  int differences = 0;
  for (int y = 0; y < PixelHeight; ++y)
    for (int x = 0; x < PixelWidth; ++x)
      if ((device.Pixels()[y * PixelWidth + x] & 0xFFFFFF) != testing::ReferencePixel(screen.cells.data(), x, y, true))
        ++differences;
  EXPECT_EQ(differences, 0);
  // What reached the window, sampled across the screen, is the same picture,
  // at scale 1 and at the scale 2 of a larger window.
  for (int size : {1, 2}) {
    SDL_SetWindowSize(device.Window(), PixelWidth * size + 40, PixelHeight * size + 30);
    device.Show(screen);
    SDL_Surface* surface = SDL_GetWindowSurface(device.Window());
    ASSERT_EQ(LayoutFor(surface->w, surface->h, false).width, PixelWidth * size);
    for (int y = 3; y < PixelHeight; y += 37)
      for (int x = 5; x < PixelWidth; x += 41)
        EXPECT_EQ(WindowPixel(x, y), testing::ReferencePixel(screen.cells.data(), x, y, true)) << x << "," << y;
  }
}

// A page with a font of its own and a record asking for 8-pixel letter
// spacing: the whole screen is cells of 8 pixels by the font's rows, the
// page's cells in its font, the program's own text (the status line, a
// dialog over the page) in the VGA's font of those rows; the page's cells
// show their font again when the dialog goes, and a page without a look
// gives back the VGA's 720x400.
TEST_F(WindowDeviceTest, APagesLookDrawsItsFontInCellsOfItsSize) {
  StartConsole(device);
  ClearPage();
  constexpr int Rows = 8;
  Page.font = PageFont{Rows, std::string(256 * Rows, '\x81')};  // a bar at each edge of every glyph
  Page.sauce = SauceRecord::Blank();
  SetLetterSpacing(*Page.sauce, SauceLetterSpacing::EightPixels);
  SetCell(1, 1, 14, 1, 'A');  // Yellow on Blue
  SetCell(2, 1, 14, 1, 'B');
  RepaintCells(1, 1, ViewColumns, ViewRows, 'N');
  WriteTextAt(1, 25, "S", Attribute(White, Black));
  SetCursorShape(CursorHidden);
  ShowScreen();
  ASSERT_EQ(device.Size().width, 80 * NarrowCellWidth);
  ASSERT_EQ(device.Size().height, 25 * Rows);
  ASSERT_TRUE(device.DrawsPageFont());
  const int width = device.Size().width;
  auto pixel = [&](int x, int y) { return device.Pixels()[static_cast<size_t>(y * width + x)] & 0xFFFFFF; };
  // The page's cells: a bar at the left and the right of each.
  for (int column = 0; column < 2; ++column)
    for (int y = 0; y < Rows; ++y)
      for (int x = 0; x < NarrowCellWidth; ++x)
        ASSERT_EQ(pixel(column * NarrowCellWidth + x, y), x == 0 || x == 7 ? 0xFFFF55u : 0x0000AAu)
            << column << ": " << x << "," << y;
  // The status line's "S" in code page 437's font of 8 rows.
  std::vector<uint8_t> text;
  ASSERT_TRUE(ReadNamedFont(NamedConsoleFont{Rows, 437}, text));
  auto showsText = [&](uint8_t ch, int column, int row, uint32_t fore, uint32_t back) {
    for (int y = 0; y < Rows; ++y)
      for (int x = 0; x < NarrowCellWidth; ++x) {
        const bool lit = text[static_cast<size_t>(ch * Rows + y)] >> (7 - x) & 1;
        if (pixel(column * NarrowCellWidth + x, row * Rows + y) != (lit ? fore : back)) return false;
      }
    return true;
  };
  EXPECT_TRUE(showsText('S', 0, 24, 0xFFFFFF, 0x000000));
  // A dialog's text over the page, then the page put back.
  WindowText under;
  SaveWindowText(under);
  WriteTextAt(1, 1, "Q", Attribute(White, Black));
  ShowScreen();
  EXPECT_TRUE(showsText('Q', 0, 0, 0xFFFFFF, 0x000000));
  RestoreWindowText(under);
  ShowScreen();
  EXPECT_EQ(pixel(1, 0), 0x0000AAu);
  EXPECT_EQ(pixel(0, 0), 0xFFFF55u);
  // A page with no look of its own: the VGA's screen again.
  ClearPage();
  RepaintCells(1, 1, ViewColumns, ViewRows, 'N');
  ShowScreen();
  EXPECT_EQ(device.Size().width, PixelWidth);
  EXPECT_EQ(device.Size().height, PixelHeight);
  EXPECT_FALSE(device.DrawsPageFont());
}

TEST(WindowStartTest, NoDisplayIsAFailureNotAnInvisibleWindow) {
  std::string saved = std::getenv("SDL_VIDEODRIVER") != nullptr ? std::getenv("SDL_VIDEODRIVER") : "";
  unsetenv("SDL_VIDEODRIVER");
  setenv("DISPLAY", ":9999", 1);  // a display that is not there
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  {
    WindowDevice device;
    EXPECT_FALSE(device.Start(WindowOptions{}, error));
  }
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  if (!saved.empty()) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  unsetenv("DISPLAY");
}

// A failed start says its one line through the program; nothing of the
// libraries' own reaches standard error before it.
TEST(WindowStartTest, NoDisplayPrintsNothingOfItsOwn) {
  std::string saved = std::getenv("SDL_VIDEODRIVER") != nullptr ? std::getenv("SDL_VIDEODRIVER") : "";
  unsetenv("SDL_VIDEODRIVER");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("XDG_RUNTIME_DIR");
  struct Case {
    const char* display;  // nullptr: unset
    const char* wayland;
  };
  const Case cases[] = {{":9999", nullptr}, {nullptr, nullptr}, {nullptr, "wayland-0"}, {":9999", "wayland-0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.display ? c.display : "-") + " " + (c.wayland ? c.wayland : "-"));
    c.display ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
    c.wayland ? setenv("WAYLAND_DISPLAY", c.wayland, 1) : unsetenv("WAYLAND_DISPLAY");
    char path[] = "/tmp/tintbox-stderr-XXXXXX";
    int file = mkstemp(path);
    ASSERT_GE(file, 0);
    fflush(stderr);
    int kept = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    std::string error;
    {
      WindowDevice device;
      EXPECT_FALSE(device.Start(WindowOptions{}, error));
    }
    fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    char said[512] = {};
    ssize_t n = pread(file, said, sizeof said - 1, 0);
    close(file);
    unlink(path);
    EXPECT_EQ(n, 0) << said;
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
  }
  if (!saved.empty()) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
}

TEST(WindowLayoutTest, WholeScalesCentredOrShrunkToFit) {
  struct Case {
    int width, height;
    bool keepAspect;
    PictureLayout expected;
  } cases[] = {
      {720, 400, false, {0, 0, 720, 400}},
      {1600, 1000, false, {80, 100, 1440, 800}},   // scale 2
      {1600, 1000, true, {440, 230, 720, 540}},    // 4:3: 540 lines, only scale 1 fits
      {2880, 2160, true, {0, 0, 2880, 2160}},      // 4:3 at scale 4
      {1439, 799, false, {359, 199, 720, 400}},    // just short of scale 2
      {500, 300, false, {0, 11, 500, 277}},         // smaller than the picture: shrunk
  };
  for (const Case& c : cases) {
    PictureLayout got = LayoutFor(c.width, c.height, c.keepAspect);
    EXPECT_EQ(got.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(got.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(got.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(got.height, c.expected.height) << c.width << "x" << c.height;
  }
}

TEST_F(WindowDeviceTest, BlinkAndCursorFrameByFrame) {
  ScreenImage screen;
  screen.cells.fill(0x0720);
  screen.cells[0] = 0x8FDB;  // a blinking full block, White on Black
  screen.cursorX = 10;
  screen.cursorY = 0;
  screen.cursorShape = CursorOverwrite;
  device.Show(screen);
  auto lit = [&](int x, int y) { return (device.Pixels()[y * PixelWidth + x] & 0xFFFFFF) != 0; };
  for (int64_t frame = 0; frame < 70; ++frame) {
    device.DrawFrameAt(device.StartNs() + FrameStartNs(frame));
    EXPECT_EQ(lit(4, 8), frame % 32 < 16) << "blinking character, frame " << frame;
    EXPECT_EQ(lit(10 * CellWidth + 4, 8), frame % 16 < 8) << "cursor, frame " << frame;
    // The window got the same frame.
    EXPECT_EQ(WindowPixel(10 * CellWidth + 4, 8) != 0, frame % 16 < 8) << "window's cursor, frame " << frame;
    EXPECT_EQ(WindowPixel(4, 8) != 0, frame % 32 < 16) << "window's blinking character, frame " << frame;
    ASSERT_EQ(screen.cells[0], 0x8FDB);  // video memory is never touched
  }
}

// One key event the way SDL delivers it: the key, and for a typed
// character the text event that follows.
struct KeyCase {
  const char* what;
  SDL_Keycode sym;
  Uint16 mod;
  const char* text;  // nullptr: no text event
  Key expected;
};

constexpr Key Ch(uint8_t c) { return Key{c, 0}; }
constexpr Key Ext(uint8_t s) { return Key{0, s}; }

void PushKey(const KeyCase& c) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.state = SDL_PRESSED;
  down.key.keysym.sym = c.sym;
  down.key.keysym.scancode = SDL_GetScancodeFromKey(c.sym);
  down.key.keysym.mod = c.mod;
  SDL_PushEvent(&down);
  if (c.text != nullptr) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", c.text);
    SDL_PushEvent(&text);
  }
}

std::vector<KeyCase> KeyCases() {
  std::vector<KeyCase> cases = {
      {"a", SDLK_a, 0, "a", Ch('a')},
      {"Shift-a", SDLK_a, KMOD_LSHIFT, "A", Ch('A')},
      {"space", SDLK_SPACE, 0, " ", Ch(' ')},
      {"digit", SDLK_7, 0, "7", Ch('7')},
      {"keypad digit with Num Lock", SDLK_KP_7, KMOD_NUM, "7", Ch('7')},
      {"keypad 8 without Num Lock", SDLK_KP_8, 0, nullptr, Ext(scan::Up)},
      {"keypad 0 without Num Lock", SDLK_KP_0, 0, nullptr, Ext(scan::Ins)},
      {"keypad Enter", SDLK_KP_ENTER, 0, nullptr, Ch(13)},
      {"é typed", SDLK_e, 0, "\xC3\xA9", Ch(0x82)},
      {"█ pasted", SDLK_UNKNOWN, 0, "\xE2\x96\x88", Ch(0xDB)},
      {"a character with no code page 437 code", SDLK_UNKNOWN, 0, "\xE2\x82\xAC", Key{}},
      {"AltGr-q typing @", SDLK_q, KMOD_RALT, "@", Ch('@')},
      {"AltGr as Ctrl-Alt typing {", SDLK_7, KMOD_LCTRL | KMOD_LALT, "{", Ch('{')},
      {"Right Alt with its own letter is Alt", SDLK_x, KMOD_RALT, "x", Ext(scan::AltLetter('X'))},
      {"Left Alt with text is still Alt", SDLK_s, KMOD_LALT, "s", Ext(scan::AltLetter('S'))},
      {"Enter", SDLK_RETURN, 0, nullptr, Ch(13)},
      {"Esc", SDLK_ESCAPE, 0, nullptr, Ch(27)},
      {"Backspace", SDLK_BACKSPACE, 0, nullptr, Ch(8)},
      {"Tab", SDLK_TAB, 0, nullptr, Ch(9)},
      {"Shift-Tab", SDLK_TAB, KMOD_LSHIFT, nullptr, Ext(scan::ShiftTab)},
      {"Ctrl-C", SDLK_c, KMOD_LCTRL, nullptr, Ch(3)},
      {"Ctrl-B twice is ☻", SDLK_b, KMOD_RCTRL, nullptr, Ch(2)},
      {"Alt-]", SDLK_RIGHTBRACKET, KMOD_LALT, nullptr, Ext(scan::AltRightBracket)},
      {"Alt-=", SDLK_EQUALS, KMOD_LALT, nullptr, Ext(scan::AltEquals)},
      {"Alt-minus", SDLK_MINUS, KMOD_LALT, nullptr, Ext(scan::AltMinus)},
      {"Up", SDLK_UP, 0, nullptr, Ext(scan::Up)},
      {"Down", SDLK_DOWN, 0, nullptr, Ext(scan::Down)},
      {"Left", SDLK_LEFT, 0, nullptr, Ext(scan::Left)},
      {"Right", SDLK_RIGHT, 0, nullptr, Ext(scan::Right)},
      {"Home", SDLK_HOME, 0, nullptr, Ext(scan::Home)},
      {"End", SDLK_END, 0, nullptr, Ext(scan::End)},
      {"PgUp", SDLK_PAGEUP, 0, nullptr, Ext(scan::PgUp)},
      {"PgDn", SDLK_PAGEDOWN, 0, nullptr, Ext(scan::PgDn)},
      {"Ins", SDLK_INSERT, 0, nullptr, Ext(scan::Ins)},
      {"Del", SDLK_DELETE, 0, nullptr, Ext(scan::Del)},
      {"Ctrl-Left", SDLK_LEFT, KMOD_LCTRL, nullptr, Ext(scan::CtrlLeft)},
      {"Ctrl-Right", SDLK_RIGHT, KMOD_LCTRL, nullptr, Ext(scan::CtrlRight)},
      {"Ctrl-Home", SDLK_HOME, KMOD_LCTRL, nullptr, Ext(scan::CtrlHome)},
      {"Ctrl-End", SDLK_END, KMOD_LCTRL, nullptr, Ext(scan::CtrlEnd)},
      {"Ctrl-PgUp", SDLK_PAGEUP, KMOD_LCTRL, nullptr, Ext(scan::CtrlPgUp)},
      {"Ctrl-PgDn", SDLK_PAGEDOWN, KMOD_LCTRL, nullptr, Ext(scan::CtrlPgDn)},
      {"Ctrl-Up", SDLK_UP, KMOD_LCTRL, nullptr, Ext(0x8D)},
      {"Ctrl-Down", SDLK_DOWN, KMOD_LCTRL, nullptr, Ext(0x91)},
      {"Alt-Up", SDLK_UP, KMOD_LALT, nullptr, Ext(0x98)},
      {"Alt-Down", SDLK_DOWN, KMOD_LALT, nullptr, Ext(0xA0)},
      {"Alt-PgUp", SDLK_PAGEUP, KMOD_LALT, nullptr, Ext(0x99)},
      {"Alt-PgDn", SDLK_PAGEDOWN, KMOD_LALT, nullptr, Ext(0xA1)},
      {"Alt-Home", SDLK_HOME, KMOD_LALT, nullptr, Ext(0x97)},
      {"Alt-End", SDLK_END, KMOD_LALT, nullptr, Ext(0x9F)},
      {"Alt-Left", SDLK_LEFT, KMOD_LALT, nullptr, Ext(0x9B)},
      {"Alt-Right", SDLK_RIGHT, KMOD_LALT, nullptr, Ext(0x9D)},
      {"Alt-,", SDLK_COMMA, KMOD_LALT, nullptr, Ext(0x33)},
      {"Alt-.", SDLK_PERIOD, KMOD_LALT, nullptr, Ext(0x34)},
      {"F11", SDLK_F11, 0, nullptr, Ext(0x85)},
      {"F12", SDLK_F12, 0, nullptr, Ext(0x86)},
      {"Shift-F11", SDLK_F11, KMOD_LSHIFT, nullptr, Ext(0x87)},
      {"Shift-F12", SDLK_F12, KMOD_LSHIFT, nullptr, Ext(0x88)},
      {"Ctrl-F11", SDLK_F11, KMOD_LCTRL, nullptr, Ext(0x89)},
  };
  for (int n = 1; n <= 10; ++n) {
    SDL_Keycode f = SDLK_F1 + n - 1;
    uint8_t i = static_cast<uint8_t>(n - 1);
    cases.push_back({"F-key", f, 0, nullptr, Ext(static_cast<uint8_t>(scan::F1 + i))});
    cases.push_back({"Shift-F-key", f, KMOD_LSHIFT, nullptr, Ext(static_cast<uint8_t>(scan::ShiftF1 + i))});
    cases.push_back({"Ctrl-F-key", f, KMOD_LCTRL, nullptr, Ext(static_cast<uint8_t>(scan::CtrlF1 + i))});
    cases.push_back({"Alt-F-key", f, KMOD_LALT, nullptr, Ext(static_cast<uint8_t>(scan::AltF1 + i))});
  }
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    cases.push_back({"Alt-letter", letter, KMOD_LALT, nullptr, Ext(scan::AltLetter(letter))});
    cases.push_back({"Ctrl-letter", letter, KMOD_LCTRL, nullptr, Ch(static_cast<uint8_t>(letter - 'a' + 1))});
  }
  return cases;
}

TEST_F(WindowDeviceTest, EveryKeyOfTheKeyTablesFromSdlEvents) {
  std::vector<KeyCase> cases = KeyCases();
  for (const KeyCase& c : cases) {
    PushKey(c);
    // A marker after each case: a key that gives no code shows as the marker.
    PushKey({"marker", SDLK_z, 0, "~", Ch('~')});
    Key key = device.WaitKey();
    if (!IsNoKey(c.expected)) {
      EXPECT_EQ(key.ch, c.expected.ch) << c.what << " (" << SDL_GetKeyName(c.sym) << ")";
      EXPECT_EQ(key.scan, c.expected.scan) << c.what << " (" << SDL_GetKeyName(c.sym) << ")";
      key = device.WaitKey();
    }
    EXPECT_EQ(key.ch, '~') << c.what << ": one key event gave more than one key";
  }
  // Every extended key the main and draw-mode loops bind is among the cases.
  BindAllKeys();
  for (int scanCode = 1; scanCode < 256; ++scanCode) {
    if (EditorKeys.extended[scanCode] == nullptr) continue;
    bool covered = false;
    for (const KeyCase& c : cases) covered |= c.expected.ch == 0 && c.expected.scan == scanCode;
    EXPECT_TRUE(covered) << "bound extended key 0x" << std::hex << scanCode << " has no window key";
  }
}

TEST_F(WindowDeviceTest, AltEnterTogglesFullScreenAndIsNoKey) {
  PushKey({"Alt-Enter", SDLK_RETURN, KMOD_LALT, nullptr, Key{}});
  PushKey({"marker", SDLK_z, 0, "~", Ch('~')});
  EXPECT_EQ(device.WaitKey().ch, '~');
  EXPECT_TRUE(SDL_GetWindowFlags(device.Window()) & SDL_WINDOW_FULLSCREEN);
  PushKey({"Alt-Enter", SDLK_RETURN, KMOD_LALT, nullptr, Key{}});
  PushKey({"marker", SDLK_z, 0, "~", Ch('~')});
  EXPECT_EQ(device.WaitKey().ch, '~');
  EXPECT_FALSE(SDL_GetWindowFlags(device.Window()) & SDL_WINDOW_FULLSCREEN);
}

// A watch on a pipe: serviced on the device's thread when the pipe has data
// or the watch's time comes, and not again until then; each service types
// the marker key that ends the wait.
class PipeWatch final : public InputWatch {
 public:
  PipeWatch() { EXPECT_EQ(pipe(fds), 0); }
  ~PipeWatch() override {
    close(fds[0]);
    close(fds[1]);
  }
  int Descriptors(WatchedDescriptor* out, int max) override {
    if (max < 1) return 0;
    out[0] = {fds[0], POLLIN};
    return 1;
  }
  int WaitMs() override { return waitMs; }
  void Service() override {
    ++services;
    servicedOnThread = gettid();
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 0) == 1) {
      char byte;
      if (read(fds[0], &byte, 1) == 1) ++bytes;
    }
    PushKey({"marker", SDLK_z, 0, "~", Ch('~')});
  }
  int fds[2] = {-1, -1};
  int waitMs = -1;
  int services = 0, bytes = 0;
  pid_t servicedOnThread = 0;
};

TEST_F(WindowDeviceTest, AWatchIsServicedWhenItsDescriptorIsReadyOrItsTimeComes) {
  PipeWatch watch;
  device.Watch(&watch);
  // Data on the pipe, from another thread while the device waits.
  std::thread writer([&] {
    usleep(30000);
    EXPECT_EQ(write(watch.fds[1], "x", 1), 1);
  });
  EXPECT_EQ(device.WaitKey().ch, '~');
  writer.join();
  EXPECT_EQ(watch.services, 1);
  EXPECT_EQ(watch.bytes, 1);
  EXPECT_EQ(watch.servicedOnThread, gettid()) << "the watch was serviced on another thread";
  // Its time, with nothing on the pipe.
  watch.waitMs = 20;
  const int64_t start = MonotonicNs();
  EXPECT_EQ(device.WaitKey().ch, '~');
  EXPECT_GE(MonotonicNs() - start, 20 * NsPerMs);
  EXPECT_EQ(watch.services, 2);
  EXPECT_EQ(watch.bytes, 1);
  // Keys come first as they always did; no more services without a cause.
  watch.waitMs = -1;
  PushKey({"a", SDLK_a, 0, "a", Ch('a')});
  EXPECT_EQ(device.WaitKey().ch, 'a');
  EXPECT_EQ(watch.services, 2);
  // During a delay too, which still lasts as long as asked.
  std::thread later([&] {
    usleep(20000);
    EXPECT_EQ(write(watch.fds[1], "y", 1), 1);
  });
  const int64_t sleepStart = MonotonicNs();
  device.Sleep(80);
  later.join();
  EXPECT_GE(MonotonicNs() - sleepStart, 80 * NsPerMs);
  EXPECT_EQ(watch.services, 3);
  EXPECT_EQ(watch.bytes, 2);
  EXPECT_EQ(device.WaitKey().ch, '~') << "the service's key";
  device.Watch(nullptr);
}

// Full screen on and off: the window holds the whole picture after, not a
// black surface with the changed cells only (e2e window.sh checks the same on
// an X display with no window manager, where it went wrong).
TEST_F(WindowDeviceTest, EveryChangeOfTheWindowRedrawsTheWholePicture) {
  ScreenImage screen = KnownScreen();
  device.Show(screen);
  auto expectWholePicture = [&](const char* after) {
    SDL_Surface* surface = SDL_GetWindowSurface(device.Window());
    ASSERT_NE(surface, nullptr);
    for (int y = 3; y < PixelHeight; y += 37)
      for (int x = 5; x < PixelWidth; x += 41)
        ASSERT_EQ(WindowPixel(x, y), testing::ReferencePixel(screen.cells.data(), x, y, true))
            << after << ": " << x << "," << y;
  };
  PushKey({"Alt-Enter", SDLK_RETURN, KMOD_LALT, nullptr, Key{}});
  PushKey({"marker", SDLK_z, 0, "~", Ch('~')});
  EXPECT_EQ(device.WaitKey().ch, '~');
  PushKey({"Alt-Enter", SDLK_RETURN, KMOD_LALT, nullptr, Key{}});
  PushKey({"marker", SDLK_z, 0, "~", Ch('~')});
  EXPECT_EQ(device.WaitKey().ch, '~');
  device.Show(screen);
  expectWholePicture("full screen on and off");
}

void PushClose(SDL_Window* window) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&close);
}

TEST_F(WindowDeviceTest, CloseButtonAsksTheExitQuestionAndNoLeavesAllAsItWas) {
  StartConsole(device);
  BindAllKeys();
  WriteString("a page being drawn");
  GotoXY(5, 3);
  ConsoleState before = Console;
  static std::string asked;
  WindowDevice::SetCloseHook([] {
    // The question is on the screen while it waits for its answer.
    PushKey({"N", SDLK_n, 0, "n", Ch('n')});
    PushKey({"Enter", SDLK_RETURN, 0, nullptr, Ch(13)});
    AskToLeave();
    asked = "asked";
    PushKey({"x", SDLK_x, 0, "x", Ch('x')});
  });
  // A key typed before the close is read before the question.
  PushKey({"w", SDLK_w, 0, "w", Ch('w')});
  PushClose(device.Window());
  EXPECT_EQ(ReadKey(), 'w');
  EXPECT_EQ(asked, "");
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(asked, "asked");
  EXPECT_EQ(Console.screen.cells, before.screen.cells);
  EXPECT_EQ(Console.screen.cursorX, before.screen.cursorX);
  EXPECT_EQ(Console.screen.cursorY, before.screen.cursorY);
  EXPECT_EQ(Console.screen.cursorShape, before.screen.cursorShape);
  EXPECT_EQ(Console.textAttr, before.textAttr);
  // The window shows the page again, not the question.
  for (int x = 0; x < PixelWidth; x += 3)
    ASSERT_EQ(device.Pixels()[10 * CellHeight * PixelWidth + 8 * PixelWidth + x] & 0xFFFFFF,
              testing::ReferencePixel(Console.screen.cells.data(), x, 10 * CellHeight + 8, true));
  WindowDevice::SetCloseHook(nullptr);
}

TEST_F(WindowDeviceTest, CloseButtonAndYesEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child starts afresh: no audio thread lost in a fork
  EXPECT_EXIT(
      {
        StartConsole(device);
        WindowDevice::SetCloseHook(AskToLeave);
        PushClose(device.Window());
        PushKey({"Y", SDLK_y, 0, "y", Ch('y')});
        PushKey({"Enter", SDLK_RETURN, 0, nullptr, Ch(13)});
        ReadKey();
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(WindowDeviceTest, AFatalSignalLeavesTheRescueFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        PrepareRescue(dir.c_str(), dir.c_str(), dir.c_str());
        SetEmergencyHook(RescuePage);
        ClearPage();
        SetCell(1, 1, 14, 1, 'A');
        raise(SIGSEGV);
      },
      ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_TRUE(fs::exists(dir / "RESCUE.HTC"));
}

// The signal the save below is cut short by, in the death test's child.
int endingSignal = 0;
void SendEndingSignal(int) { kill(getpid(), endingSignal); }

// In the child: a page to rescue, and a save of CAT.HTC there that the
// signal cuts short.
void SaveCutShortBy(int sig, const fs::path& place) {
  struct rlimit none = {0, 0};
  setrlimit(RLIMIT_CORE, &none);
  PrepareRescue(place.c_str(), place.c_str(), place.c_str());
  SetEmergencyHook(RescuePage);
  ClearPage();
  SetCell(1, 1, 14, 1, 'A');
  if (chdir(place.c_str()) != 0) _exit(3);
  struct rlimit small = {1000, 1000};
  setrlimit(RLIMIT_FSIZE, &small);
  endingSignal = sig;
  signal(SIGXFSZ, SendEndingSignal);
  ReplaceFile("cat.htc", std::string(3000, '#'));
  _exit(4);
}

// Every signal whose default would end the program, sent in the middle of a
// save (when the write passes the file-size limit): the page is rescued and
// said so, the save's temporary file is gone, the old file is as it was, and
// the program ends by that very signal.
TEST_F(WindowDeviceTest, EveryEndingSignalInTheMiddleOfASaveRescuesThePageAndKeepsTheOldFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::vector<int> signals = {SIGTERM, SIGHUP,  SIGINT,   SIGQUIT,      SIGUSR1, SIGUSR2, SIGALRM,
                              SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR,      SIGSYS,  SIGTRAP, SIGSEGV,
                              SIGBUS,  SIGFPE,  SIGILL,   SIGABRT,      SIGRTMIN, SIGRTMIN + 7, SIGRTMAX};
#if defined(SIGSTKFLT)
  signals.push_back(SIGSTKFLT);
#endif
  ClearPage();
  SetCell(1, 1, 14, 1, 'A');
  const std::string page = HeartScreenBytes(Page);
  for (int sig : signals) {
    SCOPED_TRACE(strsignal(sig));
    fs::path place = dir / std::to_string(sig);
    fs::create_directories(place);
    {
      std::ofstream(place / "cat.htc", std::ios::binary) << "old";
    }
    EXPECT_EXIT(SaveCutShortBy(sig, place), ::testing::KilledBySignal(sig),
                "tintbox: the page was saved in .*RESCUE\\.HTC");
    std::ifstream rescued(place / "RESCUE.HTC", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(rescued), {}), page);
    std::ifstream old(place / "cat.htc", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(place), fs::directory_iterator()), 2) << "a temporary file was left";
  }
}

// The sound that reached the disk driver, as 16-bit samples.
std::vector<int16_t> RecordedSound(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// No sound device: the tones are silence, and nothing else changes.
class WindowSilentTest : public WindowDeviceTest {
 protected:
  WindowSilentTest() { audioDriver = "no-such-driver"; }
};

TEST_F(WindowSilentTest, NoSoundDeviceIsSilenceNotAFailure) {
  EXPECT_FALSE(device.HasSound());
  device.ToneOn(1000);
  device.Sleep(2);
  device.ToneOff();
  PushKey({"a", SDLK_a, 0, "a", Ch('a')});
  EXPECT_EQ(device.WaitKey().ch, 'a');
}

// The sound goes to a file of samples.
class WindowSoundTest : public WindowDeviceTest {
 protected:
  WindowSoundTest() { audioDriver = "disk"; }
};

TEST_F(WindowSoundTest, TonesHaveTheirPitchAndLength) {
  ASSERT_TRUE(device.HasSound()) << SDL_GetError();
  struct Case {
    unsigned hz, ms;
  } cases[] = {{2000, 1}, {1000, 10}, {440, 100}};
  for (const Case& c : cases) {
    device.ToneOn(c.hz);
    device.Sleep(c.ms);
    device.ToneOff();
    device.Sleep(150);  // silence between the tones
  }
  device.Sleep(2 * Speaker::LatencyNs / 1000000 + 50);
  device.CloseSound();
  std::vector<int16_t> samples = RecordedSound(audioFile);
  size_t at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz for " + std::to_string(c.ms) + " ms");
    while (at < samples.size() && samples[at] == 0) ++at;
    ASSERT_LT(at, samples.size()) << "the tone is missing";
    size_t start = at;
    int crossings = 0;
    while (at < samples.size() && samples[at] != 0) {
      if (at > start && (samples[at] > 0) != (samples[at - 1] > 0)) ++crossings;
      EXPECT_LE(std::abs(samples[at]), 8000) << "too loud";
      ++at;
    }
    double lengthMs = (at - start) * 1000.0 / Speaker::SampleRate;
    EXPECT_NEAR(lengthMs, c.ms, 1.0);
    // A square wave changes sign twice a period.
    double hz = (crossings + 1) / 2.0 / (lengthMs / 1000.0);
    EXPECT_NEAR(hz, c.hz, c.hz * 0.02 + 1000.0 / c.ms / 2) << crossings << " crossings";
  }
}

// The threads SDL starts for the window and its sound hold back every
// signal, so that an ending signal is always taken by the program's own
// thread, and a save that holds signals back holds them for the process.
TEST_F(WindowSoundTest, TheWindowsThreadsLeaveTheSignalsToTheProgramsThread) {
  ASSERT_TRUE(device.HasSound()) << SDL_GetError();
  // The thread that waits for a watch's descriptors too.
  PipeWatch watch;
  device.Watch(&watch);
  int others = 0;
  for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == std::to_string(gettid())) continue;
    std::ifstream status(task.path() / "status");
    std::string line, blocked;
    while (std::getline(status, line))
      if (line.rfind("SigBlk:", 0) == 0) blocked = line.substr(7);
    unsigned long long mask = std::stoull(blocked, nullptr, 16);
    for (int sig : {SIGTERM, SIGHUP, SIGUSR1, SIGALRM, SIGRTMIN})
      EXPECT_TRUE(mask & (1ull << (sig - 1))) << "thread " << task.path().filename() << " takes " << strsignal(sig);
    ++others;
  }
  EXPECT_GT(others, 0) << "the sound plays in no thread of its own";
}

}  // namespace
}  // namespace tintbox
