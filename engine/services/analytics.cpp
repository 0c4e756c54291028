/*
 * Forwards events and user properties to an installed provider, or else to a JSON-lines one, and
 * keeps a readiness flag with the callbacks waiting on it. SetReady only posts BecomeReady to the
 * main thread's dispatcher, so the flag changes when that post is run. Reset clears the flag and
 * drops waiting callbacks uncalled.
 */
#include "engine/services/analytics.hpp"

#include <utility>
#include <vector>

#include "engine/core/static_reset.hpp"
#include "engine/loop/main_thread_dispatcher.hpp"

namespace engine {
namespace {

struct AnalyticsState {
  JsonLinesAnalytics desktop;
  std::unique_ptr<AnalyticsProvider> installed;
  bool ready = false;
  std::vector<std::function<void()>> readyCallbacks;
};

struct AnalyticsTag {};

AnalyticsState& State() { return ProcessStatic<AnalyticsTag, AnalyticsState>(); }

AnalyticsProvider& Provider() {
  AnalyticsState& s = State();
  return s.installed ? *s.installed : s.desktop;
}

void BecomeReady() {
  AnalyticsState& s = State();
  // A repeated report finds the flag set and stops here, so the waiting callbacks run once.
  if (s.ready) return;
  s.ready = true;
  // The flag is set and the list taken out before the calls, so a callback that itself calls
  // OnReady has its new one run at once and does not alter the list being walked.
  std::vector<std::function<void()>> callbacks = std::move(s.readyCallbacks);
  s.readyCallbacks.clear();
  for (auto& callback : callbacks) callback();
}

} // namespace

void Analytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
  Provider().LogEvent(name, parameters);
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
  Provider().SetUserProperty(name, value);
}

// Touches nothing but the dispatch queue, which is what makes it safe off the main thread.
void Analytics::SetReady() { MainThreadDispatcher::Post(BecomeReady); }

bool Analytics::IsReady() { return State().ready; }

void Analytics::OnReady(std::function<void()> callback) {
  if (!callback) return;
  AnalyticsState& s = State();
  if (s.ready) {
    callback();
  } else {
    s.readyCallbacks.push_back(std::move(callback));
  }
}

void Analytics::SetLogFile(const std::string& path) { State().desktop.SetLogFile(path); }

JsonLinesAnalytics& Analytics::desktop() { return State().desktop; }

void Analytics::SetProvider(std::unique_ptr<AnalyticsProvider> provider) { State().installed = std::move(provider); }

void Analytics::Reset() { State() = AnalyticsState{}; }

} // namespace engine
