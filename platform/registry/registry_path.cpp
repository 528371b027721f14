// Where the registry file lives: the device option --registry, or the user's configuration
// folder. Kept apart from the file code so that the file code needs no running device.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/device.h"
#include "platform/registry/registry_file.h"

std::string RegistryDefaultFilePath() {
  const char* config = getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config != nullptr && config[0] == '/') {
    base = config;
  } else {
    const char* home = getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
      const passwd* pw = getpwuid(getuid());
      home = pw != nullptr ? pw->pw_dir : "/tmp";
    }
    base = std::string(home) + "/.config";
  }
  return base + "/orvantis/user.reg";
}

std::string RegistryFilePath() {
  const std::string& option = DeviceCurrentOptions().registry_path;
  return option.empty() ? RegistryDefaultFilePath() : option;
}
