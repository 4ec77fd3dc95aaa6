// Commands not built yet; each is removed from here when it is written.
#include "editor/LinesColumns.h"
#include "editor/Tabs.h"

namespace tintbox {
void FlashNotice(std::string_view, uint8_t, uint8_t) {}
void DeleteLine() {}
void InsertLine() {}
void DeleteColumn() {}
void InsertColumn() {}
void BindLineColumnKeys() {}
void TabRight() {}
void TabLeft() {}
void TabSetupDialog() {}
void BindTabKeys() {}
}  // namespace tintbox
