#pragma once

#include <string>

namespace engine {

// What the phone would say about itself, for support mails. On the desktop: the machine type,
// the kernel's name and release, the language of LANG as an English name ("English",
// "Chinese", "Unknown"), and an identifier made on first use and kept in the preference store.
// Tests and scripts can set each value. Main thread only.
class DeviceInfo final {
 public:
  // The preference-store key of the identifier made on first use.
  static constexpr const char* kUniqueIdentifierKey = "engine.device_unique_identifier";

  DeviceInfo() = delete;

  static std::string deviceModel();
  static std::string operatingSystem();
  static std::string systemLanguage();
  // Empty only when set so: a device that gives none.
  static std::string deviceUniqueIdentifier();

  static void SetDeviceModel(std::string model);
  static void SetOperatingSystem(std::string os);
  static void SetSystemLanguage(std::string language);
  static void SetDeviceUniqueIdentifier(std::string id);
  // Forgets the values set; the stored identifier stays in the store.
  static void Reset();
};

} // namespace engine
