// The article as clipboard text: the command, the estimate of its size and the conversion. Each
// paragraph becomes one line ended by CR LF, with a second CR LF where the view shows a blank
// row; a rule becomes a row of hyphens as long as its parameter says; text bytes become the
// Windows-1252 characters the reader shows for them (0x95 a bullet, not the control code
// U+0095), one UTF-16 unit each. Nothing marks styles, indents or labels.
#include <cstring>

#include "clipboard/clipboard_export.h"
#include "shell/common/allocate.h"
#include "shell/common/app_state.h"

namespace {

constexpr BYTE kRuleShortest = 160;  // parameters above it count in steps of two

// The hyphens of a rule paragraph: the parameter up to 160, else (parameter - 160) x 2.
size_t RuleHyphens(BYTE parameter) {
  return parameter <= kRuleShortest ? parameter : (parameter - size_t{kRuleShortest}) * 2;
}

// One record of the stream: its two leading bytes and its text up to the NUL.
struct Record {
  BYTE Style;
  BYTE Parameter;
  const char* Text;
  size_t Length;
};

// The record at `at`, or false at the zero style byte. The stream is the view's: laid out once,
// so it ends with its zero style byte.
bool ReadRecord(const ParagraphStream*& at, Record* record) {
  if (at[0] == 0) return false;
  record->Style = at[0];
  record->Parameter = at[1];
  record->Text = reinterpret_cast<const char*>(at + 2);
  record->Length = std::strlen(record->Text);
  at += 2 + record->Length + 1;
  return true;
}

// Writes units into a buffer and remembers when one did not fit.
struct TextWriter {
  WCHAR* Next;
  WCHAR* End;
  bool Overflow = false;
  void Put(WCHAR unit) {
    if (Next < End) {
      *Next++ = unit;
    } else {
      Overflow = true;
    }
  }
};

}  // namespace

WCHAR* EstimateTextSize(const ParagraphStream* stream, size_t* bytes) {
  *bytes = 0;
  size_t breaks = 0, hyphens = 0, indents = 0;
  const ParagraphStream* at = stream;
  Record record;
  while (ReadRecord(at, &record)) {
    breaks += StyleHasBlankRow(record.Style) ? 2 : 1;
    if (StyleIsRule(record.Style)) {
      hyphens += RuleHyphens(record.Parameter);
    } else {
      indents += record.Parameter & kParamIndentMask;
    }
  }
  const size_t l = static_cast<size_t>(at - stream);  // the records, not the zero style byte
  const size_t units = l + l / 2 + 2 * breaks + hyphens + indents + 1;
  auto* buffer = static_cast<WCHAR*>(AllocateOrQuit(units * sizeof(WCHAR)));
  if (buffer) *bytes = units * sizeof(WCHAR);
  return buffer;
}

int ConvertArticleText(const ParagraphStream* stream, WCHAR* buffer, size_t bytes) {
  TextWriter out{buffer, buffer + bytes / sizeof(WCHAR)};
  const ParagraphStream* at = stream;
  Record record;
  while (ReadRecord(at, &record)) {
    if (StyleIsRule(record.Style)) {
      for (size_t n = RuleHyphens(record.Parameter); n > 0; --n) out.Put(u'-');
    } else if (record.Length > 0) {
      // The characters the reader shows: Windows-1252, one unit a byte, so the estimate holds.
      const int n = static_cast<int>(record.Length);
      if (out.End - out.Next >= n) {
        out.Next += MultiByteToWideChar(kCodePageWindows1252, 0, record.Text, n, out.Next, n);
      } else {
        out.Overflow = true;
      }
    }
    out.Put(u'\r');
    out.Put(u'\n');
    if (StyleHasBlankRow(record.Style)) {
      out.Put(u'\r');
      out.Put(u'\n');
    }
  }
  out.Put(0);
  if (!out.Overflow) return kConvertDone;
  MessageBoxW(g_app.MainWindow, u"(obuf > (start + size))", nullptr, MB_OK);
  return kConvertOverflow;
}

void CopyArticleText(ArticleView* view, BOOL append) {
  if (view == nullptr || view->Stream == nullptr) return;
  size_t bytes = 0;
  WCHAR* buffer = EstimateTextSize(view->Stream, &bytes);
  if (buffer == nullptr) return;
  if (ConvertArticleText(view->Stream, buffer, bytes) == kConvertDone)
    PutClipboardText(buffer, append);
  FreeBlock(buffer);
}
