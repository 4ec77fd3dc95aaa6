// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/ColorPairTable.h"
#include "console/KeyCodes.h"
#include "editor/EditorState.h"
#include "editor/StatusLine.h"
#include "pen/Pen.h"

namespace tintbox {

void SetColorPair(uint8_t index) {
  if (index >= ColorPairCount) return;
  EditorState.foreColor = ColorPairs[index].fore;
  EditorState.backColor = ColorPairs[index].back;
}

void StepColorPair(uint8_t scan) {
  uint8_t& index = EditorState.colorPairIndex;
  if (scan == scan::CtrlLeft) {
    index = index == 0 ? ColorPairCount - 1 : index - 1;
  } else {
    index = index >= ColorPairCount - 1 ? 0 : index + 1;
  }
  SetColorPair(index);
  RefreshStatus('2');
}

}  // namespace tintbox
