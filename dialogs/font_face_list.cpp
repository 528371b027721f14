// The face list of the font dialog: one node per enumerated family, taken from zero-filled
// blocks of nodes so that a machine with many families costs a few allocations, not one each.
#include <cstring>

#include "dialogs/font_dialog.h"
#include "shell/common/allocate.h"

namespace {

constexpr SIZE_T kBlockBytes = kFaceBlockNodes * sizeof(FaceNode);

}  // namespace

int CALLBACK AddFaceName(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM) {
  if (g_font_dialog.NodesLeft == 0) {
    // Not AllocateOrQuit: a dialog short of faces still works, so running out ends the
    // enumeration and nothing more.
    auto* block = static_cast<FaceNode*>(HeapAlloc(GetProcessHeap(), 0, kBlockBytes));
    if (block == nullptr) return 0;
    std::memset(block, 0, kBlockBytes);
    block->BlockStart = TRUE;
    g_font_dialog.NextFree = block;
    g_font_dialog.NodesLeft = kFaceBlockNodes;
  }
  FaceNode* node = g_font_dialog.NextFree++;
  g_font_dialog.NodesLeft--;
  if (font != nullptr) lstrcpynW(node->FaceName, font->lfFaceName, kFontNameUnits);
  if (g_font_dialog.LastLink == nullptr) g_font_dialog.LastLink = &g_font_dialog.FirstFace;
  *g_font_dialog.LastLink = node;
  g_font_dialog.LastLink = &node->Next;
  return 1;
}

void ResetFaceList() {
  g_font_dialog.FirstFace = nullptr;
  g_font_dialog.LastLink = &g_font_dialog.FirstFace;
  g_font_dialog.NextFree = nullptr;
  g_font_dialog.NodesLeft = 0;
}

void FreeFaceList() {
  FaceNode* block = g_font_dialog.FirstFace;
  while (block != nullptr) {
    FaceNode* next = block->Next;
    while (next != nullptr && !next->BlockStart) next = next->Next;
    FreeBlock(block);
    block = next;
  }
  ResetFaceList();
}
