#pragma once

#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// What both revive offers do with a press, so the two cannot drift apart.
namespace revive {

// The game window is current, so a revive can be given: otherwise every popup closes, an error
// line says why and false comes back (nothing is paid or counted then).
bool CanRevive(const char* popName);

// Pays the coins of a revive with its analytics; short of coins, reports the failure and
// opens the in-game shop over the offer. True when paid.
bool PayRevive(const char* popName, int reviveCost);

// The coins button: pays and revives, or short of coins opens the shop. False when the offer is
// to take presses again (short of coins with no shop over it).
bool BuyRevive(const char* popName, int reviveCost, int reviveStep, PropType propMask);

// Closes every popup and hands the steps and boosters to the game window, counting the revive;
// with another window current it only closes the popups.
void GiveRevive(int reviveStep, PropType propMask);

// Refusal: closes every popup and opens the retry popup with the streak lost; the level ends
// once that has shown.
void ExitToRetry(const char* popName);

} // namespace revive
} // namespace Test_Version
