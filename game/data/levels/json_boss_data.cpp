/*
 * Turns a boss record read from a file into the form used in play. Number lists become cells, enum
 * values and a colour mask, and weights become shares of their sum. State masks pass through in
 * file form, and the BossData constructor then converts the attach mask.
 */
#include "game/data/levels/json_boss_data.hpp"

#include <cstddef>
#include <numeric>
#include <string>

#include "engine/util/log.hpp"

namespace Test_Version {

namespace {

// Divides in double and narrows last: weights 1 and 3 give 0.25 and 0.75.
float Share(double weight, double sum) { return static_cast<float>(weight / sum); }

} // namespace

BossData JsonBossData::ToBossData() const {
  engine::Log::Info(std::string("boss position absent: ") + (point.size() < 2 ? "true" : "false"));
  // Without two numbers the boss falls back to row 0, column 0.
  const Vector2Int cell = point.size() >= 2 ? Vector2Int{point[0], point[1]} : Vector2Int{};

  std::vector<std::vector<Vector2Int>> tracks;
  tracks.reserve(trackPoints.size());
  for (const auto& track : trackPoints) {
    auto& list = tracks.emplace_back();
    for (const auto& row : track) {
      if (row.size() >= 2) list.push_back({row[0], row[1]});
    }
  }

  int colorMask = 0;
  for (int n : bubbleColors) {
    // Colour n sets bit n - 1: colours 1 and 5 give 1 | 16 = 17, Red and Purple.
    if (n >= 1 && n <= 31) colorMask |= 1 << (n - 1);
  }

  std::vector<std::pair<BubbleType, float>> typeInfos;
  const double typeSum = std::accumulate(typesWeight.begin(), typesWeight.end(), 0.0);
  for (std::size_t i = 0; i < typesWeight.size() && i < bubbleTypes.size(); ++i) {
    typeInfos.emplace_back(static_cast<BubbleType>(bubbleTypes[i]), Share(typesWeight[i], typeSum));
  }

  std::optional<std::vector<std::pair<int, float>>> stateInfos;
  if (statesWeight && !statesWeight->empty()) {
    const double stateSum = std::accumulate(statesWeight->begin(), statesWeight->end(), 0.0);
    auto& list = stateInfos.emplace();
    // Unsigned, so the lowest-bit step wraps as defined: states 12 with two weights yield 4, then
    // 8.
    unsigned rest = static_cast<unsigned>(bubbleStates);
    for (double weight : *statesWeight) {
      // Each weight goes to the lowest bit still left, as stored in the file.
      const unsigned bit = rest & (~rest + 1);
      list.emplace_back(static_cast<int>(bit), Share(weight, stateSum));
      rest &= ~bit;
    }
  }

  std::optional<std::vector<BubbleType>> attacks;
  int attachMask = 0;
  // Attach states alone still create the list, which is then empty instead of nullopt.
  if (attachTypes || attachStates != 0) {
    auto& list = attacks.emplace();
    if (attachTypes) {
      for (int t : *attachTypes) list.push_back(static_cast<BubbleType>(t));
    }
    attachMask = attachStates;
  }

  return BossData(bossIdx, hitPoint, static_cast<BossHurtType>(hurtType), cell, std::move(tracks), colorMask,
                  std::move(typeInfos), std::move(stateInfos), std::move(attacks), attachMask);
}

} // namespace Test_Version
