// The face list of the font dialog: one node per enumerated family, taken from zero-filled
// blocks of nodes so that a machine with many families costs a few allocations, not one each.
#include <cstring>

#include "dialogs/font_dialog.h"
#include "shell/common/allocate.h"

namespace {

constexpr SIZE_T kBlockBytes = FaceBlockNodes * sizeof(FaceNode);

}  // namespace

int CALLBACK AddFaceName(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM) {
  if (FontDialog.NodesLeft == 0) {
    // Not AllocateOrQuit: a dialog short of faces still works, so running out ends the
    // enumeration and nothing more.
    auto* block = static_cast<FaceNode*>(HeapAlloc(GetProcessHeap(), 0, kBlockBytes));
    if (block == nullptr) return 0;
    std::memset(block, 0, kBlockBytes);
    block->BlockStart = TRUE;
    FontDialog.NextFree = block;
    FontDialog.NodesLeft = FaceBlockNodes;
  }
  FaceNode* node = FontDialog.NextFree++;
  FontDialog.NodesLeft--;
  if (font != nullptr) lstrcpynW(node->FaceName, font->lfFaceName, FontNameUnits);
  if (FontDialog.LastLink == nullptr) FontDialog.LastLink = &FontDialog.FirstFace;
  *FontDialog.LastLink = node;
  FontDialog.LastLink = &node->Next;
  return 1;
}

void ResetFaceList() {
  FontDialog.FirstFace = nullptr;
  FontDialog.LastLink = &FontDialog.FirstFace;
  FontDialog.NextFree = nullptr;
  FontDialog.NodesLeft = 0;
}

void FreeFaceList() {
  FaceNode* block = FontDialog.FirstFace;
  while (block != nullptr) {
    FaceNode* next = block->Next;
    while (next != nullptr && !next->BlockStart) next = next->Next;
    FreeBlock(block);
    block = next;
  }
  ResetFaceList();
}
