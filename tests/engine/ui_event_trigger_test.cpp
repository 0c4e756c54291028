/*
 * Plays whole drags and taps through the input queue and checks which EventTrigger entries run,
 * and in what order. Both tests fill the trigger with entries that write to one journal on the
 * fixture, run a gesture frame by frame and then compare the journal. The trigger shares the touch
 * with a scroll view on its own object in one test and with a button on its parent in the other,
 * so the tests also read the content's position and the click count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "tests/engine/ui_fixture.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using Type = EventTrigger::Type;

class EventTriggerTest : public UITest {
 protected:
  // The path needs at least one point: the first is the press, and the release repeats the last.
  // Each touch gets a frame of its own.
  void Drag(std::initializer_list<Vector2> path) {
    auto it = path.begin();
    Input::QueueTouch(TouchPhase::Began, *it);
    RunFrames(1);
    for (++it; it != path.end(); ++it) {
      Input::QueueTouch(TouchPhase::Moved, *it);
      RunFrames(1);
    }
    Input::QueueTouch(TouchPhase::Ended, *(path.end() - 1));
    RunFrames(1);
  }

  // An entry that writes "what x" with the pointer's x.
  EventTrigger::Entry Note(Type type, const std::string& what) {
    // The entry keeps the fixture's this, so it must not run after the test ends. The cast to int
    // makes the text "520" and not "520.000000".
    return {type, [this, what](PointerEventData& data) {
              journal.push_back(what + " " + std::to_string(static_cast<int>(data.position.x)));
            }};
  }

  std::vector<std::string> journal;
};

TEST_F(EventTriggerTest, BesideAScrollViewItGetsEachDragEventInEntryOrder) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* view = MakeElement("View", canvas->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
  view->AddComponent<Image>();
  GameObject* content = MakeElement("Content", view->transform(), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {1200, 400}});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->SetContent(content->rectTransform());
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);
  auto* trigger = view->AddComponent<EventTrigger>();
  // The entries are out of gesture order on purpose: the event decides when an entry runs, and the
  // list only ranks entries of the same type.
  trigger->triggers.push_back(Note(Type::EndDrag, "end"));
  trigger->triggers.push_back(Note(Type::BeginDrag, "begin"));
  trigger->triggers.push_back(Note(Type::Drag, "drag"));
  trigger->triggers.push_back(Note(Type::BeginDrag, "begin again"));
  // Added while the list is run: it waits for the next drag.
  trigger->triggers.push_back({Type::BeginDrag, [this, trigger](PointerEventData&) {
                                 // Five entries become six on the first drag; on the second the
                                 // size is already six, so nothing more is added.
                                 if (trigger->triggers.size() == 5) trigger->triggers.push_back(Note(Type::BeginDrag, "late"));
                               }});

  Drag({{540, 960}, {520, 960}, {500, 960}});
  EXPECT_THAT(journal, ElementsAre("begin 520", "begin again 520", "drag 520", "drag 500", "end 500"));
  // The content follows the finger's full travel, 500 - 540 = -40, including the part before the
  // drag began.
  EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition().x, -40.0f) << "the scroll view moved as well";

  journal.clear();
  Drag({{540, 960}, {560, 960}});
  EXPECT_THAT(journal, ElementsAre("begin 560", "begin again 560", "late 560", "drag 560", "end 560"));

  // Below the drag threshold nothing drags; a switched-off trigger hears nothing.
  journal.clear();
  Drag({{540, 960}, {545, 960}});
  trigger->SetEnabled(false);
  Drag({{540, 960}, {600, 960}});
  EXPECT_THAT(journal, ::testing::IsEmpty());
}

TEST_F(EventTriggerTest, OnAButtonsChildItTakesTheDragButATapStillClicks) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* buttonObject = MakeElement("Button", canvas->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
  buttonObject->AddComponent<Image>();
  int clicks = 0;
  buttonObject->AddComponent<Button>()->onClick.Add([&clicks] { ++clicks; });
  GameObject* label = MakeStretched("Label", buttonObject->transform());
  label->AddComponent<Image>();
  label->AddComponent<EventTrigger>()->triggers.push_back(Note(Type::EndDrag, "end"));

  // The button spans x from 340 to 740, so the release at 600 is still on it: the drag alone stops
  // the click.
  Drag({{540, 960}, {600, 960}});
  EXPECT_THAT(journal, ElementsAre("end 600"));
  EXPECT_EQ(clicks, 0);

  // The label's image is hit first, but its trigger has no click entry, so the click goes up to
  // the button.
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(journal, ElementsAre("end 600"));
}

} // namespace
} // namespace engine::testing
