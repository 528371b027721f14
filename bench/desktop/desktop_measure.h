// What the desktop benchmarks measure of a program on a private Xvfb: when its window shows its
// first frame, how often it wakes while idle, and how long a key takes to reach the screen.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "tests/desktop/desktop_session.h"

using BenchClock = std::chrono::steady_clock;

double MsSince(BenchClock::time_point start);
// Polls without sleeping longer than half a millisecond, so the figure is not the poll's.
bool Poll(const std::function<bool()>& done, std::chrono::seconds timeout);
// The mapped top-level window whose title holds title (the reader's caption names the place
// before the program), or 0.
unsigned long FindMapped(const XvfbServer& xvfb, const std::string& title);
// Whether the window shows at least `count` pixels that pass the test (sampled every other
// pixel in each direction).
bool WindowShows(const XvfbServer& xvfb, unsigned long window, bool (*test)(unsigned long pixel),
                 int count);
bool IsPureBlue(unsigned long pixel);  // the reader's first article's title
bool IsDark(unsigned long pixel);      // text

// The times the process's threads were switched out (voluntary and not), summed; -1 when they
// cannot be read.
long long ContextSwitches(int pid);

// Milliseconds from a key (XTest) pressed and released in the window to the first part of it
// the X server redraws (XDamage), for each of `presses` presses of the keys in turn, with a pause
// between presses; the median. -1 when the extensions are missing or no redraw came.
double MedianKeyToRedrawMs(const XvfbServer& xvfb, unsigned long window,
                           const std::vector<std::string>& keys, int presses);
