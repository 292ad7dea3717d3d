#pragma once
// Numbers from files, scripts and the command line, range-checked: a value its
// target cannot hold is refused with the value and the allowed range, never
// wrapped, truncated or turned into infinity. A subnormal float is a float.
#include <cstdint>
#include <string>
#include <string_view>

namespace rm {

// "from LO to HI", for messages.
std::string RangeText(std::int64_t lo, std::int64_t hi);

// A whole double within [lo, hi] (so 3.0 reads as 3, 3.5 and 1e300 do not).
bool DoubleToInt64(double d, std::int64_t lo, std::int64_t hi, std::int64_t& out);
// Finite after narrowing: 1e39 has no float, 1e-40 is a subnormal one.
bool DoubleToFloat(double d, float& out);

// Whole text as a decimal integer within [lo, hi]. On failure, why says what
// was expected and what was given.
bool ParseInteger(std::string_view text, std::int64_t lo, std::int64_t hi, std::int64_t& out, std::string& why);
// Whole text as a finite float.
bool ParseFloat(std::string_view text, float& out, std::string& why);

}  // namespace rm
