// Device-internal: the polite stop. SIGTERM and SIGINT reach the program as WM_HIBERNATE sent to
// its main window on the GUI thread, so a program stopped by its desktop session or by Ctrl+C
// saves its settings as on Exit; a second signal ends the process at once.
#pragma once

// Installs the signal handlers for the running device (main() calls it after DeviceStart).
// Safe to call again after a new device start.
void PoliteStopStart();
// The exit status of the second signal's immediate end: 128 + the signal's number.
int PoliteStopExitCode(int signal_number);
