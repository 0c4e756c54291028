#pragma once

#include "framework/singletons/lifecycle_singleton.hpp"

// Draws the player's A/B test variant once and keeps it in the preference store.
class ABTestUtils final : public LifecycleSingleton<ABTestUtils> {
 public:
  enum class Variant { A = 0, B = 1, C = 2 };

  static constexpr const char* variantName = "variant_name";

  Variant variant() const { return variant_; }

 protected:
  void SingletonStarted() override;

 private:
  Variant variant_ = Variant::A;
};
