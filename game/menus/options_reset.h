#pragma once
// "Reset progress": the store goes back to a first start's progress (level 1
// open, 2 to 12 locked, no records) while the player's own choices stay:
// the options, the answer to the privacy panel, the name, the vehicle and
// its colours.
namespace rm {

class Settings;

void ResetProgress(Settings& store);

}  // namespace rm
