/*
 * Shows the model's current row: beforeShow takes it and subscribes, and afterDismiss
 * unsubscribes.
 */
#include "game/screens/game_window/game_soar_page.hpp"

#include <string>

#include "game/data/model/application_model.hpp"

namespace Test_Version {

void _GameSoarPage::beforeShow() {
  TakeRow(_ApplicationModel::SoarModeCurrRow());
  rowConnection_ = _ApplicationModel::onSoarModeCurrRowChanged().Add([this](int row) { TakeRow(row); });
}

void _GameSoarPage::afterDismiss() { rowConnection_.Disconnect(); }

// Writes only on a change of the row.
void _GameSoarPage::TakeRow(int row) {
  // soarTarget outlives a dismissal, so a new show with the same row keeps the text already there.
  if (row == soarTarget) return;
  soarTarget = row;
  if (engine::Text* text = targetCntTex.Get()) text->SetText(std::to_string(row));
}

} // namespace Test_Version
