#pragma once
// Whether a line of a script is text at all: UTF-8 with no control bytes but
// tabs and a closing carriage return. Random bytes are reported as not text
// rather than as a puzzling syntax error.
#include <string>
#include <string_view>

namespace rm {

// Empty when the line is text, else what is wrong with it and where
// ("a control byte 0x1b at column 9").
std::string NotText(std::string_view line);

}  // namespace rm
