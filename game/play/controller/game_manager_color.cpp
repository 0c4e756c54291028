// The next shooter colour: probe rays, colour scores and the normal and anti rules.
#include "game/play/controller/game_manager.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/physics2d/collider_2d.hpp"
#include "engine/physics2d/physics_2d.hpp"
#include "engine/util/log.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/board/search/color_group.hpp"
#include "game/board/search/color_score.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {
namespace {

// Ray k leaves at -60 + 3k degrees: k = 20 points straight up and the last, k = 40, at +60. The
// fan stays symmetric only while count, start and step are changed together.
constexpr int kProbeRays = 41;
constexpr float kFirstProbeAngle = -60.0f;
constexpr float kProbeAngleStep = 3.0f;
constexpr float kProbeLength = 40.0f;
// A ray that keeps bouncing between the walls ends here, as the player's aim does.
constexpr int kMaxCasts = 64;
// The scoring loops walk this order and replace a choice only on a strictly better score, so on a
// tie the colour listed first wins.
constexpr std::array<BubbleColor, 5> kColors{BubbleColor::Red, BubbleColor::Yellow, BubbleColor::Blue,
                                             BubbleColor::Green, BubbleColor::Purple};
// Indexed in step with kColors: a colour added or moved there has to be added or moved here.
constexpr std::array<const char*, 5> kColorNames{"Red", "Yellow", "Blue", "Green", "Purple"};

// The colour mask as the enumeration names it: "Null", "All", or the set colours joined by ", ".
std::string ColorText(int mask) {
  if (mask == 0) return "Null";
  if (mask == static_cast<int>(BubbleColor::All)) return "All";
  std::string text;
  int rest = mask;
  for (std::size_t i = 0; i < kColors.size(); ++i) {
    const int bit = static_cast<int>(kColors[i]);
    if ((mask & bit) == 0) continue;
    if (!text.empty()) text += ", ";
    text += kColorNames[i];
    rest &= ~bit;
  }
  // Bits beyond the five colours have no name: the whole mask is printed as its number.
  return rest == 0 ? text : std::to_string(mask);
}

// Shortest text that reads back as the same float.
std::string FloatText(float value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// 1 - min(x, 1), or 1 for a negative x: the share done when x is the share left.
float ShareDone(float left) { return left < 0.0f ? 1.0f : 1.0f - std::min(left, 1.0f); }

} // namespace

// A single remaining colour is returned at once; otherwise the fan of rays gathers the cells a
// shot can reach, and the rule in force picks a colour by its score over them. The answer is a
// mask, and through getFallbackResult it can hold several colours.
int _GameManager::calculateEdgeColor() {
  const int surplusMask = _ApplicationModel::SurplusColorMask();
  engine::Log::Info(ColorText(surplusMask));
  // Leaving here skips checkColorRule, so progress and checkpoints are not updated and a threshold
  // already crossed is handled by a later call.
  if (_ApplicationModel::SurplusColorCnt() == 1) return surplusMask;

  std::vector<int> reachable;
  std::unordered_set<int> reached;
  if (const engine::Transform* shoot = shootPoint.Get()) {
    const engine::Vector3 world = shoot->position();
    const engine::Vector2 origin{world.x, world.y};
    for (int k = 0; k < kProbeRays; ++k) {
      // For k = 0 this is -60 degrees and the direction below is about (0.87, 0.5), so the sweep
      // starts towards positive x and ends towards negative x.
      const float radians = (kFirstProbeAngle + kProbeAngleStep * static_cast<float>(k)) * 0.017453292f;
      // The up vector turned counterclockwise by the angle.
      const engine::Vector2 direction{-std::sin(radians), std::cos(radians)};
      int row = -1;
      int col = -1;
      if (!tryFindEdgeSettablePosition(origin, origin + direction, row, col)) continue;
      // Only cells of the visible window count, the same window the bats' landing map keeps.
      if (!board_.isVisibleRowCol(row, col)) continue;
      const int key = HexGrid::rowColToHashKey(row, col);
      if (reached.insert(key).second) reachable.push_back(key);
    }
  } else {
    engine::Log::Warning("calculateEdgeColor: no shoot point to probe from; no cell is reachable");
  }

  // Has to run before isAntiRule is read, since crossing a threshold on this very call may switch
  // the rule.
  checkColorRule();
  engine::Log::Info(std::string("using anti rule: ") + (isAntiRule ? "True" : "False"));
  return isAntiRule ? getAntiResult(reachable) : getNormalResult(reachable);
}

// Follows one ray, mirrored at each wall, until it meets something tagged Placeable. The second
// point gives only the direction, not the length. A false result leaves row and col at -1.
bool _GameManager::tryFindEdgeSettablePosition(engine::Vector2 shootPosition, engine::Vector2 mousePosition, int& row,
                                               int& col) const {
  row = -1;
  col = -1;
  engine::Vector2 direction = mousePosition - shootPosition;
  if (direction.magnitude() < 1e-15f) return false;
  direction = direction.normalized();
  const engine::Transform* content = board_.stageContent.Get();
  if (content == nullptr) return false;

  // Rays skip the collider they start in: a reflected ray starts on its wall.
  const engine::ScopedQueriesStartInColliders rays(false);
  engine::Vector2 origin = shootPosition;
  float remaining = kProbeLength;
  // The length is one budget for the whole path: a wall met after 12 units leaves 28 for the next
  // legs. The cast limit is also needed because a hit at distance 0 takes nothing from that
  // budget.
  for (int cast = 0; remaining > 0.0f && cast < kMaxCasts; ++cast) {
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, direction, remaining);
    if (!hit) return false;
    const engine::Collider2D* collider = hit.collider.Get();
    if (collider->CompareTag("Placeable")) {
      const engine::Vector3 local = content->InverseTransformPoint({hit.point.x, hit.point.y, 0.0f});
      int hitRow = -1;
      int hitCol = -1;
      if (!board_.tryGetSettableRowCol({local.x, local.y}, hitRow, hitCol)) return false;
      row = hitRow;
      col = hitCol;
      return true;
    }
    if (collider->CompareTag("Unplaceable")) return false;
    remaining -= hit.distance;
    origin = hit.point;
    // Mirrors the direction on the wall: (0.6, 0.8) against the normal (-1, 0) gives along = -0.6
    // and becomes (-0.6, 0.8), still of length 1.
    const float along = engine::Vector2::Dot(direction, hit.normal);
    direction = direction - hit.normal * (2.0f * along);
  }
  return false;
}

