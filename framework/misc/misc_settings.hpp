#pragma once

#include <string>

namespace QORV {

// Which store the rating follow-up sends the player to.
enum class StorePlatform { Android, IOS };

// The game's identity towards the stores and the support desk. Placeholders until a release
// build sets the real values.
struct MiscSettings {
  std::string productName = "Bubble Shooter";
  std::string supportEmail = "support@example.com";
  // The application's identifier in the Android store, appended to androidDetailsLink.
  std::string applicationIdentifier = "com.example.bubbleshooter";
  std::string androidDetailsLink = "https://store.example.com/apps/details?id=";
  // The iOS write-review link is iosAppLink + iosAppId + "?action=write-review".
  std::string iosAppId = "0000000000";
  std::string iosAppLink = "https://apps.example.com/app/id";
  StorePlatform storePlatform = StorePlatform::Android;

  // The settings in use; back to these defaults on a process reset.
  static MiscSettings& Current();
};

} // namespace QORV
