// Device-internal: the polite stop. SIGTERM, SIGINT and SIGHUP reach the program as WM_HIBERNATE
// sent to its main window on the GUI thread, so a program stopped by its desktop session, by
// Ctrl+C or by a closed terminal saves its settings as on Exit. A second signal ends the process
// once that save is done (within a few seconds); a third ends it at once.
#pragma once

// Installs the signal handlers for the running device (main() calls it after DeviceStart).
// Safe to call again after a new device start.
void PoliteStopStart();
// The exit status of a forced end: 128 + the signal's number.
int PoliteStopExitCode(int signal_number);
