/*
 * Plays a time line of tweens and callbacks as one tween. The building calls turn each item into
 * an entry and stretch the duration; Begin sorts the entries, and Evaluate turns the sequence's
 * time into each tween's own time for Drive to apply. The played times and previousTime_ record
 * what the current loop has done, and OnLoopBegin readies them for the next. Code called along the
 * way can end the sequence, so retired_ is checked before going on.
 */
#include "engine/tween/sequence.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/util/log.hpp"

namespace engine {

Sequence::Sequence() : Tween(0.0f) {}

Sequence* Sequence::Append(Tween* tween) {
  if (Editable("Append") && Adopt(tween)) Place(duration_, tween);
  return this;
}

Sequence* Sequence::Join(Tween* tween) {
  if (Editable("Join") && Adopt(tween)) Place(lastPlacedAt_, tween);
  return this;
}

Sequence* Sequence::Insert(float atTime, Tween* tween) {
  if (Editable("Insert") && Adopt(tween)) Place(std::max(0.0f, atTime), tween);
  return this;
}

Sequence* Sequence::AppendInterval(float seconds) {
  if (!Editable("AppendInterval")) return this;
  // A Join after an interval starts together with the interval, not after it.
  lastPlacedAt_ = duration_;
  duration_ += std::max(0.0f, seconds);
  return this;
}

Sequence* Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(static_cast<float>(duration_), std::move(callback));
}

Sequence* Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (!Editable("InsertCallback")) return this;
  Entry entry;
  entry.at = std::max(0.0f, atTime);
  entry.callback = std::move(callback);
  duration_ = std::max(duration_, entry.at);
  entries_.push_back(std::move(entry));
  return this;
}

bool Sequence::Editable(const char* what) const {
  if (!stepped_ && !retired_ && parent_ == nullptr) return true;
  Log::Error(std::string("Sequence::") + what + " refused: the sequence has started, ended or been placed");
  return false;
}

bool Sequence::Adopt(Tween* tween) {
  const char* refusal = nullptr;
  if (tween == nullptr) {
    refusal = "no tween";
  } else if (tween->retired_) {
    refusal = "the tween has ended";
  } else if (tween->parent_ != nullptr) {
    refusal = "the tween is in a sequence already";
  } else if (tween->stepped_) {
    refusal = "the tween has started";
  } else if (tween == this) {
    refusal = "a sequence can't hold itself";
  }
  if (refusal != nullptr) {
    Log::Error(std::string("a sequence refused a tween: ") + refusal);
    return false;
  }
  // An endless tween has an infinite total, which would give the sequence an end it never reaches.
  if (tween->loops_ < 0) {
    Log::Warning("endless loops inside a sequence play once");
    tween->loops_ = 1;
  }
  if (tween->speedBased_) {
    Log::Warning("a speed-based tween inside a sequence takes its speed as its duration");
    tween->speedBased_ = false;
  }
  tween->parent_ = this;
  return true;
}

void Sequence::Place(double at, Tween* tween) {
  Entry entry;
  // Appended at 2 with a delay of 0.5 and two loops of 1 second, a tween gets at 2.5, span 2, and
  // the sequence lasts to 4.5. Both values are fixed here, so delay, duration and loops must be
  // set before placing. lastPlacedAt_ leaves the delay out, so a joined tween doesn't inherit it.
  entry.at = at + tween->delay_;
  entry.span = tween->TotalDuration();
  entry.tween = tween;
  lastPlacedAt_ = at;
  duration_ = std::max(duration_, entry.at + entry.span);
  entries_.push_back(std::move(entry));
}

void Sequence::Begin() {
  // Stable, so tweens with equal starts keep their placing order and the later one writes last
  // going forward. Evaluate's early break relies on this sorting.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.at < b.at; });
}

void Sequence::Evaluate(double time, bool forward) {
  if (forward) {
    for (Entry& entry : entries_) {
      if (time < entry.at) break;
      if (entry.tween == nullptr) {
        // Runs only on the step that crosses its time. previousTime_ is -1 at the start of a loop,
        // so a callback at 0 runs too.
        if (previousTime_ < entry.at) {
          Invoke(entry.callback);
          if (retired_) return;
        }
        continue;
      }
      // Capped at the span, so a tween that a long step jumps over still reaches its end; after
      // that its time equals played and it is left alone.
      double local = std::min(time - entry.at, entry.span);
      if (local != entry.played && !Drive(entry, local, true)) return;
    }
    previousTime_ = time;
    return;
  }
  // Backward, latest first, so where tweens overlap the earliest one has the last word.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    Entry& entry = *it;
    if (entry.tween == nullptr || entry.played < 0.0) continue;
    double local = std::clamp(time - entry.at, 0.0, entry.span);
    if (local != entry.played && !Drive(entry, local, false)) return;
  }
}

bool Sequence::Drive(Entry& entry, double local, bool forward) {
  Tween* tween = entry.tween;
  if (!tween->TargetAlive()) {
    Root()->Finish(false);
    return false;
  }
  // begun_ stays set across the sequence's loops, so start values are read and OnStart runs only
  // the first time.
  if (!tween->begun_ && !tween->BeginPlay()) return false;
  double before = entry.played;
  entry.played = local;
  tween->Advance(local);
  if (retired_) return false;
  Invoke(tween->onUpdate_);
  if (retired_) return false;
  // Only the step that arrives at the end counts. A tween of zero span completes too, since before
  // is -1 on its first visit.
  if (forward && local >= entry.span && before < entry.span) {
    Invoke(tween->onComplete_);
    if (retired_) return false;
  }
  return true;
}

void Sequence::OnLoopBegin(bool restart) {
  previousTime_ = -1.0;
  // A yoyo turn keeps the played times, because the backward loop sets out from where the tweens
  // stand.
  if (!restart) return;
  // Wind back latest first, so where tweens write the same value the earliest one's start value is
  // what remains.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    Entry& entry = *it;
    if (entry.tween == nullptr || entry.played < 0.0) continue;
    if (entry.played > 0.0) {
      if (!entry.tween->TargetAlive()) {
        Root()->Finish(false);
        return;
      }
      entry.tween->Advance(0.0);
      if (retired_) return;
    }
    entry.played = -1.0;
  }
}

void Sequence::OnFinish() {
  for (Entry& entry : entries_) {
    // Finish is called directly because Kill refuses nested tweens; false keeps their OnComplete
    // from running again.
    if (entry.tween != nullptr) entry.tween->Finish(false);
  }
}

} // namespace engine
