// What each menu item runs: the same commands as their own keys.
#include "blocks/Blocks.h"
#include "console/KeyCodes.h"
#include "draw/Draw.h"
#include "editor/ClearAndExit.h"
#include "editor/EditorState.h"
#include "editor/KeyTable.h"
#include "editor/LinesColumns.h"
#include "editor/MainLoop.h"
#include "editor/Tabs.h"
#include "files/Files.h"
#include "fonts/Fonts.h"
#include "palette/Palette.h"
#include "ui/Ui.h"

namespace tintbox {

void RunMenuAction(MenuCode code) {
  switch (code) {
    case 1: LoadScreenCommand(); break;
    case 2: SaveScreenCommand(); break;
    case 3: ViewScreenCommand(); break;
    case 4: ExitToDos(); break;
    case 5: SelectCharSetDialog(); break;
    case 6: TabSetupDialog(); break;
    case 7: MarkBlock(); break;
    case 102: BlockLetterLoop(ShadowFont); break;
    case 103: BlockLetterLoop(LittleFont); break;
    case 104: BlockLetterLoop(MediumFont); break;
    case 8: ConfirmClearPage(); break;
    case 9: InsertLine(); break;
    case 10: DeleteLine(); break;
    case 11: InsertColumn(); break;
    case 12: DeleteColumn(); break;
    case 13: SelectColorsDialog(); break;
    case 14:
      // From inside the draw-mode loop this turns draw mode off, and that
      // loop ends after the key; from the main loop it starts drawing.
      ToggleDrawMode();
      if (EditorState.drawMode) DrawLoop();
      break;
    case 15: ToggleInsertMode(); break;
    case 16: QuickReferenceSheet(); break;
    case 17: AboutBox(); break;
    default: break;
  }
}

void BindUiKeys() {
  BindKey(27, [](uint8_t) { MenuBar(); });
  BindExtendedKey(scan::AltLetter('Q'), [](uint8_t) { AboutBox(); });
  BindExtendedKey(scan::AltLetter('H'), [](uint8_t) { QuickReferenceSheet(); });
}

}  // namespace tintbox
