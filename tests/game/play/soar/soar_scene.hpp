/*
 * Extends the level fixture with a wired set of Soar objects and the means to write levels for
 * them. SetUp builds an inactive root under the stage content, hangs the shield, cloud line and
 * dragon from it and hands the manager to the level controller. A test then writes a level,
 * usually from the free cells Channel returns, before it starts the controller. The pointers kept
 * here refer to scene objects and are what the tests read and compare.
 */
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "game/play/soar/dragon_controller.hpp"
#include "game/play/soar/soar_mode_manager.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {

// A level scene with the Soar part the stage builds: the manager at the stage content's
// origin, the dragon, the shield and the cloud line, each with the states level play asks for.
class SoarSceneTest : public LevelSceneTest {
 protected:
  using Cell = std::pair<int, int>;
  static constexpr int kRed = 1;
  static constexpr int kYellow = 2;
  static constexpr int kBlue = 4;
  // Equal to kYellow in value but used in another field: a level cell is {column, row, type,
  // colour}, so the two must not be swapped.
  static constexpr int kColorType = 2;
  static constexpr int kSoarMode = 2;

  void SetUp() override {
    LevelSceneTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("soar mode manager", content);
    // Inactive before anything is attached, so the references below are filled in by the time the
    // root is switched on.
    root->SetActive(false);
    soar = root->AddComponent<_SoarModeManager>();
    shield = engine::GameObject::Create("shield", root->transform());
    shield->SetActive(false);
    soar->shield = shield;
    engine::GameObject* cloud = engine::GameObject::Create("cloud line", root->transform());
    cloudStates = cloud->AddComponent<engine::Animator>();
    engine::AnimatorController clouds;
    clouds.AddState("idle", 1.0f, true);
    clouds.AddState(_SoarModeManager::kCloudLineOut, 0.5f, false);
    cloudStates->SetController(std::move(clouds));
    soar->cloudLineStates = cloudStates;
    engine::GameObject* dragonObject = engine::GameObject::Create("dragon", root->transform());
    dragonStates = dragonObject->AddComponent<engine::Animator>();
    engine::AnimatorController states;
    states.AddState("idle", 1.0f, true);
    // The state names come from the dragon controller's own constants, so a renamed state stays in
    // step with this scene.
    for (const char* state : {_DragonController::kIdleToMove, _DragonController::kMoveToIdle, _DragonController::kToCave}) {
      states.AddState(state, 0.1f, false);
    }
    dragonStates->SetController(std::move(states));
    dragon = dragonObject->AddComponent<_DragonController>();
    dragon->dragonStates = dragonStates;
    dragonObject->SetActive(false);
    soar->dragonCtrl = dragon;
    manager->soarModeManager = soar;
  }

  // Rows 0..rows-1 of yellow and blue but the free cells, the red ones red: a Soar level.
  void WriteSoarLevel(int rows, const std::set<Cell>& free, const std::set<Cell>& red = {}, int steps = 10) {
    std::vector<std::vector<int>> cells;
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; HexGrid::isVaildRowCol(row, col); ++col) {
        if (free.contains({row, col})) continue;
        // Neighbours in a row alternate: (0, 0) is blue, (0, 1) yellow. A cell in both sets stays
        // empty, because the free test comes first; a red plug must therefore be taken out of the
        // channel.
        const int color = red.contains({row, col}) ? kRed : ((row + col) % 2 != 0 ? kYellow : kBlue);
        // Column first here, while Cell holds the row first.
        cells.push_back({col, row, kColorType, color});
      }
    }
    WriteLevel(0, cells, steps, kSoarMode, 7, {kRed, kRed, kRed});
  }

  // Columns from..to of every row from `top` down to row `rows - 1`.
  static std::set<Cell> Channel(int top, int rows, int from, int to) {
    // The last row is exclusive and the last column inclusive: Channel(2, 6, 3, 6) covers rows 2
    // to 5 and columns 3 to 6. A top at or past the row count gives an empty set.
    std::set<Cell> cells;
    for (int row = top; row < rows; ++row) {
      for (int col = from; col <= to && HexGrid::isVaildRowCol(row, col); ++col) cells.insert({row, col});
    }
    return cells;
  }

  // The cell the manager holds, not one worked out from the dragon's position on screen; (-1, -1)
  // when no dragon could enter.
  Cell DragonCell() const { return {soar->RowCol().row(), soar->RowCol().col()}; }

  _SoarModeManager* soar = nullptr;
  _DragonController* dragon = nullptr;
  engine::GameObject* shield = nullptr;
  engine::Animator* dragonStates = nullptr;
  engine::Animator* cloudStates = nullptr;
};

} // namespace Test_Version::testing
