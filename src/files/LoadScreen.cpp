// SPDX-License-Identifier: GPL-2.0-or-later
#include <utility>

#include "console/Console.h"
#include "console/TextWindows.h"
#include "document/History.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"
#include "files/FileDialog.h"
#include "files/Files.h"
#include "files/ScreenFiles.h"
#include "formats/ArtReaders.h"
#include "formats/ScreenFormats.h"

namespace tintbox {

std::string AskLoadName(PageGrid& loaded) {
  PopUp save;
  SaveScreen(save);
  FileDialogBox("Loading a file:", "In the blank below, type in the name of the file and",
                "include the path if you wish to call a file that is",
                "in another directory.  Type DONE! to quit loading.");
  bool cut = false;
  std::string name = AskReadableName([&loaded, &cut](std::string_view found) {
    MakeRoomForReplacedPage();
    ClearGrid(loaded);
    HeartPageReader reader;
    FileFault fault =
        StreamScreenFile(DialogHostPath(found), [&](std::string_view piece) { return DecodeHeartIntoPage(reader, piece, loaded); });
    cut = reader.cut;
    return fault;
  });
  if (name != CancelWord && cut) {
    WriteDialogMessage(TooManyRowsMessage);
    if (ReadKey() == 0) ReadKey();  // the whole of an extended key
  }
  RestoreScreen(save);
  return name;
}

void LoadScreenCommand() {
  // The file is read into a page of its own before the page is cleared, so a
  // file that is found but cannot be read leaves the page and its name alone.
  PageGrid loaded;
  std::string name = AskLoadName(loaded);
  if (name == CancelWord) return;
  ShowOpenedPage(name, std::move(loaded), {});
}

}  // namespace tintbox
