#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

enum class BossHurtType { MatchBubble = 0, PixieAttack = 1 };

// A board cell of the boss files: x = row, y = column.
struct Vector2Int {
  int x = 0;
  int y = 0;

  bool operator==(const Vector2Int&) const = default;
};

// The boss as play uses it. Weights are normalised and kept in file order.
struct BossData {
  BossData() = default;
  // Takes the attach-state mask in the files' reversed form and stores it in normal order.
  BossData(int bossIdxValue, int hitPointValue, BossHurtType hurtTypeValue, Vector2Int pointValue,
           std::vector<std::vector<Vector2Int>> trackPointsValue, int colorMaskValue,
           std::vector<std::pair<BubbleType, float>> typeInfosValue,
           std::optional<std::vector<std::pair<int, float>>> stateInfosValue,
           std::optional<std::vector<BubbleType>> attachTypesValue, int attachStateMaskValue);

  int bossIdx = 0;
  int hitPoint = 0;
  BossHurtType hurtType = BossHurtType::MatchBubble;
  Vector2Int point;
  std::vector<std::vector<Vector2Int>> trackPoints;
  int colorMask = 0;
  std::vector<std::pair<BubbleType, float>> typeInfos;
  // Keyed by the state bit in the files' reversed form, as the bubble set-up expects it.
  std::optional<std::vector<std::pair<int, float>>> stateInfos;
  std::optional<std::vector<BubbleType>> attachTypes;
  int attachStateMask = 0;  // normal order
};

} // namespace Test_Version
