#pragma once
// UTF-8 as the game meets it in outside text: file names, environment
// variables, web addresses and script lines may hold any bytes at all.
#include <cstddef>
#include <string>
#include <string_view>

namespace rm {

// The length of the well-formed UTF-8 sequence starting at text[i] (1 for
// ASCII), or 0 when the bytes there are not one: a stray continuation byte,
// a cut-off sequence, an overlong form, a surrogate or a code point past
// U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// The text with each byte that does not start a well-formed sequence
// replaced by U+FFFD, so that any JSON writer or text drawer can take it.
std::string ValidUtf8(std::string_view text);

}  // namespace rm
