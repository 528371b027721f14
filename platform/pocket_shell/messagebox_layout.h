// Device-internal: how a message box is laid out (its window, icon, text lines and buttons), as
// pure arithmetic over a DC's font so that tests can find its buttons.
#pragma once

#include <string>
#include <vector>

#include "platform/winuser.h"

struct MessageBoxButton {
  int id;
  const char16_t* label;
  RECT rect;  // client coordinates
};

struct MessageBoxLayout {
  RECT window{};                           // screen
  RECT icon{};                             // client; empty without an icon
  std::vector<RECT> lines;                 // client: one rectangle per paragraph of the text
  std::vector<std::u16string> paragraphs;  // the text split at its line feeds
  std::vector<MessageBoxButton> buttons;
};

// The buttons of a box type, left to right (MB_OK when the type is not one of the six).
std::vector<MessageBoxButton> MessageBoxButtonsOf(UINT type);
MessageBoxLayout MessageBoxLay(const std::u16string& text, UINT type);
// What Escape and the window's close give: No where the type asks for it with
// kMessageBoxEscapeAnswersNo and the box has one, else Cancel where the box has one, OK on an OK
// box, else 0 (nothing).
int MessageBoxEscapeAnswer(UINT type);
