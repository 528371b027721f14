// Paragraph streams built by hand for the tests of the pure scans and walks: the records back to
// back, the zero style byte, and the two zero bytes the content store adds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StreamRecord {
  uint8_t style;
  uint8_t param;
  std::string text;
};

inline std::vector<uint8_t> StreamBytes(const std::vector<StreamRecord>& records) {
  std::vector<uint8_t> s;
  for (const StreamRecord& r : records) {
    s.push_back(r.style);
    s.push_back(r.param);
    s.insert(s.end(), r.text.begin(), r.text.end());
    s.push_back(0);
  }
  s.insert(s.end(), {0, 0, 0});
  return s;
}
