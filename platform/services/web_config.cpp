/*
 * Builds the set of web addresses in layers: the built-in ones first, then the config file, the
 * environment and the command-line overrides, each written over the one before. A value replaces
 * the earlier one only if WebAddressProblem finds nothing wrong with it, so a bad entry costs no
 * more than itself. All three outer layers go through the table kFields, which ties a key, a
 * variable and a flag to one member. Complaints gather in Problems lists, kept apart for the file
 * and the flags and then joined into one overall error.
 */
#include "platform/services/web_config.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/file_reader.h"
#include "platform/core/json_reader.h"
#include "platform/core/printable.h"
#include "platform/services/browser.h"

namespace rm {

namespace {

// The member pointer lets one loop fill whichever address a row stands for, so a further address
// needs a row here and a value in DefaultWebAddresses. The messages that list the keys are written
// out by hand and must be kept in step.
struct Field {
    const char* key;   // in the config file and the overrides map
    const char* env;   // environment variable
    const char* flag;  // command-line flag, as the player typed it
    std::string WebAddresses::*member;
};

const Field kFields[] = {
    {"store_page", "RIDE_MISSIONS_STORE_PAGE", "--store-page", &WebAddresses::storePage},
    {"developer_page", "RIDE_MISSIONS_DEVELOPER_PAGE", "--developer-page", &WebAddresses::developerPage},
    {"privacy_policy", "RIDE_MISSIONS_PRIVACY_POLICY", "--privacy-policy", &WebAddresses::privacyPolicy},
};


// Each problem with what the game does about it, said only when it falls back.
class Problems {
public:
    void Add(std::string message, std::string fallback = {}) {
        list_.push_back({std::move(message), std::move(fallback)});
    }
    // Entries ("a", "x") and ("b", "") give "a (x); b" with fallbacks and "a; b" without. No
    // entries give an empty string, which callers read as success.
    std::string Joined(bool withFallback) const {
        std::string out;
        for (const auto& [message, fallback] : list_) {
            if (!out.empty()) out += "; ";
            out += message;
            if (withFallback && !fallback.empty()) out += " (" + fallback + ")";
        }
        return out;
    }
    void AppendTo(Problems& other) const { other.list_.insert(other.list_.end(), list_.begin(), list_.end()); }

private:
    std::vector<std::pair<std::string, std::string>> list_;
};

constexpr const char* kBuiltInAll = "using the built-in web addresses";
constexpr const char* kBuiltInOne = "using the built-in address";

// Expects out to hold usable addresses already, since a key that is missing or refused leaves its
// member alone. badJson is set for a syntax error or a top level that is not an object, but not
// for a file that cannot be read or a single bad value.
void ReadFile(const std::string& file, WebAddresses& out, Problems& problems, bool& badJson) {
    const std::string where = "config file " + Quoted(file);
    std::string text;
    if (std::string why = ReadWholeFile(file, kMaxConfigFileBytes, text); !why.empty()) {
        problems.Add(where + " cannot be read: " + why, kBuiltInAll);
        return;
    }

    nlohmann::json doc;
    JsonProblem problem;
    if (!ParseJsonText(text, doc, problem)) {
        const std::string at = problem.pointer.empty() ? "" : " at " + problem.pointer;
        problems.Add(where + " is not valid JSON" + at + ": expected " + problem.expected, kBuiltInAll);
        badJson = true;
        return;
    }
    if (!doc.is_object()) {
        problems.Add(where + " must hold a JSON object with \"store_page\", \"developer_page\" and "
                             "\"privacy_policy\"", kBuiltInAll);
        badJson = true;
        return;
    }
    for (const Field& f : kFields) {
        auto it = doc.find(f.key);
        if (it == doc.end()) continue;
        // The type has to be checked before get_ref, which throws when the value is not a string.
        // One bad key does not stop the others from being read.
        if (!it->is_string()) {
            problems.Add(where + " at /" + f.key + ": \"" + f.key + "\" must be a string, not " + it->type_name(), kBuiltInOne);
            continue;
        }
        const std::string& value = it->get_ref<const std::string&>();
        if (const std::string why = WebAddressProblem(value); !why.empty()) {
            problems.Add(where + " at /" + f.key + ": \"" + f.key + "\" " + why, kBuiltInOne);
            continue;
        }
        out.*f.member = value;
    }
}

}  // namespace

WebAddresses DefaultWebAddresses() {
    return {
        "https://play.google.com/store/apps/details?id=com.ridemissions.game",
        "https://ridemissions.example/studio",
        "https://ridemissions.example/privacy",
    };
}

WebConfigResult LoadWebAddresses(const std::string& configFile, const std::map<std::string, std::string>& overrides,
                                 EnvLookup env) {
    WebConfigResult result;
    result.addresses = DefaultWebAddresses();
    Problems problems;

    // A list of its own lets fileError hold the file's problems alone; they are then copied to the
    // common list, ahead of those from the environment and the flags.
    Problems fileProblems;
    ReadFile(configFile, result.addresses, fileProblems, result.badJson);
    result.fileError = fileProblems.Joined(false);
    fileProblems.AppendTo(problems);

    // Calling an empty std::function would throw, so the process environment stands in.
    if (!env) env = [](const char* name) -> const char* { return std::getenv(name); };
    for (const Field& f : kFields) {
        const char* value = env(f.env);
        // An empty variable is how a shell unsets one in passing.
        if (!value || !*value) continue;
        if (const std::string why = WebAddressProblem(value); !why.empty()) {
            problems.Add(std::string("environment variable ") + f.env + " " + why + " (ignored)");
            continue;
        }
        result.addresses.*f.member = value;
    }

    Problems flagProblems;
    // The map is walked in key order, so problems come out sorted by key and not in the order the
    // flags were typed.
    for (const auto& [key, value] : overrides) {
        const Field* field = nullptr;
        for (const Field& f : kFields) {
            if (key == f.key) field = &f;
        }
        if (!field) {
            flagProblems.Add("unknown web address " + Quoted(key) +
                             " (expected store_page, developer_page or privacy_policy)");
            continue;
        }
        // Unlike an empty environment variable, an empty flag value is not skipped: it fails the
        // address check and is reported.
        if (const std::string why = WebAddressProblem(value); !why.empty()) {
            flagProblems.Add(std::string(field->flag) + " " + why, "ignored");
            continue;
        }
        result.addresses.*field->member = value;
    }
    result.flagError = flagProblems.Joined(false);
    flagProblems.AppendTo(problems);

    // This can be non-empty even when every address came out as wished: a bad store_page in the
    // file is still reported after the environment has supplied a good one.
    result.error = problems.Joined(true);
    return result;
}

}  // namespace rm
