#include "platform/core/checked_number.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/printable.h"

namespace rm {

std::string RangeText(std::int64_t lo, std::int64_t hi) {
    return "from " + std::to_string(lo) + " to " + std::to_string(hi);
}

bool DoubleToInt64(double d, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    // Comparing as doubles first keeps the cast defined; every int32 bound is
    // exact in a double, and 2^63 is the first double past int64.
    if (!std::isfinite(d) || d != std::trunc(d)) return false;
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi) || d >= 9223372036854775808.0) return false;
    const auto v = static_cast<std::int64_t>(d);
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

bool DoubleToFloat(double d, float& out) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Halfway to the next power of two rounds to infinity; below it, to the largest float.
    constexpr double kRoundsToInfinity = 0x1p128 - 0x1p103;
    if (!std::isfinite(d) || std::fabs(d) >= kRoundsToInfinity) return false;
    if (std::fabs(d) > kMax) {
        out = static_cast<float>(std::copysign(kMax, d));
        return true;
    }
    out = static_cast<float>(d);
    return true;
}

bool ParseInteger(std::string_view text, std::int64_t lo, std::int64_t hi, std::int64_t& out, std::string& why) {
    const std::string range = "an integer " + RangeText(lo, hi);
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && p == end && (v < lo || v > hi))) {
        why = range + ", but " + Printable(text) + " is out of range";
        return false;
    }
    if (ec != std::errc() || p != end) {
        why = range + ", got " + Quoted(text);
        return false;
    }
    out = v;
    return true;
}

bool ParseFloat(std::string_view text, float& out, std::string& why) {
    float v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large for a float, or so small it is not even a subnormal one.
        why = "a number a float can hold, but " + Printable(text) + " is out of range";
        return false;
    }
    if (ec != std::errc() || p != end || !std::isfinite(v)) {
        why = "a number, got " + Quoted(text);
        return false;
    }
    out = v;
    return true;
}

}  // namespace rm
