/*
 * Checks how three web addresses are put together from built-in defaults, a JSON file, environment
 * variables and command-line flags, each later source overriding the earlier ones. Tests write a
 * file into a temporary directory made for that test, fill env_ and a flag map, and pass them to
 * LoadWebAddresses with the lookup from Env(). The result keeps usable addresses even when
 * something was refused: a bad value costs its own key alone, bad JSON the whole file, and the
 * error text says where the trouble lies.
 */
#include "platform/services/web_config.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;
using rm::DefaultWebAddresses;
using rm::LoadWebAddresses;
using rm::WebAddresses;

namespace {

// gtest builds a new fixture for each test, so env_ starts empty and no directory is shared
// between tests.
class WebConfig : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and pattern holds
        // the real path only after the call. If it fails, ASSERT leaves SetUp with dir_ still
        // empty; gtest then skips the test body but runs TearDown.
        std::string pattern = (fs::temp_directory_path() / "rm-webconfig-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // An empty dir_ means SetUp made no directory. The error_code overload reports a failed
        // removal through ec instead of throwing a filesystem error out of TearDown.
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    std::string Write(const std::string& text, const std::string& name = "config.json") {
        std::string path = (dir_ / name).string();
        // The stream is a temporary that closes at the end of this statement, so the text is
        // written out before the path is returned. Opening truncates, so a loop writing the same
        // name replaces the previous case's file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The environment the game would see; nothing else leaks in from the
    // machine running the tests.
    rm::EnvLookup Env() {
        // The lookup reads env_ at the time of each call and hands out pointers into its strings.
        // The fixture must therefore outlive it, and an entry must not change while its pointer is
        // in use. Null stands for an unset variable, as with getenv.
        return [this](const char* name) -> const char* {
            auto it = env_.find(name);
            return it == env_.end() ? nullptr : it->second.c_str();
        };
    }

    fs::path dir_;
    std::map<std::string, std::string> env_;
};

// The file, the environment and the flags use different host names, such as store.file.example and
// store.env.example, so a wrong winner shows in the value itself.
const char* kFullFile = R"({
  "store_page": "https://store.file.example/",
  "developer_page": "https://dev.file.example/",
  "privacy_policy": "https://privacy.file.example/"
})";

TEST_F(WebConfig, FlagsOverrideEnvironmentOverrideFile) {
    struct Case {
        const char* name;
        bool env;
        bool flag;
        const char* expectedStore;
    };
    const Case cases[] = {
        {"file only", false, false, "https://store.file.example/"},
        {"environment over file", true, false, "https://store.env.example/"},
        {"flag over file", false, true, "https://store.flag.example/"},
        {"flag over environment", true, true, "https://store.flag.example/"},
    };
    const std::string file = Write(kFullFile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // env_ belongs to the fixture and would carry over from the previous case; flags is new on
        // each pass.
        env_.clear();
        if (c.env) env_["RIDE_MISSIONS_STORE_PAGE"] = "https://store.env.example/";
        std::map<std::string, std::string> flags;
        if (c.flag) flags["store_page"] = "https://store.flag.example/";

        auto r = LoadWebAddresses(file, flags, Env());
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.addresses.storePage, c.expectedStore);
        // The other two stay as the file has them.
        EXPECT_EQ(r.addresses.developerPage, "https://dev.file.example/");
        EXPECT_EQ(r.addresses.privacyPolicy, "https://privacy.file.example/");
    }
}

TEST_F(WebConfig, EachAddressHasItsOwnVariableAndFlag) {
    // Each key ends up with a different source: the store page from the file, the developer page
    // from the environment, and the privacy policy from a flag that beats its variable.
    env_["RIDE_MISSIONS_DEVELOPER_PAGE"] = "https://dev.env.example/";
    env_["RIDE_MISSIONS_PRIVACY_POLICY"] = "https://privacy.env.example/";
    env_["RIDE_MISSIONS_STORE_PAGE"] = "";  // set but empty: as if unset
    auto r = LoadWebAddresses(Write(kFullFile), {{"privacy_policy", "https://privacy.flag.example/"}}, Env());
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.addresses.storePage, "https://store.file.example/");
    EXPECT_EQ(r.addresses.developerPage, "https://dev.env.example/");
    EXPECT_EQ(r.addresses.privacyPolicy, "https://privacy.flag.example/");
}

