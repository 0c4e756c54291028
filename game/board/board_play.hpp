#pragma once

#include <optional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/math/vector.hpp"
#include "engine/util/event.hpp"

namespace Test_Version {

// What the board's pieces need of level play, installed by level play (and by tests): the
// board never depends on the level controller itself.
class BoardPlay {
 public:
  BoardPlay() = default;
  BoardPlay(const BoardPlay&) = delete;
  BoardPlay& operator=(const BoardPlay&) = delete;
  virtual ~BoardPlay() = default;

  // Raised after every turn that does not end the level; the golem overlays follow it.
  virtual engine::Event<>& onStepAfter() = 0;
  // A bubble's delayed erase has run. The handle may be stale: the bubble can be gone by then,
  // and level play still has to stop waiting for it.
  virtual void RemoveFromProcessObjects(engine::Ref<engine::GameObject> object) { (void)object; }
  // An erased add-step bubble grants its remaining steps; they fly from its world position to
  // the shooter.
  virtual void SetAddStepMotion(engine::Vector2 position, int count) {
    (void)position;
    (void)count;
  }
  // A creature waits for the turn end ("bat": a bubble a bat carried off, landed with BatLanding).
  virtual void AddLandingQueue(const std::string& key, engine::Ref<engine::GameObject> object) {
    (void)key;
    (void)object;
  }

  // A creature waits for the creature phase: "pixie" (a released bee) or "copter" (a copter
  // that took off). Level play sends it at a target, or away.
  virtual void AddPerformQueue(const std::string& key, engine::Ref<engine::GameObject> object) {
    (void)key;
    (void)object;
  }
  // Where a freed bird flies to be counted: the rescue counter's world position while the
  // current window is the game window, else none (the bird then leaves and counts nothing).
  virtual std::optional<engine::Vector3> BirdTarget() const { return std::nullopt; }
  // A bird reached the counter; the model's rescue scores have already gone up.
  virtual void OnBirdRescued() {}
  // A freed bird left the board without being counted.
  virtual void OnBirdOut() {}

  // nullptr while no level play is installed. The installer stays alive while installed and
  // uninstalls itself before it goes.
  static BoardPlay* Current() { return Slot(); }
  static void Install(BoardPlay* play) { Slot() = play; }
  // Only the installed one clears the slot, so a late uninstall cannot drop its successor.
  static void Uninstall(BoardPlay* play) {
    if (Slot() == play) Slot() = nullptr;
  }

 private:
  static BoardPlay*& Slot() { return engine::ProcessStatic<BoardPlay, BoardPlay*>(); }
};

} // namespace Test_Version
