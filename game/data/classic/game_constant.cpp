/*
 * Holds the rules for which erases strip which overlay, the colour arithmetic behind the hint
 * colours, and the lookups that place a level in a chapter. The hints are worked out on each call
 * from constexpr byte colours, so they don't depend on static initialisation order. Both chapter
 * lookups read the same table but count levels differently: one takes a 0-based index, the other a
 * 1-based number.
 */
#include "game/data/classic/game_constant.hpp"

#include <algorithm>
#include <cstddef>

using EnumConstant::EraseType;
using EnumConstant::stateType;

// Freeze lacks Match but has MatchEdge: a plain match leaves it on, a match beside it takes it
// off. Pixie is the one entry without Drop.
const std::map<stateType, EraseType> GameConstant::StateEraseInfo{
    {stateType::snipe, EraseType::Skill | EraseType::Drop | EraseType::Effect},
    {stateType::freeze, EraseType::Skill | EraseType::MatchEdge | EraseType::Drop},
    {stateType::mucus, EraseType::Skill | EraseType::Drop | EraseType::Effect | EraseType::Match},
    {stateType::vine, EraseType::Skill | EraseType::Drop | EraseType::Effect | EraseType::Match},
    {stateType::dual_vine, EraseType::Skill | EraseType::Drop | EraseType::Effect | EraseType::Match},
    {stateType::water, EraseType::Skill | EraseType::Drop | EraseType::Effect | EraseType::Match},
    {stateType::pixie, EraseType::Skill | EraseType::Effect | EraseType::Match},
};

const std::map<stateType, stateType> GameConstant::StateCoexistInfo{{stateType::water, stateType::pixie}};

engine::Color GameConstant::Color32::ToColor() const {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

engine::Color GameConstant::HintRed() { return colorBlend(BubbleRed.ToColor(), engine::Color::white()); }
engine::Color GameConstant::HintYellow() { return colorBlend(BubbleYellow.ToColor(), engine::Color::white()); }
engine::Color GameConstant::HintBlue() { return colorBlend(BubbleBlue.ToColor(), engine::Color::white()); }
engine::Color GameConstant::HintGreen() { return colorBlend(BubbleGreen.ToColor(), engine::Color::white()); }
engine::Color GameConstant::HintPurple() { return colorBlend(BubblePurple.ToColor(), engine::Color::white()); }

engine::Color GameConstant::colorBlend(engine::Color color, engine::Color blendColor) {
  return {(color.r + blendColor.r) / 2.0f, (color.g + blendColor.g) / 2.0f, (color.b + blendColor.b) / 2.0f,
          (color.a + blendColor.a) / 2.0f};
}

// The colour is taken by value, so the caller's copy keeps its alpha.
engine::Color GameConstant::HalfAlpha(engine::Color color) {
  color.a *= 0.75f;
  return color;
}

int GameConstant::ChapterOfLevel(int levelIdx) {
  // The table must stay ascending, since the first larger entry wins. Index 19 (level 20) gives
  // chapter 0, index 20 gives 1, and 999 gives -1.
  for (std::size_t i = 0; i < chapterUnlockIDs.size(); ++i) {
    if (levelIdx < chapterUnlockIDs[i]) return static_cast<int>(i);
  }
  return -1;
}

// Passing an index here would be off by one: level number 20 ends a chapter, and its index is 19.
bool GameConstant::IsChapterEndLevel(int levelNumber) {
  return std::find(chapterUnlockIDs.begin(), chapterUnlockIDs.end(), levelNumber) != chapterUnlockIDs.end();
}
