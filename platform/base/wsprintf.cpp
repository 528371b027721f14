// wsprintfW: the platform's small formatter. %d %i %u %x %X %s %c %% with the flags "-" and "0",
// a width and a precision (digits for numbers, units for texts); "l" and "h" are accepted and
// change nothing, as every number is 32 bits. At most 1024 units are written with the NUL.
#include <cstdarg>
#include <string>

#include "platform/windlg.h"

namespace {

// Formats into a growing string first and copies to the caller's buffer only at the end, cut to
// this limit. For each conversion, wsprintfW reads the flags, width and precision into a Spec,
// fetches the argument, has Digits turn numbers into text, and passes the result to Pad for the
// width. Arguments are taken in format order, so each conversion must fetch exactly the type it
// names.
constexpr size_t kMaxUnits = 1024;

struct Spec {
  bool left = false;
  bool zero = false;
  int width = 0;
  // -1 means no precision was given, which differs from an explicit 0.
  int precision = -1;
};

void Pad(std::u16string* out, const std::u16string& body, const Spec& spec, bool numeric) {
  size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
  if (body.size() >= width) {
    *out += body;
  } else if (spec.left) {
    *out += body;
    out->append(width - body.size(), u' ');
  } else if (spec.zero && numeric && spec.precision < 0) {
    // Zeros go between the sign and the digits: -5 with width 5 becomes "-0005". A given precision
    // turns zero padding off, and left alignment wins over it.
    size_t sign = !body.empty() && body[0] == u'-' ? 1 : 0;
    *out += body.substr(0, sign);
    out->append(width - body.size(), u'0');
    *out += body.substr(sign);
  } else {
    out->append(width - body.size(), u' ');
    *out += body;
  }
}

std::u16string Digits(unsigned long long value, unsigned base, bool upper, int precision) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::u16string s;
  // Runs at least once, so that 0 still yields a digit.
  do {
    s.insert(s.begin(), static_cast<char16_t>(digits[value % base]));
    value /= base;
  } while (value);
  // An explicit precision of 0 prints the value 0 as no digits at all.
  if (precision == 0 && s == u"0") s.clear();
  while (precision > 0 && s.size() < static_cast<size_t>(precision)) s.insert(s.begin(), u'0');
  return s;
}

int Number(const WCHAR** p) {
  int n = 0;
  while (**p >= u'0' && **p <= u'9') {
    n = n * 10 + (**p - u'0');
    // Clamping at every digit keeps n * 10 from overflowing, however long the digit run is.
    if (n > static_cast<int>(kMaxUnits)) n = static_cast<int>(kMaxUnits);
    ++*p;
  }
  return n;
}

}  // namespace

int wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
  if (!buffer) return 0;
  if (!format) {
    buffer[0] = 0;
    return 0;
  }
  va_list args;
  va_start(args, format);
  std::u16string out;
  for (const WCHAR* p = format; *p && out.size() < kMaxUnits; ++p) {
    if (*p != u'%') {
      out += *p;
      continue;
    }
    const WCHAR* start = p++;
    Spec spec;
    for (;; ++p) {
      if (*p == u'-') {
        spec.left = true;
      } else if (*p == u'0') {
        spec.zero = true;
      } else {
        break;
      }
    }
    spec.width = Number(&p);
    if (*p == u'.') {
      ++p;
      spec.precision = Number(&p);
    }
    while (*p == u'l' || *p == u'h') ++p;
    switch (*p) {
      case u'd':
      case u'i': {
        int value = va_arg(args, int);
        // Widening to 64 bits before negating gives the lowest int a magnitude: -2147483648
        // becomes 2147483648, which an int cannot hold.
        unsigned long long magnitude =
            value < 0 ? 0ull - static_cast<unsigned long long>(static_cast<long long>(value))
                      : static_cast<unsigned long long>(value);
        std::u16string body = Digits(magnitude, 10, false, spec.precision);
        if (value < 0) body.insert(body.begin(), u'-');
        Pad(&out, body, spec, true);
        break;
      }
      case u'u':
      case u'x':
      case u'X': {
        unsigned value = va_arg(args, unsigned);
        unsigned base = *p == u'u' ? 10 : 16;
        Pad(&out, Digits(value, base, *p == u'X', spec.precision), spec, true);
        break;
      }
      case u'c':
        // A character passed through "..." is promoted to int, so it must be fetched as one.
        Pad(&out, std::u16string(1, static_cast<char16_t>(va_arg(args, int))), spec, false);
        break;
      case u's': {
        const WCHAR* text = va_arg(args, const WCHAR*);
        if (!text) text = u"(null)";
        std::u16string body(text);
        if (spec.precision >= 0 && body.size() > static_cast<size_t>(spec.precision)) {
          body.resize(static_cast<size_t>(spec.precision));
        }
        Pad(&out, body, spec, false);
        break;
      }
      case u'%':
        out += u'%';
        break;
      default:
        // Not a conversion: the text stands as it was written.
        out.append(start, static_cast<size_t>(p - start) + (*p ? 1 : 0));
        // The format ended inside a conversion. Stepping back lets the loop's ++p land on the
        // terminator again instead of beyond it.
        if (!*p) --p;
        break;
    }
  }
  va_end(args);
  // The loop checks the length only between items, so one wide conversion can overshoot; this
  // leaves room for the terminator.
  if (out.size() > kMaxUnits - 1) out.resize(kMaxUnits - 1);
  out.copy(buffer, out.size());
  buffer[out.size()] = 0;
  return static_cast<int>(out.size());
}
