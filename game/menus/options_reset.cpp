#include "game/menus/options_reset.h"

#include <string>
#include <string_view>

#include "game/state/app_constants.h"
#include "platform/settings/player_options.h"
#include "platform/settings/settings.h"

namespace rm {

namespace {

// The player's choices, not progress: kept whole or by prefix.
constexpr std::string_view kKeptKeys[] = {AppConstants::FIRST_TIME_OPENING, AppConstants::USER_NAME,
                                          AppConstants::CAR_ID};
constexpr std::string_view kKeptPrefixes[] = {OptionKeys::kPrefix, AppConstants::CAR_COLOR_PREFIX};

bool Kept(std::string_view key) {
    for (std::string_view k : kKeptKeys)
        if (key == k) return true;
    for (std::string_view p : kKeptPrefixes)
        if (key.starts_with(p)) return true;
    return false;
}

}  // namespace

void ResetProgress(Settings& store) {
    // Whatever else records progress (best times, stars, unlocks of any
    // kind) goes with the locks, without a list of it here to keep up.
    for (const std::string& key : store.Keys())
        if (!Kept(key)) store.DeleteKey(key);
    store.SetBool(AppConstants::IS_FIRST_TIME, true);
    for (int level = 1; level <= AppConstants::kLevelCount; ++level)
        store.SetBool(AppConstants::LevelLockKey(level), level != 1);
}

}  // namespace rm
