#include "game/screens/displays/coins_display.hpp"

#include <string>

#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {

void _CoinsDisplay::setCoinCntTex(int coinsCnt) {
  if (engine::Text* text = coinsCntTex.Get()) text->SetText(std::to_string(coinsCnt));
}

void _CoinsDisplay::displayCoinCnt(int coinsCnt) {
  engine::Text* text = coinsCntTex.Get();
  if (isGetCoinAnimOn && text != nullptr) {
    // A fly-in credits icon by icon: each landing starts the pulse again rather than
    // stacking a second one on the first.
    pulse_.Kill();
    engine::Transform* rect = text->transform();
    engine::Sequence* pulse = engine::tween::CreateSequence();
    pulse->Append(engine::tween::DOScale(rect, kPulseScale, kPulseDuration))
        ->Append(engine::tween::DOScale(rect, 1.0f, kPulseDuration))
        ->SetTarget(rect);
    pulse_ = pulse;
  }
  setCoinCntTex(coinsCnt);
}

void _CoinsDisplay::OnEnable() {
  setCoinCntTex(_ApplicationModel::CoinsCnt());
  coinsConnection_ = _ApplicationModel::onCoinsCntChanged().Add([this](int coinsCnt) { displayCoinCnt(coinsCnt); });
}

void _CoinsDisplay::OnDisable() { coinsConnection_.Disconnect(); }

} // namespace Test_Version
