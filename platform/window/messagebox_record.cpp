// The trace every message box leaves: the record tests read, the standard-error line (headless
// runs only), and the answers queued by a script for the next boxes.
#include <cstdio>
#include <utility>

#include "platform/base/utf.h"
#include "platform/device/device_state.h"
#include "platform/window/messagebox_record.h"

namespace {
std::u16string TextOf(LPCWSTR text) {
  return text ? std::u16string(text) : std::u16string();
}

// One line whatever the text holds: line feeds are written as \n, carriage returns as \r.
std::string OneLine(const std::u16string& text) {
  std::string utf8 = Utf8FromUtf16(text), out;
  for (char c : utf8) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}
}  // namespace

void MessageBoxRecordAdd(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, int result) {
  std::u16string shown_caption = caption ? TextOf(caption) : std::u16string(u"Error");
  if (DeviceWritesRecords()) {
    std::string line =
        "messagebox: " + OneLine(shown_caption) + ": " + OneLine(TextOf(text)) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
  }
  MessageBoxRecord record;
  record.owner = owner;
  record.text = TextOf(text);
  record.text_null = text == nullptr;
  record.caption = TextOf(caption);
  record.caption_null = caption == nullptr;
  record.type = type;
  record.result = result;
  DeviceRecordKeep(&Device().boxes, std::move(record));
}

bool MessageBoxTakeAnswer(int* id) {
  auto& answers = Device().answers;
  if (answers.empty()) return false;
  *id = answers.front();
  answers.pop_front();
  return true;
}

int MessageBoxDefaultAnswer(UINT type) {
  static const int kButtons[][3] = {
      {IDOK, IDOK, IDOK},      {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL},
  };
  UINT kind = type & MB_TYPEMASK;
  if (kind > 5) kind = 0;
  UINT which = (type & MB_DEFMASK) >> 8;
  if (which > 2) which = 0;
  return kButtons[kind][which];
}

const std::vector<MessageBoxRecord>& DeviceMessageBoxes() {
  return Device().boxes;
}

void DeviceClearMessageBoxes() {
  Device().boxes.clear();
}

void DeviceQueueMessageBoxAnswer(int id) {
  Device().answers.push_back(id);
  PostMessageW(nullptr, WM_NULL, 0, 0);  // wakes the loop of a box that is open now
}
