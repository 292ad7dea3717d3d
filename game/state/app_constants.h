#pragma once
// Names of the stored progress keys.
#include <string>

namespace rm::AppConstants {

inline constexpr const char* CHECK_LEVEL_1_LOCKED = "LEVEL_1_LOCKED";
inline constexpr const char* CHECK_LEVEL_2_LOCKED = "LEVEL_2_LOCKED";
inline constexpr const char* CHECK_LEVEL_3_LOCKED = "LEVEL_3_LOCKED";
inline constexpr const char* CHECK_LEVEL_4_LOCKED = "LEVEL_4_LOCKED";
inline constexpr const char* CHECK_LEVEL_5_LOCKED = "LEVEL_5_LOCKED";
inline constexpr const char* CHECK_LEVEL_6_LOCKED = "LEVEL_6_LOCKED";
inline constexpr const char* CHECK_LEVEL_7_LOCKED = "LEVEL_7_LOCKED";
inline constexpr const char* CHECK_LEVEL_8_LOCKED = "LEVEL_8_LOCKED";
inline constexpr const char* CHECK_LEVEL_9_LOCKED = "LEVEL_9_LOCKED";
inline constexpr const char* CHECK_LEVEL_10_LOCKED = "LEVEL_10_LOCKED";
inline constexpr const char* CHECK_LEVEL_11_LOCKED = "LEVEL_11_LOCKED";
inline constexpr const char* CHECK_LEVEL_12_LOCKED = "LEVEL_12_LOCKED";
// Set to true once LockInApps has written the first locks.
inline constexpr const char* IS_FIRST_TIME = "first_time_lock_items";

// The last level LockInApps writes a lock for.
inline constexpr int kLevelCount = 12;

// The vehicle the main menu has on show when it opens: a level started
// without a choice rides it.
inline constexpr int kDefaultVehicle = 1;
// Frames a second a level and level selection ride at.
inline constexpr int kRideFrameRate = 60;

// "LEVEL_" + n + "_LOCKED", for any level number.
inline std::string LevelLockKey(int level) { return "LEVEL_" + std::to_string(level) + "_LOCKED"; }

// Other stored keys the game reads and writes.
inline constexpr const char* FIRST_TIME_OPENING = "FIRSTTIMEOPENING";
// prefs1 stores this as an integer, 1 for locked and 0 for open, while LockInApps stores level
// locks as booleans.
inline constexpr const char* WORLD2 = "WORLD22";
// LevelLoader uses this as an index from 0, unlike the lock keys, which count from 1.
inline constexpr const char* LEVEL_ID = "LevelID";
inline constexpr const char* CAR_ID = "CarID";
inline constexpr const char* CAR_COLOR_PREFIX = "CarColor";
inline constexpr const char* USER_NAME = "USER_NAME";
inline constexpr const char* LEVEL_CONDITIONS = "levelConditions";

}  // namespace rm::AppConstants
