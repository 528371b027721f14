// The reader as a child process, for the tests that start it: a folder of its own and its
// script fed through a pipe.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "tests/shell/file_contents.h"
#include "tests/test_folder.h"

// Starts the reader headless with the settings file registry on a script fed through a pipe,
// which stays open (*input): the reader waits for more once the lines are done. Its standard
// error goes to err_path (empty: nowhere); runtime, when given, is its $XDG_RUNTIME_DIR.
// -1 when it could not be started.
inline pid_t StartReaderOnPipe(const std::string& registry, const std::string& script,
                               const std::string& err_path, const std::string& runtime,
                               int* input) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    dup2(fds[0], 0);
    close(fds[0]);
    close(fds[1]);
    int err = err_path.empty() ? open("/dev/null", O_WRONLY)
                               : open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    if (!runtime.empty()) setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    execl(ORV_READER, ORV_READER, "--headless", "--registry", registry.c_str(), "--script", "-",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[0]);
  *input = fds[1];
  if (write(fds[1], script.data(), script.size()) != static_cast<ssize_t>(script.size())) {
    return -1;
  }
  return child;
}
