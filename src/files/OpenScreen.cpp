// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/Console.h"
#include "console/TextWindows.h"
#include "document/History.h"
#include "editor/EditorState.h"
#include "editor/PageLook.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"
#include "formats/ArtFiles.h"
#include "files/FileDialog.h"
#include "files/Files.h"
#include "files/OpenArtFile.h"
#include "document/FontNames.h"

namespace tintbox {

namespace {

constexpr uint8_t NoticeFore = 14;  // Yellow on the status line's blue

// A notice over the status line until a key is pressed.
void ShowStatusNotice(const std::string& notice) {
  SetCursorShape(CursorHidden);
  SetForeground(NoticeFore);
  SetBackground(EditorState.statusBackColor);
  GotoXY(1, StatusRow);
  ClearToEndOfLine();
  GotoXY(2, StatusRow);
  WriteString(notice.substr(0, 62));
  WriteString("  Press a key.");
  if (ReadKey() == 0) ReadKey();  // the whole of an extended key
  RefreshStatus('O');
}

}  // namespace

void InstallOpenedPage(std::string_view name, PageGrid page) {
  const std::string nameBefore = EditorState.fileName;
  ReplacePage(std::move(page), &nameBefore);  // one step: the page and the name it replaces
  SetBrightBackgrounds(Page.brightBackgrounds);
  ResetEditorState();
  EditorState.fileName = std::string(name.substr(0, 12));
}

void ShowOpenNotices(const std::vector<std::string>& notices) {
  for (const std::string& notice : notices) ShowStatusNotice(notice);
  // The page keeps a file's palette and font to write them back; one notice
  // for what this screen does not show of them (a terminal draws its own
  // font; the window draws the page's, the VGA's where it has none of it).
  UsePageLook();
  const PageLook* look = Console.screen.pageLook.get();
  const bool fontShown = look != nullptr && Console.device != nullptr && Console.device->ShowsPageFont(*look);
  const bool font = !Page.font.glyphs.empty() && !fontShown;
  const bool palette = Page.palette != VgaPalette && Console.device != nullptr && !Console.device->ShowsOwnColors();
  if (font && palette) ShowStatusNotice("The file's own font and palette cannot be shown.");
  else if (palette) ShowStatusNotice("The file's own palette cannot be shown.");
  else if (font) ShowStatusNotice("The file's own font cannot be shown.");
  if (Page.font.glyphs.empty() && Page.sauce && !IsVgaFontName(SauceText(Page.sauce->fontName)) && !fontShown)
    ShowStatusNotice("The font \"" + SauceText(Page.sauce->fontName) + "\" cannot be shown.");
}

void ShowOpenedPage(std::string_view name, PageGrid page, const std::vector<std::string>& notices) {
  InstallOpenedPage(name, std::move(page));
  // The cells first: the status line's refresh puts the cursor back in its
  // cell, where drawing the last row leaves it below.
  RepaintCells(1, 1, ViewColumns, ViewRows, 'N');
  RefreshStatus('O');
  ShowOpenNotices(notices);
}

void OpenScreenCommand() {
  PopUp save;
  SaveScreen(save);
  FileDialogBox("Opening a file:", "In the blank below, type in the name of the file and",
                "include the path if you wish to call a file that is",
                "in another directory.  Type DONE! to quit loading.");
  // The file is read and taken apart before the page changes, so that a
  // file that cannot be read or is not of its format leaves the page alone.
  std::string name;
  OpenedArt opened;
  for (;;) {
    name = AskFoundName(NameField::AnyName);
    if (name == CancelWord) break;
    MakeRoomForReplacedPage();
    if (OpenArtFile(DialogHostPath(name), opened)) break;
    if (opened.fault != FileFault::None) {
      ShowFileFault(opened.fault);
    } else {
      ShowDialogNotice("Not opened: " + opened.reason + ".  Press a key.");
    }
  }
  RestoreScreen(save);
  if (name == CancelWord) return;
  ShowOpenedPage(name, std::move(opened.page), opened.notices);
}

}  // namespace tintbox
