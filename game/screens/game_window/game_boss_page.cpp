#include "game/screens/game_window/game_boss_page.hpp"

#include <algorithm>
#include <string>

#include "game/data/model/application_model.hpp"

namespace Test_Version {

void _GameBossPage::beforeShow() {
  totalHealthPoint = _ApplicationModel::BossHitPoint();
  currHealthPoint = totalHealthPoint;
  if (engine::Image* bar = barProgress.Get()) bar->SetFillAmount(1.0f);
  WriteText();
  injuredConnection_ = _ApplicationModel::onBossInjured().Add([this](int damage) { OnInjured(damage); });
}

void _GameBossPage::afterDismiss() { injuredConnection_.Disconnect(); }

void _GameBossPage::OnInjured(int damage) {
  currHealthPoint -= damage;
  // The quotient may go below 0 on an overkill; a boss without hit points has an empty bar
  // rather than a NaN one.
  const float fill =
      totalHealthPoint != 0 ? static_cast<float>(currHealthPoint) / static_cast<float>(totalHealthPoint) : 0.0f;
  if (engine::Image* bar = barProgress.Get()) bar->SetFillAmount(fill);
  WriteText();
}

void _GameBossPage::WriteText() {
  if (engine::Text* text = hpTex.Get()) {
    text->SetText(std::to_string(std::max(currHealthPoint, 0)) + "/" + std::to_string(totalHealthPoint));
  }
}

} // namespace Test_Version
