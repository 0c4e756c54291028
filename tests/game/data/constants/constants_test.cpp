/*
 * These tests hold fixed the numbers and texts that the game's constants share with stored data
 * and with other code. They check enum values of both generations, the bit operators on flag
 * enums, names character by character, the uniqueness of window and popup names, and the revive
 * tables at and past their ends. A failure here means that a constant changed, and files or saved
 * progress that use the old value would no longer agree with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/classic/enum_constant.hpp"
#include "game/data/classic/game_constant.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"

namespace {

using Test_Version::_GameConstants;
using Test_Version::_MusicConstants;
using Test_Version::_UIConstants;

// Numbers stored in level files and saved progress, and those the two generations share.
TEST(GameEnumsTest, NumbersAreTheStoredOnes) {
  // The enums are scoped and don't convert to int by themselves, hence the casts in the table. The
  // name is there for the failure message, which would otherwise show two bare numbers.
  struct Case {
    const char* name;
    int actual;
    int expected;
  };
  // Flag enums take powers of two so that they can be combined, and All is the sum of its parts:
  // 31 is 16 + 8 + 4 + 2 + 1. Enums of the same name in the two generations are separate types
  // with their own numbers, so a value must not be carried from one to the other without checking
  // it.
  const Case cases[] = {
      {"GameMode::Boss", static_cast<int>(Test_Version::GameMode::Boss), 3},
      {"GameLevel::Nightmare", static_cast<int>(Test_Version::GameLevel::Nightmare), 2},
      {"GameState::Null", static_cast<int>(Test_Version::GameState::Null), -1},
      {"PropType::Rainbow", static_cast<int>(Test_Version::PropType::Rainbow), 64},
      {"BubbleColor::All", static_cast<int>(Test_Version::BubbleColor::All), 31},
      {"BubbleType::AddStep", static_cast<int>(Test_Version::BubbleType::AddStep), 13},
      {"BubbleType::BirdEgg", static_cast<int>(Test_Version::BubbleType::BirdEgg), 49},
      {"StateType::golem_on", static_cast<int>(Test_Version::StateType::golem_on), 1024},
      {"StateType::vine", static_cast<int>(Test_Version::StateType::vine), 8192},
      {"EraseType::Thorough", static_cast<int>(Test_Version::EraseType::Thorough), 2048},
      {"EnumConstant::GameState::Retry", static_cast<int>(EnumConstant::GameState::Retry), 5},
      {"EnumConstant::BubbleType::Null", static_cast<int>(EnumConstant::BubbleType::Null), 1},
      {"EnumConstant::BubbleType::TriplePixie", static_cast<int>(EnumConstant::BubbleType::TriplePixie), 48},
      {"EnumConstant::stateType::abductee", static_cast<int>(EnumConstant::stateType::abductee), 32768},
      {"EnumConstant::EraseType::Skill", static_cast<int>(EnumConstant::EraseType::Skill), 1024},
      {"EnumConstant::PropType::Rocket", static_cast<int>(EnumConstant::PropType::Rocket), 256},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
  // Both generations read the same bubble-type numbers from the same files.
  EXPECT_EQ(static_cast<int>(Test_Version::BubbleType::Thunder), static_cast<int>(EnumConstant::BubbleType::Thunder));
  // The names differ between the generations but the number is the same 49, and the number is what
  // the files hold.
  EXPECT_EQ(static_cast<int>(Test_Version::BubbleType::BirdEgg), static_cast<int>(EnumConstant::BubbleType::Bird));
}

// Scoped enums have no bit operators of their own, so the flag types rely on overloads. This test
// traces them with small numbers and shows how an erase cause is checked against a mask.
TEST(GameEnumsTest, BitSetOperators) {
  using Test_Version::EraseType;
  using Test_Version::HasFlag;
  using Test_Version::PropType;

  // Pixie is 1 and Copter is 4, which gives 5.
  PropType mask = PropType::Pixie | PropType::Copter;
  EXPECT_EQ(static_cast<int>(mask), 5);
  EXPECT_TRUE(HasFlag(mask, PropType::Copter));
  EXPECT_FALSE(HasFlag(mask, PropType::Thunder));
  // Pixie is in the mask but Thunder isn't; one missing bit is enough for false.
  EXPECT_FALSE(HasFlag(mask, PropType::Pixie | PropType::Thunder));
  // Null has no bits that could be missing, so it counts as contained. Test a mask for emptiness
  // by comparing it with Null instead.
  EXPECT_TRUE(HasFlag(mask, PropType::Null));

  // The complement keeps every bit but Pixie's, so 5 becomes 4. Adding Rainbow's 64 then makes 68.
  mask &= ~PropType::Pixie;
  EXPECT_EQ(mask, PropType::Copter);
  mask |= PropType::Rainbow;
  EXPECT_EQ(static_cast<int>(mask), 68);

  // A colour bubble's erase mask 29: a cause is accepted when it has no bit outside the mask.
  const EraseType colorMask = EraseType::Match | EraseType::Effect | EraseType::Drop | EraseType::Eclipse;
  ASSERT_EQ(static_cast<int>(colorMask), 29);
  // Both causes lie inside the mask, so nothing is left over and the request would be accepted.
  EXPECT_EQ((EraseType::Match | EraseType::Drop) & ~colorMask, EraseType{});
  EXPECT_NE(EraseType::Hit & ~colorMask, EraseType{});
  // Match alone would pass, but Thorough's 2048 lies outside 29 and remains, so the combined cause
  // is refused.
  EXPECT_NE((EraseType::Match | EraseType::Thorough) & ~colorMask, EraseType{});

  // The first generation's colour set is 8 bits wide: a complement stays inside it.
  using EnumConstant::BubbleColor;
  // Red is bit 1, so taking it out of 31 leaves 30.
  EXPECT_EQ(static_cast<int>(~BubbleColor::Red & BubbleColor::ALL), 30);
  // Integer arithmetic is done in int, where the complement of 0 is -1. The result is 255 because
  // the operator brings it back to the 8-bit type.
  EXPECT_EQ(static_cast<int>(~BubbleColor::Null), 255);
}

// The texts other code opens, plays, saves or sends by; a typo here silently breaks the game.
TEST(NameTablesTest, TextsAreCharacterForCharacter) {
  // Both sides are string views, so the text is compared and not the pointer. Odd spellings such
  // as "resuce mode guide pop" and "GamePlaySwich" belong to the keys, and correcting one here or
  // in the constants alone would break the match. The last rows also check tables indexed by enum,
  // where Soar reads "fly" and Nightmare reads "superhard".
  const std::pair<std::string_view, std::string_view> cases[] = {
      {_UIConstants::WINDOW_MAIN, "main window"},
      {_UIConstants::WINDOW_GAME, "game window"},
      {_UIConstants::POP_RESCUE_MODE_GUIDE, "resuce mode guide pop"},
      {_UIConstants::POP_BOSS_MODE_GUIDE_A, "boss mode guide A pop"},
      {_UIConstants::POP_GAME_USE_PROP, "game use prop"},
      {_UIConstants::BANNER_GAME_OVER, "game over banner"},
      {_UIConstants::POP_FREE_COINS_DAILY_COMPLETE, "free coins daily complete pop"},
      {_MusicConstants::SOUND_EFFECT_SWAP_BUBBLE, "GamePlaySwich"},
      {_MusicConstants::SOUND_EFFECT_ERASE_THUNDER, "prop lighting bomb"},
      {_MusicConstants::SOUND_EFFECT_DRAGON_SCREAM, "littledragon-over"},
      {_MusicConstants::SOUND_EFFECT_, ""},
      {_MusicConstants::MUSIC_BACKGROUND, "background music"},
      {_MusicConstants::MUSIC_BATTLE_BOSS, "battle boss"},
      {_GameConstants::PROP_NAME_THUNDER, "Lighting Bomb"},
      {_GameConstants::PROP_NAME_PIXIE, "Elves"},
      {_GameConstants::PARAMS_KEY_NEXT_POP_NAME, "after_pop_name"},
      {_GameConstants::PARAMS_KEY_FLY_ITEM_CALLBACK, "fly item call back"},
      {_GameConstants::FREE_COIN_WAIT_TIMER_KEY, "free coin wait timer"},
      {_GameConstants::PREF_KEY_LIFE_REWARD_DAILY_TIMES, "revive_reward_daily_count"},
      {_GameConstants::PREF_KEY_LUCKY_STEP_DAILY_TIMES, "lucky_step_daily_limit"},
      {_GameConstants::GameModes[static_cast<int>(Test_Version::GameMode::Soar)], "fly"},
      {_GameConstants::GameLevels[static_cast<int>(Test_Version::GameLevel::Nightmare)], "superhard"},
      {GameConstant::PREF_KEY_CURR_LEVELID, "curr_level_ID"},
      {GameConstant::PREF_KEY_COINS_CNT, "coin_count"},
      {GameConstant::PARAMATER_KEY_DELAY_SHOW, "delay time"},
      {GameConstant::GameMode[static_cast<int>(EnumConstant::GameMode::Rescue)], "save"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// Windows and popups are registered by these names: two alike would shadow each other.
TEST(NameTablesTest, WindowAndPopupNamesAreDistinct) {
  // The list is written out by hand, so a new window or popup constant is covered once it has been
  // added here.
  const std::vector<std::string_view> names = {
      _UIConstants::WINDOW_MAIN, _UIConstants::WINDOW_GAME, _UIConstants::POP_HOME_SETTING,
      _UIConstants::POP_PURCHASE_ITEM, _UIConstants::POP_PURCHASE_LIFE, _UIConstants::POP_FULL_LIFE,
      _UIConstants::POP_UNLIMITED_LIFE, _UIConstants::POP_PREP_PROP_GUIDE, _UIConstants::MASK_PREP_PROP_GUIDE,
      _UIConstants::POP_GAMING_PROP_GUIDE, _UIConstants::MASK_GAMING_PROP_GUIDE, _UIConstants::POP_WIN_STREAK_GUIDE,
      _UIConstants::MASK_WIN_STREAK_GUIDE, _UIConstants::MASK_SWAP_BUBBLE_GUIDE, _UIConstants::POP_RESCUE_MODE_GUIDE,
      _UIConstants::POP_SOAR_MODE_GUIDE, _UIConstants::POP_BOSS_MODE_GUIDE_A, _UIConstants::POP_BOSS_MODE_GUIDE_B,
      _UIConstants::POP_BUBBLE_GUIDE, _UIConstants::POP_GAME_PAUSE, _UIConstants::POP_GAME_BEGIN,
      _UIConstants::POP_GAME_RETRY, _UIConstants::POP_STOP_WIN_STREAK, _UIConstants::POP_GAME_QUIT,
      _UIConstants::POP_GAME_TARGET, _UIConstants::BANNER_GAME_OVER, _UIConstants::POP_GAME_FAIL_FIRST,
      _UIConstants::POP_GAME_FAIL_AFTER, _UIConstants::POP_GAME_REVIVE, _UIConstants::POP_GAME_USE_PROP,
      _UIConstants::POP_GAME_SHOP, _UIConstants::POP_CONGRATULATE, _UIConstants::POP_UNLOCK_CHAPTER,
      _UIConstants::POP_GAME_COMPLETE, _UIConstants::POP_GAME_COMPLETE_REWARD, _UIConstants::POP_LUCKY_STEP,
      _UIConstants::POP_FREE_COINS_SHOP, _UIConstants::POP_FREE_COINS_DAILY, _UIConstants::POP_FREE_COINS_DAILY_COMPLETE,
      _UIConstants::POP_FLYING_ITEM, _UIConstants::POP_TEST,
  };
  // A set keeps one copy of equal texts, so each repeated name makes it one smaller than the list.
  // Comparing views means that two constants with the same text count as equal even when they are
  // stored apart.
  const std::set<std::string_view> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size());
}

// Past the end the last entry is repeated, so a player who keeps reviving gets a steady price
// instead of a read outside the table.
TEST(GameConstantsTest, ReviveTablesReadTheLastEntryPastTheEnd) {
  using Test_Version::PropType;
  // One index is fed to all three functions to keep the table short, although it stands for
  // attempts in one and for revives in the others.
  struct Case {
    int index;
    int steps;
    int cost;
    PropType props;
  };
  // steps by attempts at the level (from 1); cost and props by revives already taken (from 0).
  const Case cases[] = {
      {0, 5, 900, PropType::Null},
      {1, 5, 1900, PropType::Pixie},
      {2, 5, 2900, PropType::Pixie | PropType::Copter},
      {3, 5, 3900, PropType::Thunder | PropType::Copter},
      {4, 5, 4900, PropType::Pixie | PropType::Thunder},
      {5, 10, 4900, PropType::Pixie | PropType::Thunder},
      {9, 30, 4900, PropType::Pixie | PropType::Thunder},
      {10, 30, 4900, PropType::Pixie | PropType::Thunder},
      {1000, 30, 4900, PropType::Pixie | PropType::Thunder},
  };
  // The cost starts at 900 and grows by 1000 with each revive up to 4900 at index 4, then stays
  // there, and the boosters stop changing at the same index. Steps run on their own scale: 5 up to
  // index 4, 10 at index 5, and 30 at index 9 and beyond.
  for (const auto& c : cases) {
    EXPECT_EQ(_GameConstants::GetReviveSteps(c.index), c.steps) << "attempts " << c.index;
    EXPECT_EQ(_GameConstants::GetReviveCost(c.index), c.cost) << "revives " << c.index;
    EXPECT_EQ(_GameConstants::GetRevivePropMask(c.index), c.props) << "revives " << c.index;
  }
  // A negative count reads the first entry, so the cost is held within the table at both ends.
  EXPECT_EQ(_GameConstants::GetReviveCost(-1), 900);
}

} // namespace
