// MessageBoxW as the device answers it for now: at once, with a scripted answer when one is
// queued and otherwise the box's default button, leaving its record and its standard-error line.
// A module that draws real modal boxes replaces this file and keeps the record.
#include "platform/window/messagebox_record.h"

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  int result = 0;
  if (!MessageBoxTakeAnswer(&result)) result = MessageBoxDefaultAnswer(type);
  MessageBoxRecordAdd(owner, text, caption, type, result);
  return result;
}
