#pragma once

namespace Test_Version {

// A count towards a final value; kept for the data format, nothing reads it.
struct ProgressData {
  explicit ProgressData(int target) : finalValue(target) {}

  // 0 for a final value of 0, where the plain quotient would not be a number.
  float progress() const {
    return finalValue == 0 ? 0.0f : static_cast<float>(currValue) / static_cast<float>(finalValue);
  }
  bool isCompleted() const { return currValue == finalValue; }

  int currValue = 0;
  int finalValue = 0;
};

} // namespace Test_Version
