/*
 * Pins down which strings count as web addresses and what the headless browser does with them.
 * Open hands an accepted address to the recorder callback and returns true; a refused one does not
 * reach the recorder, returns false and leaves a line on stderr quoting it. The tests therefore
 * collect opened addresses in a vector, capture stderr around the refused calls, and compare both.
 */
#include "platform/services/headless_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using rm::HeadlessBrowser;
using rm::IsWebAddress;

TEST(IsWebAddress, AcceptsHttpAndHttpsWithAHost) {
    // The scheme matches in either case, and a port, IPv6 brackets, a trailing dot or a query
    // straight after the host are all allowed. The last literal is split because \xbc followed by
    // c would be read as one longer hex escape.
    const char* good[] = {
        "https://ridemissions.example/privacy",
        "http://ridemissions.example",
        "HTTPS://RideMissions.Example/Studio",
        "hTtP://ridemissions.example/",
        "https://play.google.com/store/apps/details?id=com.ridemissions.game",
        "https://ridemissions.example:8443/a/b?c=d#e",
        "https://localhost",
        "http://192.168.0.10:8080/",
        "https://[2001:db8::1]/privacy",
        "https://[::1]:443",
        "https://ridemissions.example./",
        "https://ridemissions.example?ref=menu",
        "https://ridemissions.example#top",
        "https://b\xc3\xbc" "cher.example/",
    };
    for (const char* address : good) EXPECT_TRUE(IsWebAddress(address)) << address;
}

TEST(IsWebAddress, RefusesEverythingElse) {
    // These are std::string, not const char*, because one entry holds a NUL: 29 characters of
    // address, the NUL and an x make the 31 given. Cut at the NUL it would be a valid address and
    // the case would fail. In the play.google.com entry the text before the @ is user information;
    // the host is what follows.
    const std::string refused[] = {
        "",
        "ridemissions.example",
        "/privacy",
        "privacy.html",
        "//ridemissions.example/",
        "https://",
        "http:///privacy",
        "https://?q=1",
        "https://#frag",
        "https:ridemissions.example",
        "https:/ridemissions.example",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "data:text/html,<b>hi</b>",
        "ftp://ridemissions.example/",
        "mailto:studio@ridemissions.example",
        "httpx://ridemissions.example",
        " https://ridemissions.example",
        "https://ridemissions.example/a b",
        "https://ridemissions.example/\n",
        "https://ridemissions.example/\t",
        "https://ridemissions.example/\x7f",
        std::string("https://ridemissions.example/\0x", 31),
        "https://play.google.com@evil.example/",
        "https://ridemissions.example\\@evil.example/",
        "https://ridemissions.example:99999/",
        "https://ridemissions.example:/",
        "https://ridemissions.example:80a/",
        "https://..example/",
        "https://.example/",
        "https://ride<missions>.example/",
        "https://[2001:db8::1/",
        "https://[zz::1]/",
        "https://[::1]x/",
    };
    for (const auto& address : refused) EXPECT_FALSE(IsWebAddress(address)) << address;
}

TEST(HeadlessBrowser, RecordsWebAddressesAndRefusesTheRest) {
    std::vector<std::string> opened;
    HeadlessBrowser browser([&](std::string_view address) { opened.emplace_back(address); });

    EXPECT_TRUE(browser.Open("https://ridemissions.example/privacy"));

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(browser.Open("javascript:alert(1)"));
    EXPECT_FALSE(browser.Open("file:///home/rider/.ssh/id_rsa\nforged line"));
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(opened, std::vector<std::string>{"https://ridemissions.example/privacy"});
    EXPECT_NE(err.find("\"javascript:alert(1)\""), std::string::npos) << err;
    // The newline is shown escaped: two refusals make exactly two lines.
    EXPECT_NE(err.find("id_rsa\\x0aforged line"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

// Anything longer than a page address could be is turned away before the
// system is asked, is not recorded as opened, and is quoted only by its start.
TEST(HeadlessBrowser, AnAddressPastTheLengthCapIsRefusedAndNotRecorded) {
    const std::string start = "https://ridemissions.example/";
    // start is 29 bytes, so 2019 letters bring this to the 2048-byte cap exactly, and one more
    // letter must tip it over.
    const std::string longest = start + std::string(rm::kMaxWebAddressBytes - start.size(), 'a');
    const std::string huge = start + std::string(200 * 1024, 'a');
    EXPECT_TRUE(IsWebAddress(longest));
    EXPECT_FALSE(IsWebAddress(longest + "a"));
    EXPECT_EQ(rm::WebAddressProblem(longest), "");

    std::vector<std::string> opened;
    HeadlessBrowser browser([&](std::string_view address) { opened.emplace_back(address); });
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(browser.Open(huge));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(opened.empty());
    // huge is 29 + 204800 = 204829 bytes; the message gives that size but quotes just the
    // beginning.
    EXPECT_NE(err.find("is " + std::to_string(huge.size()) + " bytes long, more than the 2048"), std::string::npos)
        << err.substr(0, 300);
    EXPECT_NE(err.find("\"https://ridemissions.example/aaa"), std::string::npos) << err.substr(0, 300);
    EXPECT_LT(err.size(), 400u) << "the whole address was printed";
}

TEST(HeadlessBrowser, OpensWithoutARecorder) {
    // The recorder is optional: with none, an accepted address still counts as opened.
    HeadlessBrowser browser(nullptr);
    EXPECT_TRUE(browser.Open("https://ridemissions.example/"));
}

}  // namespace
