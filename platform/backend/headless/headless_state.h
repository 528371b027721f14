// Device-internal: the pieces of the headless backend, one file each.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/headless/headless.h"

bool HeadlessOpenScript(const DeviceOptions& options, std::string* error);
void HeadlessCloseScript();
void HeadlessPresent(const Surface& screen, const RECT& changed);
BackendWait HeadlessWait(int timeout_ms, BackendEvent* event);
void HeadlessClipboardReset();
BackendSupport HeadlessSetClipboardText(const std::u16string& text);
BackendSupport HeadlessGetClipboardText(std::u16string* text);
BackendSupport HeadlessOpenUrl(const std::string& url);
BackendSupport HeadlessSetCaption(const std::u16string& caption);
BackendSupport HeadlessSetFullScreen(bool on, SIZE* screen);
bool HeadlessFullScreen();
// When the backend opens: full screen off, the run's zoom and whether it has a script.
void HeadlessDesktopReset(const DeviceOptions& options);
