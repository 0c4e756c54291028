#pragma once

#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "game/data/constants/chapter_info.hpp"

// One chapter's card in a gallery: its picture and names, its progress for a level id, a
// hint when it is still locked and the tips of its chest. Both generations' galleries build it.
class ChapterItemCtrl final : public engine::Component {
 public:
  enum class ChapterState { Lock = 0, Process = 1, Complete = 2 };

  static constexpr const char* kLockClickState = "chapter_item_lock_click";
  static constexpr float kTipsSeconds = 2.0f;

  // Once per card: the record, its picture and its layout for the model's level id.
  void InitChapterInfo(ChapterInfo chapterInfo, std::function<void(const std::string&)> callBack);
  // The layout for a 0-based level id.
  void UpdateChapterInfo(int currLevel);
  void OnDismissPage();

  // "Reach Level {0} to\nunlock this chapter!" with the 1-based level number.
  static std::string LockHint(int levelNumber);

  bool IsProgress() const { return currState == ChapterState::Process; }
  int ChapterIdx() const { return chapterIdx; }

  ChapterInfo info;
  int chapterIdx = -1;
  ChapterState currState = ChapterState::Lock;

  engine::Ref<engine::Image> surfacePlot;
  engine::Ref<engine::Text> mainTitleTex;
  engine::Ref<engine::Text> subTitleTex;
  engine::Ref<engine::Text> levelHint;
  engine::Ref<engine::Text> processTex;
  engine::Ref<engine::Image> fillBar;
  engine::Ref<engine::GameObject> bottomCmplBefore;
  engine::Ref<engine::GameObject> bottomCmplAfter;
  engine::Ref<engine::GameObject> lockedPlot;
  engine::Ref<engine::Button> thisBtn;
  engine::Ref<engine::Button> chestBtn;
  engine::Ref<engine::GameObject> tipsContent;
  bool isShowTips = false;
  engine::Ref<engine::Animator> states;
  // Given by the gallery; a gallery that gives none shows no hint.
  std::function<void(const std::string&)> clickInteraction;

 protected:
  void Awake() override;

 private:
  void onChapterItemClicked();
  void onShowTipsBtnClicked();
  void HideTips();

  engine::ScopedConnection thisConnection_;
  engine::ScopedConnection chestConnection_;
};
