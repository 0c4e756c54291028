/*
 * Drives coroutines from one process-wide list of entries. Start moves the coroutine out of its
 * Routine into an entry, lists it and runs the first step. At each co_await an await_transform
 * overload writes the wait into the entry, and RunDue or RunEndOfFrame later resumes the entries
 * whose wait is over. Finish destroys the coroutine and marks the entry done, but the entry stays
 * listed until a tier 1 pass of RunDue sweeps it out, so the loops here have to skip done entries.
 */
#include "engine/core/routine.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "engine/util/process_static.hpp"

namespace engine {
namespace {

// Delays arrive as floats (0.1f is a little above 0.1) and 1/60 is not exact in binary:
// without slack a wait of a whole number of frames would take one frame more.
constexpr double kTimeEpsilon = 1e-5;

struct SchedulerState {
  std::vector<std::shared_ptr<RoutineEntry>> entries;  // start order
};

SchedulerState& State() { return LeakedProcessStatic<SchedulerState>(ResetStep::Routines, &RoutineScheduler::Clear); }

bool IsDue(RoutineEntry& e) {
  switch (e.wait) {
    case RoutineEntry::Wait::None:
      return true;
    case RoutineEntry::Wait::Frames:
      return Time::frameCount() >= e.resumeFrame;
    case RoutineEntry::Wait::Seconds:
      // Never in the frame that started the wait, however short the wait.
      return Time::frameCount() >= e.resumeFrame && Time::time() + kTimeEpsilon >= e.until;
    case RoutineEntry::Wait::Realtime:
      return Time::frameCount() >= e.resumeFrame && Time::realtimeSinceStartup() + kTimeEpsilon >= e.until;
    // These are resumed by RunEndOfFrame, which tests the wait kind itself, so the routine phase
    // has to pass over them.
    case RoutineEntry::Wait::EndOfFrame:
      return false;
    case RoutineEntry::Wait::Until:
      try {
        return e.condition();
      } catch (const std::exception& ex) {
        Log::Error(std::string("exception in a routine's wait condition: ") + ex.what());
        // Answering "due" with the stop request set makes Resume finish the routine instead of
        // continuing its body.
        e.stopRequested = true;
        return true;
      }
    case RoutineEntry::Wait::Other:
      return e.awaited == nullptr || e.awaited->done;
  }
  return false;
}

// Destroying the handle runs the destructors of the routine's locals, so the coroutine must be
// suspended here. Waiters are not resumed from here: after a plain stop they find done through
// awaited in a later IsDue.
void Finish(RoutineEntry& e) {
  if (e.handle) {
    e.handle.destroy();
    e.handle = {};
  }
  e.done = true;
  e.awaited.reset();
  e.condition = nullptr;
}

void Resume(const std::shared_ptr<RoutineEntry>& keep) {
  RoutineEntry& e = *keep;
  if (e.done || e.running) return;
  if (e.stopRequested) {
    Finish(e);
    return;
  }
  // The old wait is cleared before resuming, because the body writes its next wait into the same
  // fields while resume() runs.
  e.wait = RoutineEntry::Wait::None;
  e.awaited.reset();
  e.condition = nullptr;
  e.running = true;
  e.handle.resume();
  e.running = false;
  // The final suspend keeps the coroutine's memory alive, so done() can still be asked here and
  // Finish does the destroying.
  if (e.stopRequested || e.handle.done()) {
    Finish(e);
    // Whoever waited for this routine goes on at once.
    std::vector<std::weak_ptr<RoutineEntry>> waiters = std::move(e.waiters);
    e.waiters.clear();
    for (auto& w : waiters) {
      // A waiter may have been stopped or dropped since it registered, hence the lock and the
      // check that it still waits on a routine.
      if (auto waiter = w.lock(); waiter && waiter->wait == RoutineEntry::Wait::Other && !waiter->done) {
        Resume(waiter);
      }
    }
  }
}

// A coroutine cannot be destroyed while it executes, so a routine that stops itself only gets the
// request, which Resume honours once control is back.
void StopEntry(const std::shared_ptr<RoutineEntry>& e) {
  if (e->done) return;
  if (e->running) {
    e->stopRequested = true;  // destroyed when it next suspends
    return;
  }
  Finish(*e);
}

} // namespace

// The entry expires after the scheduler lets go of it, so an old handle simply reads as not
// running.
bool RoutineHandle::IsRunning() const {
  auto e = entry_.lock();
  return e && !e->done && !e->stopRequested;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

// Only a routine that was never started still has a handle here; Start takes it away, so the
// coroutine is not destroyed twice.
Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Rethrows the current exception to learn its type. Returning normally sends the coroutine to its
// final suspend, so Resume finishes it and wakes its waiters as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("exception in a routine, which ends here: ") + e.what());
  } catch (...) {
    Log::Error("unknown exception in a routine, which ends here");
  }
}

