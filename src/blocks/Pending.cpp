// Commands not built yet; each is removed from here when it is written.
#include "blocks/Blocks.h"

namespace tintbox {
void MarkBlock() {}
void CopyBlock(uint8_t, uint8_t, uint8_t, uint8_t) {}
void MoveBlock(uint8_t, uint8_t, uint8_t, uint8_t) {}
void EraseBlock(uint8_t, uint8_t, uint8_t, uint8_t) {}
void DeleteBlock(uint8_t, uint8_t, uint8_t, uint8_t) {}
void FillBlock(uint8_t, uint8_t, uint8_t, uint8_t) {}
void ReplaceBlock(uint8_t, uint8_t, uint8_t, uint8_t) {}
void BlockTextStyle(uint8_t, uint8_t, uint8_t, uint8_t) {}
void BindBlockKeys() {}
}  // namespace tintbox
