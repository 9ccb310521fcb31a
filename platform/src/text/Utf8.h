// UTF-8 decoding for the text engine: one code point at a time, never failing.
// A byte that does not start a valid sequence decodes as U+FFFD and is skipped alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl::text {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point at `pos` and advances `pos` past it. `pos` must be < text.size().
char32_t DecodeUtf8(std::string_view text, size_t& pos);

// The byte offset of the code point at `place`; the end for places past it.
size_t ByteOffsetOfPlace(std::string_view text, int place);

// How many code points the text holds.
int CodePointCount(std::string_view text);

// The code point in lower case, for comparing text without regard to case: by the simple case
// mapping of Unicode (É and é, Ж and ж), or of ASCII alone where the C library has no UTF-8
// tables.
char32_t FoldCase(char32_t c);
// The text's code points, each folded.
std::u32string FoldedCodePoints(std::string_view text);

}  // namespace vcl::text
