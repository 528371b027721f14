// A folder of its own for a test, under /tmp (short enough for the sockets made in it), and its
// removal: shared by the device-layer tests and the tests that start the reader as a process.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

// A fresh empty folder /tmp/orv-<stem>-XXXXXX; "" when none could be made.
inline std::string MakeTestFolder(const std::string& stem) {
  std::string pattern = "/tmp/orv-" + stem + "-XXXXXX";
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Removes the folder with all in it (nothing for "").
inline void RemoveTestFolder(const std::string& folder) {
  if (!folder.empty()) std::filesystem::remove_all(folder);
}
