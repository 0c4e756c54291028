#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/loop/main_thread_dispatcher.hpp"
#include "engine/util/log.hpp"

namespace engine {

// Holds a caller's callback for a service that answers once (an advert closing, the rating
// dialog): the first answer runs it, any later one is dropped with a warning, and an answer
// given while the handing-out call is still running is posted to the next main-thread drain,
// so callers never see their callback inside the call that took it.
template <class... Args>
class OneAnswer final {
 public:
  OneAnswer(std::function<void(Args...)> callback, std::string what)
      : shared_(std::make_shared<Shared>(Shared{std::move(callback), std::move(what)})) {}

  // The callback to hand to the provider; copies share one answer.
  std::function<void(Args...)> Callback() const {
    return [shared = shared_](Args... args) {
      if (shared->answered) {
        Log::Warning(shared->what + " answered more than once; later answers are ignored");
        return;
      }
      shared->answered = true;
      std::function<void(Args...)> callback = std::move(shared->callback);
      if (!callback) return;
      if (shared->insideCall) {
        MainThreadDispatcher::Post([callback = std::move(callback), args...] { callback(args...); });
      } else {
        callback(args...);
      }
    };
  }

  // The handing-out call returns: answers from now on run at once.
  void LeaveCall() { shared_->insideCall = false; }

 private:
  struct Shared {
    std::function<void(Args...)> callback;
    std::string what;
    bool insideCall = true;
    bool answered = false;
  };
  std::shared_ptr<Shared> shared_;
};

} // namespace engine
