// Arbitrary bytes through the heart-code readers: decoded into the page as
// loading does, and onto the console as viewing does. A page decoded from
// any input must also survive a write and a second decode unchanged, unless
// it holds the code introducer as a character (which a file cannot carry).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/Console.h"
#include "editor/Page.h"
#include "files/Files.h"
#include "files/ScreenFormats.h"

namespace {

using namespace tintbox;

class NullDevice final : public ConsoleDevice {
 public:
  void Show(const ScreenImage&) override {}
  Key WaitKey() override { return Key{' ', 0}; }  // the viewer waits for the space bar
  bool KeyWaiting() override { return false; }
  void Sleep(unsigned) override {}
  void ToneOn(unsigned) override {}
  void ToneOff() override {}
  void SetTypematic(uint8_t) override {}
  [[noreturn]] void End(int) override { std::abort(); }
};

NullDevice device;

bool HoldsIntroducer(const PageGrid& page) {
  for (int c = 1; c <= 80; ++c)
    for (int r = 1; r <= 24; ++r)
      if (page(c, r).character == HeartCodeIntroducer) return true;
  return false;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  ClearPage();
  DecodeHeartIntoPage(bytes, Page);
  for (int c = 1; c <= PageColumns; ++c) {
    for (int r = 1; r <= PageRows; ++r) {
      const Cell& cell = Page(c, r);
      Check(cell.column == c && cell.row == r && cell.fore < 16 && cell.back < 8);
      if (c == PageColumns || r == PageRows) Check(IsBlankCell(cell));
    }
  }
  if (!HoldsIntroducer(Page)) {
    PageGrid first = Page;
    ClearPage();
    DecodeHeartIntoPage(HeartScreenBytes(first), Page);
    Check(std::memcmp(&first, &Page, sizeof first) == 0);
  }

  StartConsole(device);
  ShowHeartFile("FUZZ.HTC", bytes);
  Check(Console.screen.cursorX < ScreenColumns && Console.screen.cursorY < ScreenRows);
  return 0;
}
