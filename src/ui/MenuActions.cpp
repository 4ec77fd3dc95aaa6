// SPDX-License-Identifier: GPL-2.0-or-later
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
#include "pen/Pen.h"
#include "ui/Ui.h"

namespace tintbox {

void RunMenuAction(MenuCode code) {
  switch (code) {
    case MenuLoad: LoadScreenCommand(); break;
    case MenuSave: SaveScreenCommand(); break;
    case MenuView: ViewScreenCommand(); break;
    case MenuExit: ExitToDos(); break;
    case MenuCharacterSet: SelectCharSetDialog(); break;
    case MenuTabSetup: TabSetupDialog(); break;
    case MenuBlockFunctions: MarkBlock(); break;
    case MenuShadowFont: BlockLetterLoop(ShadowFont); break;
    case MenuLittleFont: BlockLetterLoop(LittleFont); break;
    case MenuMediumFont: BlockLetterLoop(MediumFont); break;
    case MenuClearPage: ConfirmClearPage(); break;
    case MenuInsertLine: InsertLine(); break;
    case MenuDeleteLine: DeleteLine(); break;
    case MenuInsertColumn: InsertColumn(); break;
    case MenuDeleteColumn: DeleteColumn(); break;
    case MenuChangeColor: SelectColorsDialog(); break;
    case MenuDrawMode:
      // From inside the draw-mode loop this turns draw mode off, and that
      // loop ends after the key; from the main loop it starts drawing.
      ToggleDrawMode();
      if (EditorState.drawMode) DrawLoop();
      break;
    case MenuInsertMode: ToggleInsertMode(); break;
    case MenuHelp: QuickReferenceSheet(); break;
    case MenuAbout: AboutBox(); break;
    default: break;
  }
}

}  // namespace tintbox
