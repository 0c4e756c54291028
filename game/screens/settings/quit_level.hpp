#pragma once

namespace Test_Version {

// Leaving a level from its pause: what "game quit pop" and "stop win streak pop" share.
namespace quit_level {

// The quit popups' "game_quit" interstitial request, which never shows one.
void RequestInterstitial();
// Ends the level as given up: the win streak lost, the game ended as quit (reported as failed
// with reason "quit"). The caller closes its popups, then calls ShowHome.
void EndLevel();
// Opens "main window" with no parameters.
void ShowHome();

} // namespace quit_level
} // namespace Test_Version
