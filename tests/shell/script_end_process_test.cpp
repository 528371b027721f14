// The reader as a process at the end of a headless script: a script whose last action quits
// ends quietly (the releases left of a key that quit are no part of the script that was not run);
// one with actions after the quit says that the rest was not run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/shell/reader_process.h"

namespace {

constexpr char kNotRun[] = "the program ended before its script did";

struct ScriptRun {
  int code = -1;
  std::string err;
};

ScriptRun RunScript(const std::string& folder, const std::string& script) {
  const std::string script_path = folder + "/run.script";
  const std::string err_path = folder + "/stderr";
  const std::string registry = folder + "/user.reg";
  std::ofstream(script_path) << script;
  pid_t child = fork();
  if (child == 0) {
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    execl(ORV_READER, ORV_READER, "--headless", "--registry", registry.c_str(), "--script",
          script_path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ScriptRun run;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    run.code = WEXITSTATUS(status);
  }
  run.err = FileContents(err_path);
  return run;
}

TEST(ScriptEnd, AScriptWhoseLastActionQuitsEndsWithoutSayingItWasCutShort) {
  const std::string pattern = MakeTestFolder("end");
  ASSERT_FALSE(pattern.empty());
  struct Case {
    const char* script;
    bool cut_short;
  } cases[] = {
      {"key ctrl+q\n", false},                      // Exit's shortcut: its releases are left
      {"command 40005\n", false},                   // File > Exit
      {"key Next\nkey ctrl+q\n# done\n\n", false},  // comments and blank lines after it
      {"key ctrl+q\nkey Next\n", true},             // a real action after the quit
      {"command 40005\nquit\n", true},
  };
  for (const Case& c : cases) {
    ScriptRun run = RunScript(pattern, c.script);
    EXPECT_EQ(run.code, 0) << c.script << run.err;
    EXPECT_EQ(run.err.find(kNotRun) != std::string::npos, c.cut_short) << c.script << run.err;
  }
  std::filesystem::remove_all(pattern);
}

}  // namespace
