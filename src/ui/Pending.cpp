// Commands not built yet; each is removed from here when it is written.
#include "ui/Ui.h"

namespace tintbox {
void AboutBox() {}
void QuickReferenceSheet() {}
void TipBox() {}
void StartupSequence() {}
void MenuBar() {}
void BindUiKeys() {}
}  // namespace tintbox
