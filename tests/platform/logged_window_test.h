// The fixture of the window tests: a fresh device, and the "Logged" windows' message log empty
// with no hook.
#pragma once

#include <gtest/gtest.h>

#include "tests/platform/device_test_support.h"

class LoggedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Log().Clear(), Log().hook = nullptr; }
  ScopedDevice device;
};
