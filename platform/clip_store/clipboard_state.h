// Device-internal: the clipboard's own state (who holds it open, the block it owns) is
// forgotten when the device starts or stops.
#pragma once

void ClipboardReset();
