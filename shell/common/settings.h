// The reader's settings: read once at start into AppState, written back once at the end.
// Values that are empty or 0 at the end are not written, so what was stored earlier stays.
#pragma once

// Writes "Program Path", then reads the font, search text, position, option bits, current
// article, the outline bitmaps and the bookmark list.
void LoadSettings();
// Releases the outline bitmaps and the view, writes the settings and bookmarks back and posts
// the quit message (exit code 0). Only values that LoadSettings read completely are written, so
// running out of memory while the settings are still being read damages none of them; a second
// call after the first does nothing.
void SaveAndQuit();
// Whether SaveAndQuit has run since the last ClearSettingsState.
bool SettingsSaved();
// Forgets what was loaded and saved (start of a run).
void ClearSettingsState();