// Started at time 2.0 in frame 10, a wait of 0.5 gives until 2.5 and resumeFrame 11; both must be
// reached.
Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
  entry->wait = RoutineEntry::Wait::Seconds;
  entry->until = Time::time() + wait.seconds;
  entry->resumeFrame = Time::frameCount() + 1;
  return {entry, false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
  entry->wait = RoutineEntry::Wait::Realtime;
  entry->until = Time::realtimeSinceStartup() + wait.seconds;
  entry->resumeFrame = Time::frameCount() + 1;
  return {entry, false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
  return await_transform(WaitForFrames{1});
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForFrames wait) {
  entry->wait = RoutineEntry::Wait::Frames;
  // Zero or negative counts become one frame; 3 asked for in frame 10 resumes in frame 13.
  entry->resumeFrame = Time::frameCount() + std::max(wait.frames, 1);
  return {entry, false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
  entry->wait = RoutineEntry::Wait::EndOfFrame;
  return {entry, false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil wait) {
  // A condition that already holds costs no suspension. If it throws here, the exception rises in
  // the routine's own body, not in IsDue.
  if (wait.condition && wait.condition()) return {entry, true};
  entry->wait = RoutineEntry::Wait::Until;
  entry->condition = std::move(wait.condition);
  // Calling an empty std::function throws, so a missing condition is replaced by one that is met
  // at the next check.
  if (!entry->condition) entry->condition = [] { return true; };
  return {entry, false};
}

// Start runs the first step of the sub-routine at once. If it ends within that step, the overload
// below finds it done and the caller goes on without suspending.
Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine sub) {
  RoutineHandle handle = RoutineScheduler::Start(entry->owner, std::move(sub));
  return await_transform(handle);
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(RoutineHandle other) {
  auto target = other.entry().lock();
  if (!target || target->done) return {entry, true};
  entry->wait = RoutineEntry::Wait::Other;
  // Shared ownership keeps done readable after the list drops the target. The way back is weak, so
  // the two entries do not keep each other alive.
  entry->awaited = target;
  target->waiters.push_back(entry->self);
  return {entry, false};
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.handle_) return {};
  auto entry = std::make_shared<RoutineEntry>();
  entry->handle = std::exchange(routine.handle_, {});
  // The promise needs its entry before the first resume, since every await_transform writes
  // through it.
  entry->handle.promise().entry = entry.get();
  entry->self = entry;
  entry->owner = owner;
  entry->ownerId = owner ? owner->id() : ObjectId{};
  entry->tier = owner ? owner->RoutineTier() : 1;
  // Listed before its first step, so sub-routines started in that step come after it in start
  // order.
  State().entries.push_back(entry);
  Resume(entry);  // the first step runs inside the call that starts it
  return RoutineHandle(entry);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto e = handle.entry().lock()) StopEntry(e);
}

void RoutineScheduler::StopAll(const Component* owner) {
  // Copy: finishing a routine can run destructors of its locals.
  std::vector<std::shared_ptr<RoutineEntry>> entries = State().entries;
  for (const auto& e : entries) {
    if (e->owner == owner && !e->done) StopEntry(e);
  }
}

void RoutineScheduler::RunDue(int tier) {
  auto& entries = State().entries;
  // Routines started during the pass are in the list too; their waits are not due yet.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The copy keeps the entry alive and the reference valid while the routine runs, as it may
    // start others and make the vector reallocate.
    std::shared_ptr<RoutineEntry> e = entries[i];
    if (e->tier != tier || e->done || e->running) continue;
    if (e->stopRequested) {
      Finish(*e);
      continue;
    }
    if (IsDue(*e)) Resume(e);
  }
  // Removal waits until the loop is over, so no index shifts during a pass. Finished entries of
  // both tiers go here.
  if (tier == 1) std::erase_if(entries, [](const auto& e) { return e->done; });
}

// A routine that waits for the end of frame again has been passed already and resumes next time;
// one started during this pass is appended and still reached.
void RoutineScheduler::RunEndOfFrame() {
  auto& entries = State().entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::shared_ptr<RoutineEntry> e = entries[i];
    if (!e->done && !e->running && e->wait == RoutineEntry::Wait::EndOfFrame) Resume(e);
  }
}

std::size_t RoutineScheduler::Count() {
  return static_cast<std::size_t>(
      std::count_if(State().entries.begin(), State().entries.end(), [](const auto& e) { return !e->done; }));
}

// The list is moved out first, because destructors run by Finish may call the scheduler. A running
// routine is skipped, since it cannot be destroyed while it executes.
void RoutineScheduler::Clear() {
  std::vector<std::shared_ptr<RoutineEntry>> entries = std::move(State().entries);
  State().entries.clear();
  for (const auto& e : entries) {
    if (!e->done && !e->running) Finish(*e);
  }
}

} // namespace engine
