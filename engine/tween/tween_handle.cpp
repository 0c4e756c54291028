/*
 * Looks its tween up afresh on every call and forwards to it only while it is active. Each
 * forwarding method goes through Get(), so a call on an empty or outdated handle does nothing.
 */
#include "engine/tween/tween_handle.hpp"

#include "engine/tween/tween.hpp"
#include "engine/tween/tween_manager.hpp"

namespace engine {

TweenHandle::TweenHandle(const Tween* tween) {
  if (tween != nullptr) *this = tween->handle();
}

Tween* TweenHandle::Get() const {
  if (empty()) return nullptr;
  Tween* tween = TweenManager::Resolve(index_, generation_);
  // An ended tween still resolves until its slot is released, hence the second test.
  return tween != nullptr && tween->IsActive() ? tween : nullptr;
}

bool TweenHandle::IsPlaying() const {
  Tween* tween = Get();
  return tween != nullptr && tween->IsPlaying();
}

void TweenHandle::Kill(bool complete) const {
  if (Tween* tween = Get()) tween->Kill(complete);
}

void TweenHandle::Complete() const {
  if (Tween* tween = Get()) tween->Complete();
}

void TweenHandle::Pause() const {
  if (Tween* tween = Get()) tween->Pause();
}

void TweenHandle::Play() const {
  if (Tween* tween = Get()) tween->Play();
}

} // namespace engine
