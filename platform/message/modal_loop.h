// Device-internal: the nested message loop that modal boxes and dialogs run. It keeps the
// owner's window tree from getting input while the modal window is open (the owner still paints
// and gets posted and sent messages) and ends cleanly when the program quits underneath it.
#pragma once

#include "platform/winuser.h"

// Offered each message before it is translated and dispatched; true when it was handled.
typedef bool (*ModalLoopFilter)(MSG* msg, void* context);

// Runs messages until *done becomes true or the quit message arrives; the quit message is
// posted again so that the loops outside end too. The owner's top-level window is disabled
// meanwhile and enabled again afterwards (unless it was disabled before). owner may be NULL.
// Returns false when the loop ended by the quit message.
bool ModalLoopRun(HWND owner, const bool* done, ModalLoopFilter filter, void* context);
