// Arbitrary bytes through the heart-code readers: decoded into the page as
// loading does, and onto the console as viewing does. A page decoded from
// any input must also survive a write and a second decode unchanged, unless
// it holds the code introducer as a character (which a file cannot carry).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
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
  void Sleep(unsigned) override {}
  void ToneOn(unsigned) override {}
  void ToneOff() override {}
  void SetTypematic(uint8_t) override {}
  [[noreturn]] void End(int) override { std::abort(); }
};

NullDevice device;

bool HoldsIntroducer(const PageGrid& page) {
  for (int c = 1; c <= 80; ++c)
    for (int r = 1; r <= page.height; ++r)
      if (page.At(c, r).character == HeartCodeIntroducer) return true;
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
  Check(Page.height >= MinPageHeight && Page.height <= MaxPageHeight && Page.viewTop == 1);
  for (int c = 1; c <= PageColumns; ++c) {
    for (int r = 1; r <= Page.height + 1; ++r) {
      const Cell& cell = Page.At(c, r);
      Check(cell.column == c && cell.row == r && cell.fore < 16 && cell.back < 8);
      if (c == PageColumns || r == Page.height + 1) Check(IsBlankCell(cell));
    }
  }
  if (!HoldsIntroducer(Page)) {
    PageGrid first = Page;
    ClearPage();
    DecodeHeartIntoPage(HeartScreenBytes(first), Page);
    // Rows past the last used one come back only as far as a line end keeps them.
    for (int r = 1; r <= std::max(first.height, Page.height); ++r)
      for (int c = 1; c <= 80; ++c) {
        const Cell& a = r <= first.height ? first.At(c, r) : BlankCell(c, r);
        const Cell& b = r <= Page.height ? Page.At(c, r) : BlankCell(c, r);
        Check(std::memcmp(&a, &b, sizeof a) == 0);
      }
  }

  StartConsole(device);
  ShowHeartFile("FUZZ.HTC", bytes);
  Check(Console.screen.cursorX < ScreenColumns && Console.screen.cursorY < ScreenRows);
  return 0;
}
