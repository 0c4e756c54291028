#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/physics2d/circle_collider_2d.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/util/event.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/board/geometry/hexagon_point.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

struct StateBuilderAccess;

// Every second-generation bubble object carries one subclass of this: it holds the bubble's
// type, colour, cell and state mask, keeps the model's colour counts, drives the drawing
// orders, collider, preview hint and jiggle, builds the state overlays from the mask and
// hands the object back to the bubble factory. The subclasses are the bubble types.
//
// Type names (BubbleType, BubbleColor, StateType, EraseType) are written qualified inside the
// class because the class has properties of the same names.
class _BubbleBaseController : public engine::Component {
 public:
  static constexpr float _g = -9.8f;
  static constexpr float _radius = HexGrid::_bubbleRadius;
  static constexpr float _airRho = 1.225f;
  // Radius of the collider added when the template has none.
  static constexpr float kFallbackColliderRadius = 0.6f;
  // Every state bit the overlays know; anything else is dropped before it reaches them.

  _BubbleBaseController(const _BubbleBaseController&) = delete;
  _BubbleBaseController& operator=(const _BubbleBaseController&) = delete;

  // Set-up of a bubble fresh from the factory; stateCode is stored bit-reversed, as in the
  // level and boss files.
  void InitalizeBubble(Test_Version::BubbleType type, Test_Version::BubbleColor color, int stateCode,
                       int otherParam, bool isColliderOn);

  bool IsOnStage() const { return isOnStage; }
  void SetIsOnStage(bool value);
  const HexagonPoint& RowCol() const { return _rowCol; }
  void SetRowCol(const HexagonPoint& cell) { _rowCol = cell; }
  Test_Version::BubbleType BubbleType() const { return _bubbleType; }
  void SetBubbleType(Test_Version::BubbleType type) { _bubbleType = type; }
  Test_Version::StateType StateMask() const { return stateMask; }
  Test_Version::EraseType EraseType() const { return eraseType; }
  void SetEclipseCenter(engine::Vector3 centre) { eclipseCenter = centre; }

  virtual void SetBubbleColor(Test_Version::BubbleColor value);
  virtual Test_Version::BubbleColor BubbleColor() const { return _bubbleColor; }
  virtual bool HasColor(Test_Version::BubbleColor mask);

  // Only while on the board: the current colour leaves the model's buffer, the target enters.
  void cacheColor(Test_Version::BubbleColor target, Test_Version::BubbleColor current);
  void setSelfRenderer(engine::SpriteRenderer* renderer);
  void changeBaseSprite(const std::string& sprite);
  void ShowPreviewHint();
  void HidePreviewHint();
  void SetCollisionEnable(bool enable);
  // Own sorting group at n, overlays at n + 3.
  void SortingOrderLayer(int layer);
  void TireForce(engine::Vector2 direction, float duration, float delayTime);
  void stopTireForce();
  // Bits as the overlays use them (not reversed): added to the mask, overlays rebuilt.
  void AttachState(Test_Version::StateType bits);

  // Requests of level play. Each answers at once and times its visible part step x 0.05 s +
  // delayTime later (at the earliest the next frame); cause carries one EraseType bit.
  bool CheckCanErased(Test_Version::EraseType cause, int step, float delayTime);
  bool CheckCanHit() const;
  bool CheckEdgeEffect(int step, float delayTime, Test_Version::BubbleColor otherParam);
  bool CheckCanDrop();
  // The bits leave the mask now; each one's break plays after the step delay, lowest first.
  void eraseOrderStates(Test_Version::StateType bits, int step, float delayTime);

  // A cut-off bubble falls, or is carried off when it holds a bat.
  void PlayDropAnim(int deltaRow, float delayTime);
  // The fall at level end: a bat does not save the bubble.
  void PlayFinalDropAnim(int deltaRow, float delayTime);
  // Flies a carried bubble to target at speed units per second; returns the flight time.
  float BatLanding(engine::Vector3 target, float speed, std::function<void()> completeCallback);
  // Sends a carried bubble away: its states break and it is erased on the next frame.
  void StopBatLanding();

  // Abstract per type.
  virtual void RecycleBubble() = 0;
  virtual bool checkCanErased(Test_Version::EraseType eraseType) = 0;
  // The types' test: a cause is taken when it has no bit outside the type's mask (no cause at
  // all included).
  static constexpr bool CauseWithin(Test_Version::EraseType cause, int mask) {
    return (static_cast<int>(cause) & ~mask) == 0;
  }

  virtual void beforePlayEraseAnim(Test_Version::EraseType) {}
  virtual void beforeDrop() {}
  virtual void afterDrop() {}
  // The fall off the board; the bird egg replaces it.
  virtual void droppingAnim(int deltaRow, float delayTime);
  virtual float getRho() { return _airRho; }
  virtual bool checkCanEdgeEffect() { return false; }
  virtual void beforeEdgeErase(Test_Version::BubbleColor) {}
  virtual void playEdgeErase(Test_Version::BubbleColor) {}

