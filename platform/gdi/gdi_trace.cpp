// The drawing-call trace of a DC, for tests: kept on the DC while switched on.
#include "platform/gdi/gdi_internal.h"

void GdiTraceStart(HDC handle) {
  GdiDC* dc = GdiGetDC(handle);
  if (dc) dc->trace = std::make_unique<std::vector<GdiTraceRecord>>();
}

void GdiTraceStop(HDC handle) {
  GdiDC* dc = GdiGetDC(handle);
  if (dc) dc->trace.reset();
}

const std::vector<GdiTraceRecord>& GdiTrace(HDC handle) {
  static const std::vector<GdiTraceRecord> kNone;
  GdiDC* dc = GdiGetDC(handle);
  return dc && dc->trace ? *dc->trace : kNone;
}

void GdiTraceClear(HDC handle) {
  GdiDC* dc = GdiGetDC(handle);
  if (dc && dc->trace) dc->trace->clear();
}

void GdiTraceAdd(GdiDC* dc, const GdiTraceRecord& record) {
  if (dc->trace) dc->trace->push_back(record);
}