float _GameManager::getStepProgress() {
  const int total = _ApplicationModel::TotalStep();
  // A level without steps has used its whole budget.
  stepProgress = total == 0
                     ? 1.0f
                     : ShareDone(static_cast<float>(_ApplicationModel::SurplusStep()) / static_cast<float>(total));
  return stepProgress;
}

// The stored maximum is returned, not the fresh value, so a goal that slips back does not lower
// the progress.
float _GameManager::getGameProgress() {
  float p = 0.0f;
  const GameMode mode = _ApplicationModel::CurrGameMode();
  switch (mode) {
    case GameMode::Classic:
    case GameMode::Soar:
    case GameMode::Boss: {
      // These three values are treated as the amount still left: 4 left of a target of 10 gives
      // 0.6.
      const int v = mode == GameMode::Classic ? _ApplicationModel::ClassicModeTargetCnt()
                    : mode == GameMode::Soar  ? _ApplicationModel::SoarModeCurrRow()
                                              : _ApplicationModel::CurrBossParam().hitPoint;
      const int target = _ApplicationModel::gameTarget();
      // Nothing to reach: the goal counts as reached.
      p = target == 0 ? 1.0f : ShareDone(static_cast<float>(v) / static_cast<float>(target));
      break;
    }
    case GameMode::Rescue: {
      const int target = _ApplicationModel::RescueModeTargetCnt();
      // Counts upwards, unlike the modes above, so the quotient itself is the share: 3 of 5 gives
      // 0.6.
      p = target == 0 ? 1.0f
                      : std::clamp(static_cast<float>(_ApplicationModel::RescueModeScore()) /
                                       static_cast<float>(target),
                                   0.0f, 1.0f);
      break;
    }
    default:
      break;
  }
  gameProgress = std::max(gameProgress, p);
  return gameProgress;
}

