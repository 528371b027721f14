// A window's vertical scroll bar over the rows of a view (the article view or the outline).
#pragma once

#include "platform/win32.h"

// The range runs from 0 to the view's LastTopLine and the thumb stands at its TopLine.
template <typename View>
void ShowViewRows(HWND window, const View* view) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_POS;
  info.nMin = 0;
  info.nMax = view->LastTopLine;
  info.nPage = 0;
  info.nPos = view->TopLine;
  SetScrollInfo(window, SB_VERT, &info, TRUE);
}
