/*
 * Fills the boss record by moving the given lists into it and converts the attach-state mask on
 * the way, while the keys of stateInfos stay as passed.
 */
#include "game/data/levels/boss_data.hpp"

#include "game/data/bits/bit_order.hpp"

namespace Test_Version {

// The mask must arrive unconverted: a caller that had already put it in normal order would have it
// reversed back.
BossData::BossData(int bossIdxValue, int hitPointValue, BossHurtType hurtTypeValue, Vector2Int pointValue,
                   std::vector<std::vector<Vector2Int>> trackPointsValue, int colorMaskValue,
                   std::vector<std::pair<BubbleType, float>> typeInfosValue,
                   std::optional<std::vector<std::pair<int, float>>> stateInfosValue,
                   std::optional<std::vector<BubbleType>> attachTypesValue, int attachStateMaskValue)
    : bossIdx(bossIdxValue),
      hitPoint(hitPointValue),
      hurtType(hurtTypeValue),
      point(pointValue),
      trackPoints(std::move(trackPointsValue)),
      colorMask(colorMaskValue),
      typeInfos(std::move(typeInfosValue)),
      stateInfos(std::move(stateInfosValue)),
      attachTypes(std::move(attachTypesValue)),
      attachStateMask(bit_order::Reverse16(attachStateMaskValue)) {}

} // namespace Test_Version
