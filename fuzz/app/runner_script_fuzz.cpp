// Any bytes as a runner script, through the check every script gets whole
// before its first line runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/runner_script.h"
#include "game/register.h"
#include "platform/scene/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The check looks up types and fields by name, as the game registers them.
    static const bool registered = [] {
        rm::RegisterGameTypes(rm::TypeRegistry::Global());
        return true;
    }();
    (void)registered;
    std::string error;
    (void)rm::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.rms",
                          rm::ScriptLimits{3}, error);
    return 0;
}
