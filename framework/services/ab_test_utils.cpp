#include "framework/services/ab_test_utils.hpp"

#include <string>

#include "engine/prefs/player_prefs.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"

// C is never drawn: the test runs with two groups.
void ABTestUtils::SingletonStarted() {
  if (!engine::PlayerPrefs::HasKey(variantName)) {
    variant_ = engine::Random::Range(0, 2) == 0 ? Variant::A : Variant::B;
    engine::PlayerPrefs::SetInt(variantName, static_cast<int>(variant_));
    engine::PlayerPrefs::Save();
    return;
  }
  const int saved = engine::PlayerPrefs::GetInt(variantName, -1);
  if (saved < 0 || saved > 2) {
    // Kept as stored, so nothing is lost; the run goes on as A.
    engine::Log::Error("The saved " + std::string(variantName) + " " + std::to_string(saved) +
                       " is no variant; using A");
    variant_ = Variant::A;
    return;
  }
  variant_ = static_cast<Variant>(saved);
}