  // Children and components found when the object first wakes.
  engine::Transform* Scaler() const { return scaler.Get(); }
  engine::Transform* TypeBirthParent() const { return typeBirthParent.Get(); }
  engine::Transform* StateBirthParent() const { return stateBirthParent.Get(); }
  engine::GameObject* PreviewHint() const { return previewHint.Get(); }
  engine::CircleCollider2D* SelfCollider() const { return selfCollider.Get(); }
  engine::SortingGroup* SelfSortingGroup() const { return selfSortingGroup.Get(); }
  engine::SortingGroup* StateSortingGroup() const { return stateSortingGroup.Get(); }
  engine::SpriteRenderer* SelfRenderer() const { return selfRenderer.Get(); }
  Test_Version::BubbleColor ClearColor() const { return clearColor; }
  void SetClearColor(Test_Version::BubbleColor color) { clearColor = color; }
  engine::Vector3 EclipseCenter() const { return eclipseCenter; }

  // Raised when the bubble is recycled (each overlay parks itself here), when IsOnStage turns
  // false, and when a delayed erase runs. All three are cleared on recycling.
  engine::Event<> onRecycleCallback;
  engine::Event<> onOutStageCallback;
  engine::Event<> onEraseCallback;

  // The overlay object of each state while the bubble shows it; the overlays set and clear
  // these themselves.
  engine::Ref<engine::GameObject> vineState;
  engine::Ref<engine::GameObject> waterState;
  engine::Ref<engine::GameObject> freezeState;
  engine::Ref<engine::GameObject> mucusState;
  engine::Ref<engine::GameObject> snipeState;
  engine::Ref<engine::GameObject> cobwebState;
  engine::Ref<engine::GameObject> golemState;
  engine::Ref<engine::GameObject> batState;

 protected:
  _BubbleBaseController() = default;

  void Awake() override;

  virtual void coloration(Test_Version::BubbleColor) {}
  // The type's own set-up; every type sets its colour here.
  virtual void initalizeBubble(Test_Version::BubbleType type, Test_Version::BubbleColor color, int otherParam) = 0;
  // The type's erase animation, ending in its recycling.
  virtual void playEraseAnim(Test_Version::EraseType eraseType) = 0;
  // Schedules the delayed erase of an accepted request (the types' overload above shows it).
  void playEraseAnim(Test_Version::EraseType cause, int step, float delayTime);
  // Ends every type's RecycleBubble.
  void recycleBubble(const std::string& poolKey);
  void SetEraseType(Test_Version::EraseType type) { eraseType = type; }
  void SetStateMask(Test_Version::StateType mask) { stateMask = mask; }
  // RecycleBubble after the delay, unless the bubble was parked or handed out again meanwhile.
  void RecycleBubbleAfter(float seconds);
  // The bent flight back onto the board of a carried bubble or a falling bird egg: it runs on
  // flight (any earlier one there is stopped) and calls arrive on landing; returns its seconds.
  // A speed that is not positive lands it at once, with an error line naming the caller.
  float flyLanding(engine::Vector3 target, float speed, engine::TweenHandle& flight, std::function<void()> arrive,
                   const char* caller);
  // Delayed work checks this before it touches the bubble: it changes whenever the bubble is
  // handed out or parked, so a call meant for one use never reaches the next.
  std::uint32_t CurrentUse() const { return use; }

 private:
  // The overlays rebuild the overlays and write the mask (a break, the golem toggle).
  friend struct StateBuilderAccess;

  static HexagonPoint OffBoard();
  // Drops bits no overlay knows, with a warning naming the type and the mask.
  Test_Version::StateType KnownStates(int mask, const char* where) const;
  // Builds the overlays of the mask through the overlays' entry, at most two.
  void initalizeBubbleState();
  // The part of an accepted erase that runs after its delay; only for the use it was
  // accepted in.
  void delayedErase(Test_Version::EraseType cause);
  engine::Routine fallingRoutine(float delay);

  bool isOnStage = false;
  HexagonPoint _rowCol = OffBoard();
  Test_Version::BubbleType _bubbleType = Test_Version::BubbleType::Empty;
  Test_Version::BubbleColor clearColor = Test_Version::BubbleColor::Null;
  Test_Version::BubbleColor _bubbleColor = Test_Version::BubbleColor::Null;
  Test_Version::StateType stateMask = static_cast<Test_Version::StateType>(0);
  bool isInitRenderer = false;
  engine::Ref<engine::SpriteRenderer> selfRenderer;
  engine::Ref<engine::GameObject> previewHint;
  engine::Ref<engine::Transform> scaler;
  engine::Ref<engine::Transform> typeBirthParent;
  engine::Ref<engine::Transform> stateBirthParent;
  engine::Ref<engine::CircleCollider2D> selfCollider;
  engine::Ref<engine::SortingGroup> selfSortingGroup;
  engine::Ref<engine::SortingGroup> stateSortingGroup;
  Test_Version::EraseType eraseType = Test_Version::EraseType::Null;
  engine::Vector3 eclipseCenter;
  std::uint32_t use = 0;
  engine::TweenHandle batFlight;
};

} // namespace Test_Version
