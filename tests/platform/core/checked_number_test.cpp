// Checked numbers: out of range is refused with the value and the range,
// never wrapped; a subnormal float is a float, infinity is not.
#include "platform/core/checked_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rm {
namespace {

// The int limits are held in 64 bits, the type the parser and the converter take for their bounds.
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

TEST(CheckedNumber, IntegersFromTextStayInTheirRange) {
    struct Case {
        const char* text;
        std::int64_t lo, hi;
        bool ok;
        std::int64_t value;
        const char* why;  // part of the message when refused
    };
    // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, so its row tells refusal from
    // wrapping. The 23-digit number doesn't fit 64 bits either, yet the message must still repeat
    // it as written. Text that isn't a plain integer, such as "+3", "3.0" or nothing at all, is
    // refused with the text in quotes.
    const Case cases[] = {
        {"42", kIntMin, kIntMax, true, 42, ""},
        {"-2147483648", kIntMin, kIntMax, true, kIntMin, ""},
        {"2147483647", kIntMin, kIntMax, true, kIntMax, ""},
        {"4294967297", kIntMin, kIntMax, false, 0, "from -2147483648 to 2147483647, but 4294967297 is out of range"},
        {"-2147483649", kIntMin, kIntMax, false, 0, "-2147483649 is out of range"},
        {"99999999999999999999999", kIntMin, kIntMax, false, 0, "99999999999999999999999 is out of range"},
        {"-1", 0, 10, false, 0, "from 0 to 10, but -1"},
        {"12x", kIntMin, kIntMax, false, 0, "got \"12x\""},
        {"", kIntMin, kIntMax, false, 0, "got \"\""},
        {"+3", kIntMin, kIntMax, false, 0, "got \"+3\""},
        {"3.0", kIntMin, kIntMax, false, 0, "got \"3.0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker that no row expects as a result: if it is still there after a refusal, the
        // output wasn't touched.
        std::int64_t v = -99;
        std::string why;
        EXPECT_EQ(ParseInteger(c.text, c.lo, c.hi, v, why), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        } else {
            EXPECT_EQ(v, -99);
            // Only a part of the message is looked for, so its wording can grow around the range
            // and the value.
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
}

TEST(CheckedNumber, FloatsAreFiniteAndSubnormalsCount) {
    struct Case {
        const char* text;
        bool ok;
        const char* why;
    };
    // The largest float is about 3.4e38, so 1e39 is too big. At the other end the smallest
    // subnormal is about 1.4e-45: 1e-40 can be held, while 1e-50 would turn into zero and is
    // refused instead.
    const Case cases[] = {
        {"2.5", true, ""},         {"-1e-40", true, ""},  // subnormal
        {"3.4028235e38", true, ""}, {"1e39", false, "1e39 is out of range"},
        {"-1e39", false, "out of range"}, {"1e-50", false, "out of range"},
        {"inf", false, "got \"inf\""}, {"nan", false, "got \"nan\""},
        {"1.5s", false, "got \"1.5s\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float f = 0;
        std::string why;
        EXPECT_EQ(ParseFloat(c.text, f, why), c.ok);
        if (c.ok) EXPECT_TRUE(std::isfinite(f));
        else EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    float f = 0;
    std::string why;
    ASSERT_TRUE(ParseFloat("1e-40", f, why));
    // Shows that the small value was really kept; a zero would also have counted as finite in the
    // loop above.
    EXPECT_EQ(std::fpclassify(f), FP_SUBNORMAL);
}

TEST(CheckedNumber, DoublesNarrowOnlyWhenTheyFit) {
    float f = 0;
    EXPECT_FALSE(DoubleToFloat(1e39, f));
    EXPECT_FALSE(DoubleToFloat(-1e300, f));
    EXPECT_FALSE(DoubleToFloat(std::numeric_limits<double>::infinity(), f));
    EXPECT_FALSE(DoubleToFloat(std::nan(""), f));
    // As a double this is slightly above the largest float and only rounds down to it, so a plain
    // comparison against the float limit would refuse it.
    ASSERT_TRUE(DoubleToFloat(3.4028235e38, f));  // the largest float as written in text
    EXPECT_EQ(f, std::numeric_limits<float>::max());
    ASSERT_TRUE(DoubleToFloat(1e-40, f));
    EXPECT_EQ(std::fpclassify(f), FP_SUBNORMAL);

    std::int64_t i = 0;
    EXPECT_TRUE(DoubleToInt64(3.0, kIntMin, kIntMax, i));
    EXPECT_EQ(i, 3);
    // A fraction is refused, not cut to 3.
    EXPECT_FALSE(DoubleToInt64(3.5, kIntMin, kIntMax, i));
    EXPECT_FALSE(DoubleToInt64(1e300, kIntMin, kIntMax, i));
    // One above the largest int; its negative twin further down is the lowest int and is accepted,
    // so both limits belong to the range.
    EXPECT_FALSE(DoubleToInt64(2147483648.0, kIntMin, kIntMax, i));
    // The 64-bit limit is about 9.22e18. The range has to be checked on the double, because
    // casting a value beyond it is undefined behaviour in C++.
    EXPECT_FALSE(DoubleToInt64(9.3e18, INT64_MIN, INT64_MAX, i));
    EXPECT_TRUE(DoubleToInt64(-2147483648.0, kIntMin, kIntMax, i));
    EXPECT_EQ(i, kIntMin);
}

}  // namespace
}  // namespace rm
