/*
 * Builds a column of chapter cards, then refreshes and positions it on each show. initScroll
 * records the view and content heights that getPositionNormalized relies on, and fills
 * chapterItems, which updateInfo and beforeDismiss walk. Each card is given a callback into
 * interactionClickMsg, so the hint of a locked card comes back to the page and runs as a toast.
 */
#include "game/screens/main_pages/main_gallery_page.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/util/log.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {
namespace {

constexpr float kToastMove = 0.2f;
constexpr float kToastHold = 1.0f;
constexpr float kToastRise = 100.0f;

} // namespace

void _MainGalleryPage::initPage() { initScroll(); }

void _MainGalleryPage::initScroll() {
  engine::ScrollRect* scroll = chapterScroll.Get();
  engine::RectTransform* content = scroll != nullptr ? scroll->content().Get() : nullptr;
  if (content == nullptr) {
    engine::Log::Error("gallery page: no scroll content for the chapter cards");
    return;
  }
  // A list that does not load leaves the gallery empty; the error line says why.
  std::vector<ChapterInfo> chapters = ChapterInfo::LoadList(jsonAsset).value_or(std::vector<ChapterInfo>{});
  viewHeight = scroll->viewportHeight();
  // Each chapter takes one itemHeight, so 3 chapters make a content 3420 high.
  scrollHeight = static_cast<float>(chapters.size()) * itemHeight;
  content->SetSizeDelta({content->sizeDelta().x, scrollHeight});
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    engine::GameObject* object = engine::Instantiate(chapterItemPref, content);
    ChapterItemCtrl* card = object != nullptr ? object->GetComponent<ChapterItemCtrl>() : nullptr;
    if (card == nullptr) {
      engine::Log::Error("gallery page: the card template makes no chapter card");
      // The object just made is removed, and the loop ends because the same template serves the
      // remaining chapters too.
      if (object != nullptr) engine::Object::Destroy(object);
      return;
    }
    object->SetName("chapter item " + std::to_string(chapters[i].chapterIdx));
    card->InitChapterInfo(chapters[i], [this](const std::string& msg) { interactionClickMsg(msg); });
    if (engine::RectTransform* rect = object->rectTransform()) {
      // The centre of slot i: card 0 sits at 570, card 1 at 1710.
      rect->SetAnchoredPosition({0.0f, (static_cast<float>(i) + 0.5f) * itemHeight});
    }
    chapterItems.emplace_back(card);
  }
}

void _MainGalleryPage::afterShow() { updateInfo(); }

void _MainGalleryPage::updateInfo() {
  const int levelID = _ApplicationModel::LevelID();
  // Stays -1 when no card is in progress, and the list then scrolls to its top end.
  int progress = -1;
  for (const engine::Ref<ChapterItemCtrl>& item : chapterItems) {
    ChapterItemCtrl* card = item.Get();
    if (card == nullptr) continue;
    card->UpdateChapterInfo(levelID);
    // Chapter indices count from 1 and slots from 0: chapter 3 is slot 2, centred at 2850. This
    // holds while the list is in index order without gaps.
    if (card->IsProgress()) progress = card->ChapterIdx() - 1;
  }
  const float position =
      progress < 0 ? 1.0f : getPositionNormalized((static_cast<float>(progress) + 0.5f) * itemHeight);
  if (engine::ScrollRect* scroll = chapterScroll.Get()) scroll->SetVerticalNormalizedPosition(position);
}

float _MainGalleryPage::getPositionNormalized(float position) const {
  // A list no taller than its view does not scroll.
  if (scrollHeight <= viewHeight) return 0.0f;
  const float half = viewHeight / 2.0f;
  if (half > position) return 0.0f;
  if (position > scrollHeight - half) return 1.0f;
  // Half a view below the card's centre is where the view's bottom edge has to be, and the divisor
  // is how far that edge can travel. With a view of 2000 and five cards (5700), centre 2850 gives
  // 1850 / 3700 = 0.5, while centre 570 has already returned 0. The first test of the method keeps
  // the divisor above zero.
  return std::clamp((position - half) / (scrollHeight - viewHeight), 0.0f, 1.0f);
}

void _MainGalleryPage::beforeDismiss() {
  for (const engine::Ref<ChapterItemCtrl>& item : chapterItems) {
    if (ChapterItemCtrl* card = item.Get()) card->OnDismissPage();
  }
}

void _MainGalleryPage::interactionClickMsg(const std::string& msg) {
  engine::Text* text = hintText.Get();
  if (text == nullptr) return;
  text->SetText(kHintPrefix + msg);
  engine::Transform* parent = text->transform()->parent();
  auto* body = parent != nullptr ? dynamic_cast<engine::RectTransform*>(parent) : nullptr;
  if (body == nullptr) return;
  // Has to come before the reset: a toast still running from an earlier tap would go on writing
  // the position.
  engine::tween::Kill(body);
  body->SetAnchoredPosition({0.0f, -kToastRise});
  // Rises from -100 to 0 in 0.2 s, rests 1 s and leaves to 100 in 0.2 s. The fade below uses the
  // same times, so both end together after 1.4 s. SetTarget files the sequence under the body, the
  // key that Kill uses on the next tap.
  engine::tween::CreateSequence()
      ->Append(engine::tween::DOAnchorPosY(body, 0.0f, kToastMove))
      ->AppendInterval(kToastHold)
      ->Append(engine::tween::DOAnchorPosY(body, kToastRise, kToastMove))
      ->SetTarget(body);
  // The fade is optional; without a CanvasGroup the toast only moves. The alpha is not reset
  // first, so a repeated tap fades in from whatever value the group has.
  if (engine::CanvasGroup* group = body->gameObject()->GetComponent<engine::CanvasGroup>()) {
    engine::tween::Kill(group);
    engine::tween::CreateSequence()
        ->Append(engine::tween::DOFade(group, 1.0f, kToastMove))
        ->AppendInterval(kToastHold)
        ->Append(engine::tween::DOFade(group, 0.0f, kToastMove))
        ->SetTarget(group);
  }
}

} // namespace Test_Version
