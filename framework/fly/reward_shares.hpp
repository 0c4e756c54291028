#pragma once

#include <functional>

// How a reward reaches its counter piece by piece as the icons of a fly-in land: each icon
// brings total / count (whole division) and the last one the rest, then the fly-in completes.
class RewardShares final {
 public:
  RewardShares() = default;
  RewardShares(int count, int total, std::function<void(int)> stepCallback, std::function<void()> completeCallback)
      : count_(count),
        total_(total),
        share_(count != 0 ? total / count : 0),
        stepCallback_(std::move(stepCallback)),
        completeCallback_(std::move(completeCallback)) {}

  int share() const { return share_; }

  // One icon has landed: report its share, and complete after the last.
  void Land() {
    ++landed_;
    if (landed_ >= count_) {
      if (stepCallback_) stepCallback_(total_ - share_ * (count_ - 1));
      if (completeCallback_) completeCallback_();
    } else if (stepCallback_) {
      stepCallback_(share_);
    }
  }

  void Complete() const {
    if (completeCallback_) completeCallback_();
  }

 private:
  int count_ = 0;
  int total_ = 0;
  int share_ = 0;
  int landed_ = 0;
  std::function<void(int)> stepCallback_;
  std::function<void()> completeCallback_;
};
