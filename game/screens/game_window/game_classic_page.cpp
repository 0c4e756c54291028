/*
 * Shows the target count while the page is up, following the model from beforeShow until
 * afterDismiss disconnects.
 */
#include "game/screens/game_window/game_classic_page.hpp"

#include <string>

#include "game/data/model/application_model.hpp"

namespace Test_Version {

void _GameClassicPage::beforeShow() {
  // Written directly, as the subscription below only brings later changes.
  WriteCount(_ApplicationModel::ClassicModeTargetCnt());
  countConnection_ = _ApplicationModel::onClassicModeTargeCntChanged().Add([this](int count) { WriteCount(count); });
}

void _GameClassicPage::afterDismiss() { countConnection_.Disconnect(); }

void _GameClassicPage::WriteCount(int count) {
  if (engine::Text* text = targetCntTex.Get()) text->SetText(std::to_string(count));
}

} // namespace Test_Version
