/*
 * Checks which characters the font draws with their own glyph, which fall back to a shared
 * replacement mark, and how broken UTF-8 is read. The font is loaded once into a static pointer
 * that the FontTest cases share, and each of them skips when that pointer is null. The Utf8 case
 * is a plain TEST that uses no font, so it runs even where no font is installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/font.h"

namespace rm {
namespace {

class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string file = FindFontFile(false);
        if (file.empty()) return;
        std::string error;
        font_ = new Font;
        if (!font_->Load(file, error)) {
            // A font that fails to load is dropped again, so a null font_ covers both no file and
            // a bad file, and SetUp has one thing to test.
            delete font_;
            font_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    void SetUp() override {
        if (!font_) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
    // A character no page holds shows as the replacement mark.
    static bool ShowsAsItself(char32_t c) { return font_->has(c) && &font_->glyph(c) != &font_->glyph(0x1F600); }
    static Font* font_;
};
Font* FontTest::font_ = nullptr;

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    // The loop has no step of its own: NextCodePoint takes i by reference and moves it past the
    // bytes it read.
    for (std::size_t i = 0; i < s.size();) out.push_back(NextCodePoint(s, i));
    return out;
}

TEST_F(FontTest, EuropeanLettersAndTypographyHaveTheirOwnGlyphs) {
    const std::string text = "Café naïve Über Straße Øre façade — “quoted” ‘single’ „low“ 3×4 20°C … • € ™ "
                             "Łódź Čeština Ğ ő ű Œuvre ŧ ſ – ‹› ★☆";
    for (char32_t c : Decode(text)) EXPECT_TRUE(ShowsAsItself(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    // Every code point of the three blocks the font covers.
    for (char32_t c = 0x20; c < 0x180; ++c) {
        if (c >= 0x7F && c < 0xA0) continue;   // control characters have no picture
        EXPECT_TRUE(ShowsAsItself(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_GT(font_->glyph(U'—').advance, font_->glyph(U'-').advance) << "an em dash is wider than a hyphen";
    EXPECT_NE(font_->glyph(U'Ł').page, font_->glyph(U'L').page) << "extended letters live on the second page";
}

TEST_F(FontTest, AnythingElseShowsOneReplacementMark) {
    const Glyph& mark = font_->glyph(Font::kReplacement);
    for (char32_t c : {char32_t{0x1F600}, char32_t{0x4E2D}, char32_t{0x0416}, char32_t{0x7F}, char32_t{0x9}, char32_t{0x10FFFF}}) {
        EXPECT_FALSE(font_->has(c));
        // Addresses are compared, not contents: all of these must return the very same Glyph
        // object.
        EXPECT_EQ(&font_->glyph(c), &font_->glyph(0x1F600)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_GT(mark.width, 0) << "the mark is visible, not a gap";
    EXPECT_NE(mark.u0, font_->glyph(U'?').u0) << "and is not a question mark";
}

TEST(Utf8, MalformedBytesReadAsOneMarkEachAndTheRestStillReads) {
    constexpr char32_t R = Font::kReplacement;
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<char32_t> expected;
    };
    // A sequence that starts well and is cut short gives one mark for all its bytes (E2 80), while
    // bytes that can't begin a valid sequence give one each (E0 80 AF gives three).
    const Case cases[] = {
        {"two-byte letter", "\xC3\xA9", {0xE9}},
        {"three-byte dash", "\xE2\x80\x94", {0x2014}},
        {"four-byte face", "\xF0\x9F\x98\x80", {0x1F600}},
        {"stray continuation", "a\x80z", {U'a', R, U'z'}},
        {"cut off at the end", "a\xE2\x80", {U'a', R}},
        {"cut off mid-text", "\xE2\x80z", {R, U'z'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"never valid", "\xFF\xFE", {R, R}},
        {"lead then ASCII", "\xC3(", {R, U'('}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.expected) << c.what;
}

TEST_F(FontTest, MeasuringMalformedTextIsSafe) {
    // The literal is split because a hex escape takes in every hex digit after it, and a, b and c
    // are hex digits. Three broken runs (E2 80, F0 9F, C3) make the three marks expected below.
    const std::string bad = "\xE2\x80" "abc\xF0\x9F" "\xC3";
    EXPECT_FLOAT_EQ(font_->Measure(bad), font_->glyph(Font::kReplacement).advance * 3 + font_->Measure("abc"));
}

}  // namespace
}  // namespace rm
