#include <string>
#include <utility>

#include "console/Console.h"
#include "editor/EditorState.h"
#include "editor/PageView.h"
#include "editor/StatusLine.h"
#include "files/Files.h"

namespace tintbox {

void InstallPage(std::string_view name, PageGrid&& page) {
  const std::string nameBefore = EditorState.fileName;
  ReplacePage(std::move(page), &nameBefore);  // a tall page is not copied
  SetBrightBackgrounds(Page.brightBackgrounds);
  ResetEditorState();
  EditorState.fileName = std::string(name.substr(0, 12));
  RefreshStatus('3');
  // The reset made the current colours Lightgray on Black: the sample shows them.
  RefreshStatus('2');
  RepaintCells(1, 1, 80, 24, 'N');
}

}  // namespace tintbox