// Each checkpoint decides once and its rule holds until the next one is crossed. If progress jumps
// from 0.4 to 0.95, all three blocks run in this call and the last sets the rule.
void _GameManager::checkColorRule() {
  const float s = getStepProgress();
  const float g = getGameProgress();
  engine::Log::Info("step: " + FloatText(s) + " game: " + FloatText(g));
  // Only read past the first threshold, so g is never 0 here.
  const auto ratio = [s, g] { return s / g; };
  if (g > 0.5f && !checkPoint1) {
    engine::Log::Info("check point 1: " + FloatText(ratio()));
    checkPoint1 = true;
    // The anti rule starts when steps are used more slowly than the goal is reached: s = 0.4 with
    // g = 0.55 gives about 0.73 and turns it on, s = 0.5 gives about 0.91 and turns it off.
    isAntiRule = ratio() < 0.8f;
  }
  if (g > 0.7f && !checkPoint2) {
    engine::Log::Info("check point 2: " + FloatText(ratio()));
    checkPoint2 = true;
    isAntiRule = ratio() < 0.8f;
  }
  if (g > 0.9f && !checkPoint3) {
    engine::Log::Info("check point 3");
    checkPoint3 = true;
    // Near the end only the steps left matter: 6 turn the anti rule on, 5 turn it off, whatever
    // the earlier checkpoints chose.
    isAntiRule = _ApplicationModel::SurplusStep() > 5;
  }
}

std::vector<int> _GameManager::getMatchItems(int ctrRow, int ctrCol, BubbleColor matchColor) const {
  return BoardSearch::FloodColorGroup(board_, ctrRow, ctrCol, matchColor, true);
}

float _GameManager::getColorScore(const std::vector<int>& reachable, BubbleColor color, bool antiRule) {
  engine::Log::Info("======== round cut ========");
  const BoardSearch::ColorScoreResult result = BoardSearch::ColorScore(board_, reachable, color, shootColor_, antiRule);
  engine::Log::Info(ColorText(static_cast<int>(color)) + " score: " + FloatText(result.score) +
                    " cache cnt: " + std::to_string(result.counted));
  return result.score;
}

int _GameManager::getNormalResult(const std::vector<int>& reachable) {
  const int mask = static_cast<int>(_ApplicationModel::ColorMaskThisGame());
  int choice = 0;
  float best = -1.0f;
  for (const BubbleColor color : kColors) {
    if ((mask & static_cast<int>(color)) == 0) continue;
    const float score = getColorScore(reachable, color, false);
    // Since best starts below 0, the first test is what keeps a colour scoring 0 from being
    // chosen.
    if (score > 0.0f && score > best) {
      best = score;
      choice = static_cast<int>(color);
    }
  }
  return choice != 0 ? choice : getFallbackResult();
}

int _GameManager::getAntiResult(const std::vector<int>& reachable) {
  const int mask = _ApplicationModel::SurplusColorMask();
  int choice = 0;
  float best = std::numeric_limits<float>::max();
  for (const BubbleColor color : kColors) {
    if ((mask & static_cast<int>(color)) == 0) continue;
    const float score = getColorScore(reachable, color, true);
    // A score of 0 would win as the lowest, so only positive scores compete: 0, 2 and 5 choose the
    // colour with 2.
    if (score > 0.0f && score < best) {
      best = score;
      choice = static_cast<int>(color);
    }
  }
  return choice != 0 ? choice : getFallbackResult();
}

// With Red and Blue left, a Red shoot colour gives Blue, while Green gives all three, so the
// result can carry several colours.
int _GameManager::getFallbackResult() const {
  // An exclusive or: a shoot colour no longer on the board comes back into the mask.
  return _ApplicationModel::SurplusColorMask() ^ static_cast<int>(shootColor_);
}

int _GameManager::getEdgeColorMask() const {
  const int result = BoardSearch::EdgeColorMask(board_);
  engine::Log::Info(std::to_string(result));
  return result;
}

} // namespace Test_Version
