// The article format: a ParagraphStream is paragraph records back to back (style byte, parameter
// byte, 8-bit text, NUL) up to the first zero style byte. The walker and the meaning of the two
// leading bytes, as small pure functions over (pointer, length) for the view, the search, the
// title banner and the clipboard. Nothing here depends on the device layer.
#pragma once

#include <cstddef>
#include <cstdint>

// StyleByte bits.
constexpr uint8_t kStyleFontKeyMask = 0x1F;
constexpr uint8_t kStyleRuleBits = 0x07;  // all three set: a rule paragraph
constexpr uint8_t kStyleAlignMask = 0x60;
constexpr uint8_t kStyleAlignRight = 0x20;
constexpr uint8_t kStyleAlignCentre = 0x40;
constexpr uint8_t kStyleBlankRow = 0x80;
constexpr uint8_t kFontKeySmaller = 0x02;
constexpr uint8_t kFontKeyLarger = 0x04;  // takes precedence over kFontKeySmaller
constexpr uint8_t kFontKeyBold = 0x08;

// The styles of the supplied content.
constexpr uint8_t kStyleTitle = 0xCC;
constexpr uint8_t kStyleSubtitle = 0xC1;

// Parameter byte of a text paragraph.
constexpr uint8_t kParamIndentMask = 0x3F;
constexpr unsigned kParamLabelShift = 6;

enum class ParagraphAlign : uint8_t { kLeft, kRight, kCentre };

inline bool StyleIsRule(uint8_t style) {
  return (style & kStyleRuleBits) == kStyleRuleBits;
}
inline uint8_t StyleFontKey(uint8_t style) {
  return style & kStyleFontKeyMask;
}
inline bool StyleHasBlankRow(uint8_t style) {
  return (style & kStyleBlankRow) != 0;
}
inline bool FontKeyIsBlue(uint8_t key) {
  return (key & (kFontKeyLarger | kFontKeyBold)) == (kFontKeyLarger | kFontKeyBold);
}
inline ParagraphAlign StyleAlignment(uint8_t style) {
  switch (style & kStyleAlignMask) {
    case kStyleAlignRight:
      return ParagraphAlign::kRight;
    case kStyleAlignCentre:
      return ParagraphAlign::kCentre;
    default:
      return ParagraphAlign::kLeft;  // 0x00 and 0x60
  }
}
inline unsigned ParamIndent(uint8_t parameter) {
  return parameter & kParamIndentMask;
}
inline unsigned ParamLabelClass(uint8_t parameter) {
  return parameter >> kParamLabelShift;
}

// Length in pixels of a rule paragraph's line for a view `viewWidth` pixels wide: 0 for no rule,
// 1 to 160 pixels, 161 to 255 as (value - 160) * 2 percent; never longer than the view.
unsigned RuleLength(uint8_t parameter, unsigned view_width);

// One paragraph record, as offsets into its stream.
struct ParagraphRecord {
  size_t Offset;  // of the style byte
  uint8_t Style;
  uint8_t Parameter;
  size_t Text;  // offset of the first text byte (offset + 2)
  size_t TextLength;
  size_t Next;  // offset of the following record (just past the NUL)
};

// Reads the record at `offset` of a stream of `length` bytes. False at the end of the stream:
// a zero style byte, or a record that would run past `length` (no NUL inside it).
bool ParagraphAt(const uint8_t* stream, size_t length, size_t offset, ParagraphRecord* record);

// The first record of the stream, or false for a stream without records.
inline bool ParagraphFirst(const uint8_t* stream, size_t length, ParagraphRecord* record) {
  return ParagraphAt(stream, length, 0, record);
}
inline bool ParagraphNext(const uint8_t* stream, size_t length, ParagraphRecord* record) {
  return ParagraphAt(stream, length, record->Next, record);
}
