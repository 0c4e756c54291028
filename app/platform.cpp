#include "app/script/script_bindings.hpp"

#include <memory>

#include "engine/headless/headless_backend.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/services/adverts.hpp"
#include "engine/services/url.hpp"
#include "engine/services/url_launcher.hpp"
#include "engine/util/log.hpp"

namespace app {

bool ChooseBackend(bool headlessAsked) {
  (void)headlessAsked;
  engine::FrameLoop::SetBackend(std::make_unique<engine::HeadlessBackend>());
  // A headless run never opens a browser or mail client; it records what it would open.
  engine::Url::SetLauncher(std::make_unique<engine::RecordingUrlLauncher>());
  return true;
}

bool SaveScreenshot(const std::string& file) {
  engine::Log::Error("no screenshot: " + file);
  return false;
}

void SetNextAdvertOutcome(const std::string& outcome) {
  using engine::AdvertOutcome;
  AdvertOutcome next = outcome == "complete" ? AdvertOutcome::Complete
                       : outcome == "skip"   ? AdvertOutcome::Skip
                       : outcome == "close"  ? AdvertOutcome::Close
                                             : AdvertOutcome::None;
  engine::Adverts::SetNextOutcome(next);
}

} // namespace app
