// The device options of main(): the program itself takes no command line.
#include <charconv>
#include <cstring>

#include "platform/device.h"
#include "platform/resource_table.h"

namespace {

// The whole text has to be the number: from_chars skips no blanks and takes no plus sign, so
// "12x", " 12", "+12" and an empty text all fail, as does a value too big for an int. *out is
// written only on success, so a caller's default survives a failure.
bool ParseInt(const char* text, int lo, int hi, int* out) {
  int value = 0;
  const char* end = text + std::strlen(text);
  auto [stop, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || stop != end || value < lo || value > hi) return false;
  *out = value;
  return true;
}

// The limit for each side. At zoom 1 the largest screen, 8192x8192, is exactly
// kScreenPictureLargest, so raising this means raising that constant too.
constexpr int kScreenMaximum = 8192;
constexpr int kHeadlessMinimumWidth = 1;
constexpr int kHeadlessMinimumHeight = 27;  // the task bar and one row of a window

// The smallest screen of the backend that shows it: a headless screen may be as small as the
// task bar and one row, the desktop window's is at least kDesktopScreenMinimum square.
SIZE ScreenMinimum(bool headless) {
  return headless ? SIZE{kHeadlessMinimumWidth, kHeadlessMinimumHeight}
                  : SIZE{kDesktopScreenMinimum, kDesktopScreenMinimum};
}

// "WxH" within the limits of the backend that shows it.
bool ParseScreen(const char* text, bool headless, int* width, int* height) {
  // The text is split at the first "x" and both halves must be whole numbers: "240x320x2" fails
  // because "320x2" is not one. The width may already be stored when the height is refused.
  const char* x = std::strchr(text, 'x');
  if (!x) return false;
  std::string w(text, x);
  const SIZE least = ScreenMinimum(headless);
  return ParseInt(w.c_str(), least.cx, kScreenMaximum, width) &&
         ParseInt(x + 1, least.cy, kScreenMaximum, height);
}

// Takes its figures from ScreenMinimum, as ParseScreen does, so the message and the check agree.
std::string ScreenLimits(bool headless) {
  const SIZE least = ScreenMinimum(headless);
  return std::to_string(least.cx) + "x" + std::to_string(least.cy) + " to " +
         std::to_string(kScreenMaximum) + "x" + std::to_string(kScreenMaximum) +
         (headless ? " headless" : " in a desktop window");
}

// An argument that is itself an option cannot be an option's value: "--registry --zoom 2" has
// lost its file, and taking "--zoom" for one would hide that. ("-" alone is standard input.)
bool LooksLikeOption(const std::string& text) {
  // A minus before a digit is let through, so "--zoom -5" reaches ParseInt and gets the message
  // about the range.
  return text.size() > 1 && text[0] == '-' && !(text[1] >= '0' && text[1] <= '9');
}

// The parts are two separate integers, not a decimal fraction: "4.20" gives 4 and 20, "4.2" gives
// 4 and 2. Neither output changes unless both parts are good.
bool ParseVersion(const char* text, DWORD* major, DWORD* minor) {
  const char* dot = std::strchr(text, '.');
  if (!dot) return false;
  std::string a(text, dot);
  int ma = 0, mi = 0;
  if (!ParseInt(a.c_str(), 0, 255, &ma) || !ParseInt(dot + 1, 0, 255, &mi)) return false;
  *major = static_cast<DWORD>(ma);
  *minor = static_cast<DWORD>(mi);
  return true;
}

}  // namespace

