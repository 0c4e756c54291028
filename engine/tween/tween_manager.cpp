/*
 * Keeps the tweens in one owning list and gives each a numbered slot, whose generation tells a
 * handle whether the slot still holds the tween it was made for. AddImpl files a tween; Update
 * frees those that ended in earlier frames, then steps the rest. Killing and querying scan the
 * same list and free nothing, so a callback may end or add tweens while a loop is running.
 */
#include "engine/tween/tween_manager.hpp"

#include <vector>

#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "engine/util/process_static.hpp"

namespace engine {
namespace {

struct Slot {
  Tween* tween = nullptr;
  // Starts at 1 because a handle uses 0 for no tween.
  std::uint32_t generation = 1;
};

struct State {
  std::vector<std::unique_ptr<Tween>> tweens;  // creation order, nested ones included
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
};

State& GetState() {
  // Never freed: statics that go away at exit may still hold handles.
  return LeakedProcessStatic<State>(ResetStep::Tweens, &TweenManager::Reset);
}

void ReleaseSlot(State& s, const Tween* tween, std::uint32_t index) {
  Slot& slot = s.slots[index];
  // A slot already released no longer matches, so its index cannot enter the free list twice.
  if (slot.tween != tween) return;
  slot.tween = nullptr;
  // Raising the generation cuts off the handles made so far. At the wrap from 4294967295 to 0 it
  // moves on to 1, keeping 0 free.
  if (++slot.generation == 0) slot.generation = 1;
  s.freeSlots.push_back(index);
}

} // namespace

void TweenManager::AddImpl(std::unique_ptr<Tween> tween, const Object* written, bool writes) {
  State& s = GetState();
  std::uint32_t index = 0;
  if (!s.freeSlots.empty()) {
    index = s.freeSlots.back();
    s.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(s.slots.size());
    s.slots.push_back({});
  }
  s.slots[index].tween = tween.get();
  tween->slot_ = index;
  tween->generation_ = s.slots[index].generation;
  if (writes) {
    tween->writes_ = true;
    if (written != nullptr) {
      tween->written_ = written->id();
      tween->SetTarget(written);
    } else {
      Log::Error("a tween was made on a null target; it ends on its first step");
    }
  }
  s.tweens.push_back(std::move(tween));
}

void TweenManager::Update() {
  State& s = GetState();
  std::int64_t frame = Time::frameCount();
  // Slots go first, while the tweens they are compared with still exist; the erase below uses the
  // same condition. A tween that ended in frame 10 stays through frame 10 and goes in the next
  // update after it.
  for (const auto& tween : s.tweens) {
    if (tween->retired_ && tween->retiredFrame_ < frame) ReleaseSlot(s, tween.get(), tween->slot_);
  }
  std::erase_if(s.tweens, [frame](const auto& tween) { return tween->retired_ && tween->retiredFrame_ < frame; });

  // Tweens added by callbacks during this loop wait for the next frame.
  const std::size_t count = s.tweens.size();
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  // Goes by index because a callback inside Step may add a tween and make the vector reallocate.
  // Nested tweens are passed over, since this loop steps top-level ones only.
  for (std::size_t i = 0; i < count; ++i) {
    Tween* tween = s.tweens[i].get();
    if (tween->retired_ || tween->parent_ != nullptr) continue;
    tween->Step(tween->ignoreTimeScale_ ? unscaled : scaled);
  }
}

int TweenManager::Kill(const Object* target, bool complete) {
  if (target == nullptr) return 0;
  const ObjectId id = target->id();
  return KillTopLevel(complete, [id](const Tween& tween) { return tween.target_ == id || tween.owner_ == id; });
}

int TweenManager::KillAll(bool complete) {
  return KillTopLevel(complete, [](const Tween&) { return true; });
}

int TweenManager::KillTopLevel(bool complete, const std::function<bool(const Tween&)>& match) {
  std::vector<Tween*> found;
  for (const auto& tween : GetState().tweens) {
    if (!tween->retired_ && tween->parent_ == nullptr && match(*tween)) found.push_back(tween.get());
  }
  // Ended tweens stay allocated until a later frame, so these pointers hold even when one
  // tween's callbacks end or add others.
  int killed = 0;
  for (Tween* tween : found) {
    // The callbacks of an earlier kill may have ended this one already; it is then not counted.
    if (!tween->IsActive()) continue;
    tween->Kill(complete);
    ++killed;
  }
  return killed;
}

bool TweenManager::IsTweening(const Object* target) {
  if (target == nullptr) return false;
  const ObjectId id = target->id();
  for (const auto& tween : GetState().tweens) {
    // Nested tweens do not count here, though ActiveCount includes them.
    if (tween->retired_ || tween->parent_ != nullptr) continue;
    if (tween->target_ == id || tween->owner_ == id) return true;
  }
  return false;
}

std::size_t TweenManager::ActiveCount() {
  std::size_t count = 0;
  for (const auto& tween : GetState().tweens) count += tween->retired_ ? 0 : 1;
  return count;
}

Tween* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) {
  State& s = GetState();
  if (generation == 0 || index >= s.slots.size()) return nullptr;
  const Slot& slot = s.slots[index];
  return slot.generation == generation ? slot.tween : nullptr;
}

void TweenManager::Reset() {
  State& s = GetState();
  // The slots outlive the reset with raised generations. If they were cleared too, generations
  // would start at 1 again and an old handle could match a new tween.
  for (const auto& tween : s.tweens) ReleaseSlot(s, tween.get(), tween->slot_);
  s.tweens.clear();
}

} // namespace engine
