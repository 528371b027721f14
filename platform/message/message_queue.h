// Device-internal: the one thread's message queue: posted messages (safe to add from any
// thread), the quit flag, and input from the backend waiting to be turned into messages.
#pragma once

#include <deque>

#include "platform/backend/backend.h"
#include "platform/winuser.h"

void MessageQueueReset();
// Input from the backend, turned into messages when the loop takes it (key input then goes to
// the window that has the focus at that moment).
void MessageQueueAddInput(const BackendEvent& event);
bool MessageQueueHasInput();
// Waits until a message is posted or timeout_ms passes (negative: no limit).
void MessageQueueWaitForPost(int timeout_ms);
// True while the GUI thread waits for work with none queued: the program is doing nothing
// (safe to ask from any thread).
bool MessageQueueIdle();
// The input translation: one backend event becomes zero or more messages.
void InputToMessages(const BackendEvent& event, std::deque<MSG>* out);
void InputReset();
