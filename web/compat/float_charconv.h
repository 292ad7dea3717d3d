// Floating-point std::from_chars and std::to_chars for the browser build,
// whose standard library has them for integers only. Read and written as the
// full library does: no leading blanks or '+', no hex in the general format,
// and the shortest text that reads back to the same value.
#pragma once
#ifdef __cplusplus
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {
namespace rm_float_charconv {

// Finds where the longest valid number starting at first ends, and returns first itself if there
// is none. It never reads at or past last, so the input needs no terminator.
inline const char* NumberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    // Matches a lower-case word in either case, as setting bit 0x20 turns 'I' into 'i'. p moves
    // only on a full match, so a failed try leaves it in place for the next.
    auto word = [&](const char* w) {
        const size_t n = std::strlen(w);
        if (static_cast<size_t>(last - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        p += n;
        return true;
    };
    // The longer word must be tried first, or "infinity" would end after "inf".
    if (word("infinity") || word("inf")) return p;
    if (word("nan")) {
        // The bracketed part belongs to the number only if it is closed: "nan(ab)" is taken whole,
        // "nan(ab" ends after "nan".
        const char* q = p;
        if (q < last && *q == '(') {
            ++q;
            while (q < last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q < last && *q == ')') p = q + 1;
        }
        return p;
    }
    const char* digits = p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    bool any = p > digits;
    if (p < last && *p == '.') {
        const char* frac = ++p;
        while (p < last && *p >= '0' && *p <= '9') ++p;
        any = any || p > frac;
        // A point needs a digit on at least one side: "5." and ".5" pass, "." and "-." do not.
        if (!any) return first;
    }
    if (!any) return first;
    if (p < last && (*p == 'e' || *p == 'E')) {
        // Looks ahead with q so that an exponent without digits is left unread: "2e+" ends after
        // "2".
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        const char* exp = q;
        while (q < last && *q >= '0' && *q <= '9') ++q;
        if (q > exp) p = q;
    }
    return p;
}

template <class T>
from_chars_result Parse(const char* first, const char* last, T& value) {
    const char* end = NumberEnd(first, last);
    if (end == first) return {first, errc::invalid_argument};
    // strtof and strtod need a terminated string, and the copy also keeps them from reading
    // further than NumberEnd allowed. For "0x10" they see just "0".
    const std::string text(first, end);
    // The C functions set errno on a range error but don't clear it on success, so an old ERANGE
    // would be mistaken for a new one.
    errno = 0;
    char* stop = nullptr;
    const T v = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &stop))
                                           : static_cast<T>(std::strtod(text.c_str(), &stop));
    // value is left unchanged, as it is for invalid input, but the pointer still moves past the
    // number.
    if (errno == ERANGE) return {end, errc::result_out_of_range};
    value = v;
    return {first + (stop - text.c_str()), errc()};
}

template <class T>
to_chars_result Write(char* first, char* last, T value) {
    char buf[64];
    int n = 0;
    // Adds digits until the text reads back as the same value: 0.25 first gives "0.2", which
    // differs, then "0.25", which stops the loop. 17 digits are enough for any finite double.
    for (int precision = 1; precision <= 17; ++precision) {
        n = std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (sizeof(T) == sizeof(float) ? std::strtof(buf, nullptr) == static_cast<float>(value)
                                       : std::strtod(buf, nullptr) == static_cast<double>(value))
            break;
        // NaN never equals itself, so the test above can't end the loop for it.
        if (value != value) break;
    }
    // The length is checked before copying, so a buffer that is too small stays untouched. The
    // result has no terminating zero; the returned pointer marks its end.
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, errc()};
}

}  // namespace rm_float_charconv

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return rm_float_charconv::Parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return rm_float_charconv::Parse(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return rm_float_charconv::Write(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return rm_float_charconv::Write(first, last, value);
}

}  // namespace std
#endif
