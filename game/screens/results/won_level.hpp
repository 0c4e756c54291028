#pragma once

#include <optional>
#include <string>

namespace Test_Version {

// Which result popup a won level (by 0-based index) opens: the coin reward on level numbers
// ending in 5 or 9 once the win streak is unlocked, else the plain result.
const char* WonLevelResultPop(int levelID, bool winStreakUnlocked);

// The last step of a won level, shared by both result popups: gives back the life spent on
// it, ends it, closes every popup and shows the main window. Coins, when given, go to the
// main window to fly in. After a chapter's last level the main window is told to open the
// chapter card, which advances the level; otherwise the level advances as home shows.
void GoHomeAfterWin(const std::string& from, std::optional<int> coins);

// Raises the win streak unless `raised` says this show of a result already did. A result
// raises it as its show ends, and before going home when a button comes first: the reward
// popup's default scale-in takes presses, and going home stops it before its end.
void RaiseWinStreakOnce(bool& raised);

} // namespace Test_Version
