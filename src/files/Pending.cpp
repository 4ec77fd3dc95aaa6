// Commands not built yet; each is removed from here when it is written.
#include "files/Files.h"

namespace tintbox {
void SaveScreenCommand() {}
void LoadScreenCommand() {}
void ViewScreenCommand() {}
void BindFileKeys() {}
}  // namespace tintbox
