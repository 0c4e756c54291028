#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/util/event.hpp"
#include "framework/singletons/singleton_mono.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/play/shooter/shooter_play.hpp"

namespace Test_Version {

// The shooter at the foot of the board: the current bubble on top of a small circle and the
// next one beside it. It fills itself with colour bubbles, swaps the two along the circle,
// hands the front one to the shot (spending a step) and gives everything back to the bubble
// factory when the level ends. It only refers to its bubbles; the factory owns them.
class _OperationsAreaController final : public VelmoUtils::SingletonMono<_OperationsAreaController> {
 public:
  // A ring buffer of fixed capacity; one slot always stays free to tell full from empty.
  template <class T>
  class CircularQueue final {
   public:
    static constexpr int queueMaxSize = 6;

    explicit CircularQueue(int queueSize) : _size(queueSize + 1), _queue(static_cast<std::size_t>(queueSize + 1)) {}

    bool IsEmpty() const { return _head == _rear; }
    bool IsFull() const { return _head == nextRearIdx(); }
    int Count() const { return (_rear + _size - _head) % _size; }
    // Not checked against Count: past the end it reads an empty slot.
    const T& Item(int i) const { return _queue[Slot(_head + i)]; }

    int nextHeadIdx() const { return (_head + 1) % _size; }
    int nextRearIdx() const { return (_rear + 1) % _size; }
    int previousHeadIdx() const { return (_head + _size - 1) % _size; }
    int previousRearIdx() const { return (_rear + _size - 1) % _size; }

    void EnQueue(T item) {
      if (IsFull()) throw std::invalid_argument("");
      _queue[Slot(_rear)] = std::move(item);
      _rear = nextRearIdx();
    }
    T DeQueue() {
      if (IsEmpty()) throw std::invalid_argument("");
      T item = std::exchange(_queue[Slot(_head)], T{});
      _head = nextHeadIdx();
      return item;
    }
    bool TryEnQueue(T item) {
      if (IsFull()) return false;
      for (int i = 0; i < Count(); ++i) {
        if (Item(i) == item) return false;
      }
      EnQueue(std::move(item));
      return true;
    }
    // A new front, without the duplicate test.
    bool TryInsert(T item) {
      if (IsFull()) return false;
      _head = previousHeadIdx();
      _queue[Slot(_head)] = std::move(item);
      return true;
    }
    bool TryDeQueue(T& item) {
      if (IsEmpty()) {
        item = T{};
        return false;
      }
      item = DeQueue();
      return true;
    }
    void Clear() {
      for (T& slot : _queue) slot = T{};
      _head = 0;
      _rear = 0;
    }

   private:
    std::size_t Slot(int index) const { return static_cast<std::size_t>(((index % _size) + _size) % _size); }

    int _size;
    std::vector<T> _queue;
    int _head = 0;
    int _rear = 0;
  };

  using BubbleQueue = CircularQueue<engine::Ref<_BubbleBaseController>>;

  static constexpr float _swapTime = 0.175f;
  static constexpr float _shooterRadius = 1.0f;
  static constexpr int _bubbleCnt = 2;
  // Waiting bubbles draw above the board.
  static constexpr int kWaitingLayer = 51;
  static constexpr float kNextScale = 0.85f;
  // Height of the shooter's centre above the bottom edge of the camera's view.
  static constexpr float kHeightAboveBottom = 4.35f;

  // A shooter object under parent (the scene root when null) with its bubble parent.
  static _OperationsAreaController* Place(engine::Transform* parent);

  // Follows play's level end from now on; null stops following. play must outlive the call
  // only: the subscription ends by itself when either side goes.
  void SetPlay(ShooterPlay* play);

  void InitShooter(int surplusSteps, int colorMask, const std::vector<int>& guideSteps);
  // onCompleted runs _swapTime later, also when nothing was added.
  void FillWaittingBubbles(int _colorMask, std::function<void()> onCompleted);
  // The front bubble; null before the first InitShooter or when empty.
  _BubbleBaseController* standbyBubble() const;
  // Takes the front bubble out for the shot; a colour bubble spends one step.
  _BubbleBaseController* GetShootBubble();
  void OnSwapBtnClicked();
  void clearShooterCache();

  engine::Vector3 getSettablePosition(int index) const;
  static engine::Vector3 getSettablePosition(float angle);
  // Counter-clockwise arc from start to end in 10-degree steps, ending on end itself.
  static std::vector<engine::Vector3> getLocalPath(engine::Vector2 start, engine::Vector2 end);

  bool canSwapBubbles() const { return canSwapBubbles_; }
  bool isQueueNull() const { return waittingBubbles == nullptr; }
  int surplusStep() const { return surplusStep_; }
  int guideCnt() const { return guideCnt_; }
  // Null before the first InitShooter.
  const BubbleQueue* waittingBubbleQueue() const { return waittingBubbles.get(); }

  engine::Ref<engine::Transform> bubblesParent;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void swapBubbles();
  BubbleColor getGuideColor();
  static BubbleColor checkGetRandColor(int colorMask);
  engine::Transform* BubblesParent();
  // Along the arc to slot index; whatever ends the move leaves the bubble on the slot.
  void MoveToSlot(_BubbleBaseController* bubble, int index, std::function<void()> onArrived);
  // Swapping opens again _swapTime from now, then onCompleted runs.
  void UnlockSwapLater(std::function<void()> onCompleted);

  int surplusStep_ = 0;
  int guideCnt_ = 0;
  std::vector<int> guideSteps;
  bool canSwapBubbles_ = false;
  std::unique_ptr<BubbleQueue> waittingBubbles;
  engine::ScopedConnection stepConnection;
  engine::ScopedConnection gameEndConnection;
};

} // namespace Test_Version