TEST_F(WebConfig, MissingFileKeepsBuiltInAddressesAndNamesTheFile) {
    // The directory "nowhere" is not created, so this path cannot exist inside the test's fresh
    // directory.
    const std::string missing = (dir_ / "nowhere" / "config.json").string();
    auto r = LoadWebAddresses(missing, {}, Env());
    EXPECT_NE(r.error.find(missing), std::string::npos) << r.error;
    EXPECT_EQ(r.addresses.storePage, DefaultWebAddresses().storePage);
    EXPECT_EQ(r.addresses.developerPage, DefaultWebAddresses().developerPage);
    EXPECT_EQ(r.addresses.privacyPolicy, DefaultWebAddresses().privacyPolicy);

    // Overrides still apply without a file.
    env_["RIDE_MISSIONS_STORE_PAGE"] = "https://store.env.example/";
    r = LoadWebAddresses(missing, {}, Env());
    EXPECT_EQ(r.addresses.storePage, "https://store.env.example/");
}

TEST_F(WebConfig, UnreadableFilesNameTheFileAndKeepDefaults) {
    struct Case {
        const char* name;
        const char* text;
        const char* mention;
    };
    // The first three fail to parse, the empty file included. The last two are valid JSON whose
    // top level is not an object, which has its own wording.
    const Case cases[] = {
        {"truncated", R"({ "store_page": "https://store.file.example/", )", "not valid JSON"},
        {"not json", "store_page = https://store.file.example/", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"array", R"(["https://store.file.example/"])", "JSON object"},
        {"string", R"("https://store.file.example/")", "JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write(c.text);
        auto r = LoadWebAddresses(file, {}, Env());
        EXPECT_NE(r.error.find(file), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.mention), std::string::npos) << r.error;
        EXPECT_EQ(r.addresses.storePage, DefaultWebAddresses().storePage);
        EXPECT_EQ(r.addresses.privacyPolicy, DefaultWebAddresses().privacyPolicy);
    }
    // A path that exists but is a directory must also give an error naming it.
    auto r = LoadWebAddresses(dir_.string(), {}, Env());
    EXPECT_NE(r.error.find(dir_.string()), std::string::npos) << r.error;
}

TEST_F(WebConfig, JsonProblemsNameThePointerAndMarkTheFileBad) {
    struct Case {
        const char* name;
        const char* text;
        const char* mention;
        bool badJson;
    };
    // 1e309 is past the largest double, about 1.8e308, and makes the whole file count as bad JSON.
    // 4294967297 fits a double and parses; it is merely not a string, so badJson stays false. The
    // null text is replaced by the deep document built below.
    const Case cases[] = {
        {"number beyond a double", R"({ "store_page": 1e309 })", "at /store_page: expected a number a double can hold",
         true},
        {"deep nesting", nullptr, "nested at most", true},
        {"syntax", R"({ "store_page": "https://store.file.example/" "developer_page": 1 })", "not valid JSON", true},
        {"not an object", "[]", "JSON object", true},
        {"wrong type is only that key", R"({ "store_page": 4294967297 })", "at /store_page:", false},
    };
    // 140000 bytes of balanced brackets: the syntax is right, so the depth alone must be what is
    // refused.
    const std::string deep = std::string(70000, '[') + std::string(70000, ']');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write(c.text ? c.text : deep);
        auto r = LoadWebAddresses(file, {}, Env());
        EXPECT_NE(r.error.find(file), std::string::npos) << r.error.substr(0, 300);
        EXPECT_NE(r.error.find(c.mention), std::string::npos) << r.error.substr(0, 300);
        EXPECT_EQ(r.badJson, c.badJson);
        EXPECT_EQ(r.addresses.storePage, DefaultWebAddresses().storePage);
    }
}

TEST_F(WebConfig, BadValuesNameTheKeyAndOnlyThatKeyFallsBack) {
    struct Case {
        const char* name;
        const char* storeValue;  // JSON text for "store_page"
    };
    // The fifth entry needs the j delimiter because its text contains )", which would end a plain
    // raw string early.
    const Case cases[] = {
        {"number", "42"},
        {"null", "null"},
        {"object", R"({"url": "https://store.file.example/"})"},
        {"list", R"(["https://store.file.example/"])"},
        {"not a web address", R"j("javascript:alert(1)")j"},
        {"empty", R"("")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write(std::string(R"({ "store_page": )") + c.storeValue +
                                       R"(, "developer_page": "https://dev.file.example/" })");
        auto r = LoadWebAddresses(file, {}, Env());
        EXPECT_NE(r.error.find(file), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("\"store_page\""), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find("developer_page"), std::string::npos) << r.error;
        EXPECT_EQ(r.addresses.storePage, DefaultWebAddresses().storePage);
        EXPECT_EQ(r.addresses.developerPage, "https://dev.file.example/");
    }
}

TEST_F(WebConfig, BadOverridesAreNamedAndIgnored) {
    env_["RIDE_MISSIONS_DEVELOPER_PAGE"] = "file:///etc/passwd";
    // Flag keys are spelled with underscores, though the message shows --privacy-policy with a
    // hyphen. So store-page is an unknown key: it is reported as written, and its valid address is
    // not applied.
    const std::map<std::string, std::string> flags = {
        {"privacy_policy", "not an address"},
        {"store-page", "https://store.flag.example/"},
    };
    auto r = LoadWebAddresses(Write(kFullFile), flags, Env());
    EXPECT_NE(r.error.find("RIDE_MISSIONS_DEVELOPER_PAGE"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("--privacy-policy"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("\"store-page\""), std::string::npos) << r.error;
    EXPECT_EQ(r.addresses.storePage, "https://store.file.example/");
    EXPECT_EQ(r.addresses.developerPage, "https://dev.file.example/");
    EXPECT_EQ(r.addresses.privacyPolicy, "https://privacy.file.example/");
}

// An address too long to be a page is refused where it is read, each source
// named, the flags' own refusals apart from the rest.
TEST_F(WebConfig, AddressesPastTheLengthCapAreRefusedWhereTheyAreRead) {
    // 22 + 204800 = 204822 bytes, the number tooLong expects in each of the three messages.
    const std::string huge = "https://store.example/" + std::string(200 * 1024, 'a');
    env_["RIDE_MISSIONS_DEVELOPER_PAGE"] = huge;
    const std::map<std::string, std::string> flags = {{"privacy_policy", huge}};
    const std::string file = Write(R"({"store_page": ")" + huge + R"("})");
    auto r = LoadWebAddresses(file, flags, Env());
    const std::string tooLong = " is " + std::to_string(huge.size()) + " bytes long, more than the 2048";
    EXPECT_NE(r.fileError.find(file + "\" at /store_page: \"store_page\"" + tooLong), std::string::npos)
        << r.fileError.substr(0, 400);
    EXPECT_NE(r.error.find("environment variable RIDE_MISSIONS_DEVELOPER_PAGE" + tooLong), std::string::npos)
        << r.error.substr(0, 600);
    // flagError holds the complaints about flags apart from the others, so the variable's name
    // must not turn up in it.
    EXPECT_NE(r.flagError.find("--privacy-policy" + tooLong), std::string::npos) << r.flagError.substr(0, 400);
    EXPECT_EQ(r.flagError.find("RIDE_MISSIONS"), std::string::npos) << r.flagError.substr(0, 400);
    EXPECT_LT(r.error.size(), 2000u) << "an address was printed whole";
    EXPECT_EQ(r.addresses.storePage, DefaultWebAddresses().storePage);
    EXPECT_EQ(r.addresses.developerPage, DefaultWebAddresses().developerPage);
    EXPECT_EQ(r.addresses.privacyPolicy, DefaultWebAddresses().privacyPolicy);
}

TEST_F(WebConfig, ShippedConfigReadsCleanly) {
    auto r = LoadWebAddresses(std::string(RM_SOURCE_DIR) + "/assets/config.json", {}, Env());
    // An empty error means the shipped file was found, parsed and had no value refused. The store
    // page is spelled out below, so changing it in the file means changing it here too.
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.addresses.storePage, "https://play.google.com/store/apps/details?id=com.ridemissions.game");
    EXPECT_EQ(r.addresses.developerPage, DefaultWebAddresses().developerPage);
    EXPECT_EQ(r.addresses.privacyPolicy, DefaultWebAddresses().privacyPolicy);
}

}  // namespace
