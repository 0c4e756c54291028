#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/util/event.hpp"
#include "game/board/bubbles/board_in_play.hpp"
#include "game/board/bubbles/bubble_base_controller.hpp"
#include "game/data/levels/boss_data.hpp"

namespace Test_Version {

// One conveyor of board cells on a Boss level: new bubbles enter at point 0, and after each
// turn the remaining bubbles close up towards the far end while new ones fill the near points.
class _TrackController final : public engine::Component {
 public:
  // Slots by point number; a slot holds a bubble or none. Only scene objects are kept, so a
  // slot whose bubble was destroyed reads as none.
  template <class T>
  class TrackNode {
   public:
    static constexpr int kGrowth = 15;

    TrackNode() : array(kGrowth), maxSize(kGrowth) {}

    int Lenght() const { return rearPtr; }
    // Throws std::out_of_range (with no message) at or beyond the length.
    T* Item(int i) const {
      if (i < 0 || i >= rearPtr) throw std::out_of_range("");
      return array[static_cast<std::size_t>(i)].Get();
    }
    void Add(T* x) {
      if (rearPtr == maxSize) resize(maxSize + kGrowth);
      array[static_cast<std::size_t>(rearPtr++)] = engine::Ref<T>(x);
    }
    // Overwrites slot i, growing to fit.
    void InsertAt(int i, T* x) {
      if (i < 0) return;
      if (i >= maxSize) resize(i + 1);
      rearPtr = std::max(rearPtr, i + 1);
      array[static_cast<std::size_t>(i)] = engine::Ref<T>(x);
    }
    void RemoveAt(int i) {
      if (i >= 0 && i < rearPtr) array[static_cast<std::size_t>(i)] = engine::Ref<T>();
    }
    void MoveNode(int p, int c) {
      if (p == c || p < 0 || c < 0 || p >= rearPtr || c >= rearPtr) return;
      array[static_cast<std::size_t>(c)] = array[static_cast<std::size_t>(p)];
      array[static_cast<std::size_t>(p)] = engine::Ref<T>();
    }
    // Capacity stays.
    void Clear() {
      for (int i = 0; i < rearPtr; ++i) array[static_cast<std::size_t>(i)] = engine::Ref<T>();
      rearPtr = 0;
    }

    std::vector<engine::Ref<T>> array;
    int maxSize = 0;
    int rearPtr = 0;

   private:
    void resize(int capacity) {
      maxSize = capacity;
      array.resize(static_cast<std::size_t>(capacity));
    }
  };

  // Registers a bubble at a cell of the board.
  using SettleAction = std::function<void(int row, int col, _BubbleBaseController* bubble)>;
  // Handed to every bubble the track brings in, called with its object when it is erased.
  using EraseAction = std::function<void(engine::GameObject* bubble)>;

  float _timePerCell = 0.15f;
  int nodeCnt = 0;
  // x = row, y = column; point 0 is the entry.
  std::vector<Vector2Int> pointSet;
  // Local centre of each point in the track object's frame.
  std::vector<engine::Vector2> localPositionSet;
  SettleAction onBubbleSettle;
  EraseAction onBubbleErase;
  TrackNode<_BubbleBaseController> trackNodes;

  // Follows the board's replacements for the rest of this object's life; replaceBubble reads
  // the board's table, so the board must outlive the track. Start does it with the level
  // controller's board when there is one.
  void ListenTo(BubbleBoard& board);
  void InitializeTrack(std::vector<Vector2Int> cells, std::vector<engine::Vector2> positions, SettleAction settle,
                       EraseAction erase);
  void replaceBubble(int row, int col);
  // The next bubble of the boss's supply, fresh from the factory; nullptr (with an error line)
  // when the factory has none of its kind.
  _BubbleBaseController* getRandBubble();
  // Seconds until every bubble of the track is at its cell.
  float FillTrack();
  engine::Routine moveBubbleAnim(engine::Ref<engine::Transform> mover, int startIdx, int endIdx, float timePerCell,
                                 float delayTime);
  void GameEndTrack();

 protected:
  void Start() override;

 private:
  void listen(BubbleBoard& board, std::function<_BubbleBaseController*(int, int)> bubbleAt);
  engine::Vector3 pointPosition(int index) const;

  std::function<_BubbleBaseController*(int, int)> bubbleAt_;
  engine::ScopedConnection replaced_;
  // Advanced when the level ends: a refill's bubble that comes due later belongs to no level.
  std::uint32_t levelUse_ = 0;
};

} // namespace Test_Version
