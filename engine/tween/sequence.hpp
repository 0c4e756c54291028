#pragma once

#include <functional>
#include <vector>

#include "engine/tween/tween.hpp"

namespace engine {

// A time line of tweens and callbacks that plays as one tween, with its own delay, loops and
// callbacks. The tweens placed in it are driven by it (never stepped or killed on their own)
// and end with it. Build it in the call that made it, before its first step: placing a tween
// that has started, or changing a sequence that has, is refused with an error line.
//
// Placement: Append after the current end; Join at the start of the last placed tween;
// Insert at an absolute time. A tween's own delay shifts it further; its loops lengthen it.
// The sequence lasts until its last tween or callback ends. A nested tween reads its start
// values when the sequence first reaches it; its OnStart runs then, its OnUpdate each time
// the sequence moves it, its OnComplete each time the sequence plays it to its end, its
// OnKill when the sequence ends. Callbacks run when the sequence passes their time going
// forward, once per forward loop. The sequence's own time runs linearly; eases are its
// tweens' own.
class Sequence final : public Tween {
 public:
  Sequence();

  Sequence* Append(Tween* tween);
  Sequence* Join(Tween* tween);
  Sequence* Insert(float atTime, Tween* tween);
  Sequence* AppendInterval(float seconds);
  Sequence* AppendCallback(std::function<void()> callback);
  Sequence* InsertCallback(float atTime, std::function<void()> callback);

 protected:
  void Begin() override;
  void Evaluate(double time, bool forward) override;
  void OnLoopBegin(bool restart) override;
  void OnFinish() override;

 private:
  struct Entry {
    double at = 0.0;     // start on this sequence's time line
    double span = 0.0;   // all loops of the tween; 0 for a callback
    Tween* tween = nullptr;  // owned by the manager; null for a callback
    std::function<void()> callback;
    double played = -1.0;    // the tween's time last applied in this loop; -1: not reached
  };

  bool Editable(const char* what) const;
  bool Adopt(Tween* tween);
  void Place(double at, Tween* tween);
  // Moves one tween to `local`; false when that ended this sequence.
  bool Drive(Entry& entry, double local, bool forward);

  std::vector<Entry> entries_;  // sorted by time once playing
  double lastPlacedAt_ = 0.0;
  double previousTime_ = -1.0;  // time of the last forward evaluation in this loop
};

} // namespace engine