bool DeviceParseOptions(int argc, const char* const* argv, DeviceOptions* o, std::string* error) {
  *o = DeviceOptions();
  std::string screen;  // checked once the backend is known
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool has_value = false;
    // Options with a value take it as the next argument or after "=".
    size_t eq = arg.find('=');
    // Only the first "=" splits, so "--registry=a=b" names the file "a=b".
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      has_value = true;
    }
    // Gives value its text, moving i past the argument it consumes. A value after "=" is accepted
    // as it stands, even empty or beginning with "-". has_value stays false for a value taken from
    // the next argument.
    auto take = [&](const char* what) {
      if (has_value) return true;
      if (i + 1 >= argc) {
        *error = arg + " needs " + what;
        return false;
      }
      if (LooksLikeOption(argv[i + 1])) {
        *error = arg + " needs " + what + ", not the option \"" + argv[i + 1] + "\" (write " + arg +
                 "=VALUE for a value that begins with -)";
        return false;
      }
      value = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad option elsewhere on the line still fails the call.
      o->help = true;
    } else if (arg == "--version") {
      o->version = true;
    } else if (arg == "--headless") {
      o->headless = true;
    } else if (arg == "--screen") {
      if (!take("WxH")) return false;
      screen = value;
      o->screen_given = true;
    } else if (arg == "--script") {
      if (!take("a FILE (or - for standard input)")) return false;
      // An empty path would read as "no script" in DeviceOptions, so "--script=" is refused here.
      if (value.empty()) {
        *error = "--script needs a FILE (or - for standard input)";
        return false;
      }
      o->script_path = value;
    } else if (arg == "--registry") {
      if (!take("a FILE")) return false;
      if (value.empty()) {
        *error = "--registry needs a FILE";
        return false;
      }
      o->registry_path = value;
    } else if (arg == "--os-version") {
      if (!take("X.Y")) return false;
      if (!ParseVersion(value.c_str(), &o->os_major, &o->os_minor)) {
        *error = "--os-version wants X.Y (for example 4.20), not \"" + value + "\"";
        return false;
      }
      o->os_version_given = true;
    } else if (arg == "--zoom") {
      if (!take("N")) return false;
      // The range starts at 1 because 0 in the options means that no zoom was given.
      if (!ParseInt(value.c_str(), 1, 16, &o->zoom)) {
        *error = "--zoom wants a whole number from 1 to 16, not \"" + value + "\"";
        return false;
      }
    } else {
      *error = "unknown option \"" + std::string(argv[i]) + "\"";
      return false;
    }
    if (has_value && (arg == "--help" || arg == "--version" || arg == "--headless")) {
      *error = arg + " takes no value";
      return false;
    }
  }
  // Waits for the end of the loop because --headless may follow --screen: "--screen 100x100
  // --headless" passes, while 100x100 in a desktop window is below its minimum.
  if (o->screen_given &&
      !ParseScreen(screen.c_str(), o->headless, &o->screen_width, &o->screen_height)) {
    *error = "--screen wants WxH from " + ScreenLimits(o->headless) +
             " (for example 240x320), not \"" + screen + "\"";
    return false;
  }
  // Checked last as it needs the final size, given or default. 1024x768 at zoom 8 is 50331648
  // pixels and fits; at zoom 16 it is 201326592, over the 67108864 allowed.
  if (o->zoom > 0 && !ScreenPictureFits(o->screen_width, o->screen_height, o->zoom)) {
    *error = "--zoom " + std::to_string(o->zoom) + " makes the " + std::to_string(o->screen_width) +
             "x" + std::to_string(o->screen_height) + " screen a picture of " +
             std::to_string(static_cast<long long>(o->screen_width) * o->zoom) + "x" +
             std::to_string(static_cast<long long>(o->screen_height) * o->zoom) +
             " pixels; it may have at most " + std::to_string(kScreenPictureLargest) +
             " (8192x8192)";
    return false;
  }
  if (!o->script_path.empty() && !o->headless) {
    *error = "--script needs --headless";
    return false;
  }
  return true;
}

const char* DeviceUsage() {
  // The sizes and defaults here are plain text: keep them in step with DeviceOptions and
  // kDesktopScreenMinimum.
  return "usage: orvantis [--headless [--script FILE|-]] [--screen WxH] [--zoom N]\n"
         "                [--registry FILE] [--os-version X.Y] [--help] [--version]\n"
         "  --headless         run with no window; input comes from the script\n"
         "  --script FILE      the script of input actions, one a line (- reads standard "
         "input)\n"
         "  --screen WxH       the device screen in pixels (default 240x320; a window's at least "
         "160x160)\n"
         "  --zoom N           desktop pixels per device pixel\n"
         "  --registry FILE    the registry file (default $XDG_CONFIG_HOME/orvantis/user.reg)\n"
         "  --os-version X.Y   the platform version the program is told (default 5.1)\n";
}

const char* DeviceVersion() {
  // The program states its version once, as the module's version resource 1.
  static const std::string kLine = [] {
    size_t count = 0;
    const ResourceEntry* table = ProgramResources(&count);
    for (size_t i = 0; table && i < count; i++) {
      if (table[i].kind != kResourceVersion || table[i].id != 1) continue;
      std::string text = "orvantis ";
      // The data is read as UTF-16 up to its zero unit. Each unit beyond ASCII becomes one "?", so
      // a surrogate pair gives two.
      for (const char16_t* unit = static_cast<const char16_t*>(table[i].data); *unit; ++unit)
        text += *unit < 0x80 ? static_cast<char>(*unit) : '?';
      return text + "\n";
    }
    return std::string("orvantis (the program states no version)\n");
  }();
  // The string is static, built on the first call, so the pointer stays good after the return.
  return kLine.c_str();
}
