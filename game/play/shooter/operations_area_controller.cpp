/*
 * Keeps the queue of bubbles waiting to be shot and shows it on a circle whose top slot holds the
 * next one to fire. InitShooter prepares the queue for a level, FillWaittingBubbles tops it up and
 * recolours where needed, GetShootBubble takes the front bubble, and a swap turns the queue by
 * one. A bubble's queue index decides its slot and scale, so the queue changes before the moves
 * start. canSwapBubbles_ is shut when a shot or a swap begins and reopened by a timer that lasts
 * as long as the moves.
 */
#include "game/play/shooter/operations_area_controller.hpp"

#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/board/types/type_color_controller.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kColorPool = "color";

// Counter-clockwise angle from straight up, in [0, 360). Rounded to a thousandth of a degree
// so a slot computed through sine and cosine gives back its exact angle.
double AngleFromUp(engine::Vector2 point) {
  // Negating x makes left positive: (-1, 0) gives 90, while (1, 0) gives -90 and becomes 270
  // below. Without the rounding, a bubble resting in its slot could measure a hair past it and be
  // sent round the whole circle by getLocalPath.
  double degrees = std::atan2(-static_cast<double>(point.x), static_cast<double>(point.y)) * 180.0 / kPi;
  degrees = std::round(degrees * 1000.0) / 1000.0;
  if (degrees < 0.0) degrees += 360.0;
  if (degrees >= 360.0) degrees -= 360.0;
  return degrees;
}

} // namespace

_OperationsAreaController* _OperationsAreaController::Place(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("operations area", parent);
  engine::GameObject* bubbles = engine::GameObject::Create("bubbles", root->transform());
  auto* shooter = root->AddComponent<_OperationsAreaController>();
  shooter->bubblesParent = bubbles->transform();
  return shooter;
}

void _OperationsAreaController::Awake() {
  // Kept current from the start, so a step spent before the first frame is not missed.
  stepConnection = _ApplicationModel::onSurplusStepChanged().Add([this](int steps) { surplusStep_ = steps; });
}

void _OperationsAreaController::Start() {
  const engine::Camera* camera = engine::Camera::main();
  const float halfHeight = camera != nullptr ? camera->orthographicSize() : 0.0f;
  // The orthographic size is half the view's height, so with the camera at y 0 the bottom edge
  // lies at -halfHeight. Without a camera the height is taken from y 0.
  transform()->SetPosition({0.0f, kHeightAboveBottom - halfHeight, 0.0f});
}

void _OperationsAreaController::SetPlay(ShooterPlay* play) {
  // The earlier play must let go first, or its end would still empty this shooter; passing null
  // only stops following.
  gameEndConnection.Disconnect();
  if (play != nullptr) gameEndConnection = play->onGameEnd().Add([this] { clearShooterCache(); });
}

void _OperationsAreaController::InitShooter(int surplusSteps, int colorMask, const std::vector<int>& guides) {
  if (waittingBubbles == nullptr) {
    waittingBubbles = std::make_unique<BubbleQueue>(BubbleQueue::queueMaxSize);
  } else if (!waittingBubbles->IsEmpty()) {
    // The level end normally empties the shooter; bubbles still here would stay on screen
    // with nobody holding them.
    clearShooterCache();
  } else {
    waittingBubbles->Clear();
  }
  canSwapBubbles_ = false;
  surplusStep_ = surplusSteps;
  guideSteps = guides;
  // Counts the guides still unused, not the position reached; getGuideColor works out the index
  // from it.
  guideCnt_ = static_cast<int>(guideSteps.size());
  FillWaittingBubbles(colorMask, nullptr);
}

void _OperationsAreaController::FillWaittingBubbles(int _colorMask, std::function<void()> onCompleted) {
  // A mask of zero or less asks for the colours still left on the board.
  if (_colorMask <= 0) _colorMask = _ApplicationModel::SurplusColorMask();
  engine::Log::Info("shooter fill, colour mask " + std::to_string(_colorMask));
  if (waittingBubbles == nullptr) waittingBubbles = std::make_unique<BubbleQueue>(BubbleQueue::queueMaxSize);

  for (int i = 0; i < _bubbleCnt && surplusStep_ > 0; ++i) {
    _BubbleBaseController* bubble = nullptr;
    // After a shot the remaining bubbles have moved up one index. With two slots and one bubble
    // left, index 0 reuses that bubble and slides it to the top, and index 1 takes a new one from
    // the pool.
    if (waittingBubbles->Count() > i) {
      bubble = waittingBubbles->Item(i).Get();
      if (bubble == nullptr) continue;
      const BubbleColor color = bubble->BubbleColor();
      const int left = _ApplicationModel::SurplusColorMask();
      // Only with two colours or fewer left: a colour gone from the board could not be matched.
      if (_ApplicationModel::SurplusColorCnt() <= 2 && color != BubbleColor::Null &&
          (static_cast<int>(color) & left) == 0) {
        // Colours are single bits: with 0b101 left, a 0b010 bubble shares no bit and is
        // recoloured.
        bubble->SetBubbleColor(checkGetRandColor(_colorMask));
      }
    } else {
      _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_SWAP_BUBBLE);
      _BubbleFactory* factory = _BubbleFactory::Instance();
      engine::GameObject* object = factory != nullptr ? factory->GetPoolObject(kColorPool) : nullptr;
      bubble = object != nullptr ? object->GetComponent<_BubbleBaseController>() : nullptr;
      if (bubble == nullptr) {
        engine::Log::Error("shooter fill: no bubble of pool '" + std::string(kColorPool) + "'");
        // The slots filled so far stay, and the swap lock and the callback are still handled after
        // the loop.
        break;
      }
      object->transform()->SetParent(BubblesParent(), false);
      // Starting in its own slot leaves MoveToSlot no arc to travel, so a new bubble just grows in
      // place.
      object->transform()->SetLocalPosition(getSettablePosition(i));
      BubbleColor color = guideCnt_ > 0 ? getGuideColor() : BubbleColor::Null;
      // Reached when the guides are used up and also when a guide value was rejected.
      if (color == BubbleColor::Null) color = checkGetRandColor(_colorMask);
      bubble->InitalizeBubble(BubbleType::Color, color, 0, 0, false);
      bubble->SortingOrderLayer(kWaitingLayer);
      if (waittingBubbles->TryEnQueue(engine::Ref<_BubbleBaseController>(bubble))) {
        // Tweens left from the pooled object's earlier use would fight the growth from zero that
        // starts below.
        engine::tween::Kill(object);
        object->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
      }
    }

    MoveToSlot(bubble, i, nullptr);
    // The front bubble grows over the whole swap time; the others wait for half of it and grow in
    // the second half, so they finish together.
    if (i == 0) {
      engine::tween::DOScale(bubble->transform(), 1.0f, _swapTime)->SetEase(engine::Ease::Linear);
    } else {
      engine::tween::DOScale(bubble->transform(), kNextScale, _swapTime * 0.5f)
          ->SetEase(engine::Ease::Linear)
          ->SetDelay(_swapTime * 0.5f);
    }
  }
  UnlockSwapLater(std::move(onCompleted));
}

_BubbleBaseController* _OperationsAreaController::standbyBubble() const {
  if (waittingBubbles == nullptr || waittingBubbles->IsEmpty()) return nullptr;
  return waittingBubbles->Item(0).Get();
}

_BubbleBaseController* _OperationsAreaController::GetShootBubble() {
  // Stays shut after the shot until an unlock timer fires, which the next fill starts.
  canSwapBubbles_ = false;
  if (waittingBubbles == nullptr) return nullptr;
  engine::Ref<_BubbleBaseController> front;
  if (!waittingBubbles->TryDeQueue(front)) return nullptr;
  _BubbleBaseController* bubble = front.Get();
  // Only a colour bubble costs a step; another kind put in the queue is shot for free.
  if (dynamic_cast<_TypeColorController*>(bubble) != nullptr) {
    _ApplicationModel::SetSurplusStep(_ApplicationModel::SurplusStep() - 1);
  }
  return bubble;
}

void _OperationsAreaController::OnSwapBtnClicked() {
  if (canSwapBubbles_) swapBubbles();
}

void _OperationsAreaController::swapBubbles() {
  // A single bubble has nothing to change places with, so neither the sound nor the swap count is
  // touched.
  if (waittingBubbles == nullptr || waittingBubbles->Count() < 2) return;
  canSwapBubbles_ = false;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_SWAP_BUBBLE);
  _ApplicationModel::SetSwapCnt(_ApplicationModel::SwapCnt() + 1);

  engine::Ref<_BubbleBaseController> front;
  waittingBubbles->TryDeQueue(front);
  // The front goes to the back: A, B becomes B, A, and A, B, C would become B, C, A.
  waittingBubbles->EnQueue(front);

  for (int i = 0; i < waittingBubbles->Count(); ++i) {
    _BubbleBaseController* bubble = waittingBubbles->Item(i).Get();
    if (bubble == nullptr) continue;
    // Killing a move under way drops the bubble into that move's slot through OnKill, so the new
    // path starts from the circle.
    engine::tween::Kill(bubble->gameObject());
    const engine::Vector3 slot = getSettablePosition(i);
    const double turn = 5.0 * kPi / 180.0;
    const engine::Vector2 turned{static_cast<float>(slot.x * std::cos(turn) - slot.y * std::sin(turn)),
                                 static_cast<float>(slot.x * std::sin(turn) + slot.y * std::cos(turn))};
    // The slot turned 5 degrees counter-clockwise, less the slot itself, points along the
    // direction of travel. For a radius of 1 the top slot gives about (-0.087, -0.004), a small
    // nudge onwards on arrival.
    const engine::Vector2 push{turned.x - slot.x, turned.y - slot.y};
    engine::Ref<_BubbleBaseController> ref(bubble);
    MoveToSlot(bubble, i, [ref, push] {
      if (_BubbleBaseController* arrived = ref.Get()) arrived->TireForce(push, 0.05f, 0.0f);
    });
    engine::tween::DOScale(bubble->transform(), i == 0 ? 1.0f : kNextScale, _swapTime * 0.5f)
        ->SetEase(engine::Ease::Linear)
        ->SetDelay(_swapTime * 0.5f);
  }
  UnlockSwapLater(nullptr);
}

void _OperationsAreaController::clearShooterCache() {
  if (waittingBubbles != nullptr) {
    engine::Ref<_BubbleBaseController> item;
    while (waittingBubbles->TryDeQueue(item)) {
      _BubbleBaseController* bubble = item.Get();
      // An entry whose object has gone still has to leave the queue, so it is skipped without
      // ending the loop.
      if (bubble == nullptr) continue;
      // Tweens outlive an inactive object: a move still under way must not carry the parked copy.
      engine::tween::Kill(bubble->gameObject());
      bubble->RecycleBubble();
    }
    waittingBubbles->Clear();
  }
  canSwapBubbles_ = false;
}

engine::Vector3 _OperationsAreaController::getSettablePosition(int index) const {
  const int count = waittingBubbles != nullptr ? waittingBubbles->Count() : 0;
  // Up to three bubbles share fixed thirds, so slots do not shift as the queue fills. Index 0
  // gives 360 degrees, the top; index 1 gives 240, the lower right; index 2 gives 120, the lower
  // left.
  const float divisions = count >= 4 ? static_cast<float>(count) : 3.0f;
  return getSettablePosition((1.0f - static_cast<float>(index) / divisions) * 360.0f);
}

engine::Vector3 _OperationsAreaController::getSettablePosition(float angle) {
  // The 90 degrees turn an angle measured from straight up into one measured from the x axis, as
  // sine and cosine expect.
  const double radians = (static_cast<double>(angle) + 90.0) * kPi / 180.0;
  return {static_cast<float>(std::cos(radians) * _shooterRadius), static_cast<float>(std::sin(radians) * _shooterRadius),
          0.0f};
}

std::vector<engine::Vector3> _OperationsAreaController::getLocalPath(engine::Vector2 start, engine::Vector2 end) {
  const double a = AngleFromUp(start);
  double b = AngleFromUp(end);
  // Travel is always counter-clockwise, so an end at a smaller angle is moved one turn on. From
  // 240 to 0 the end becomes 360 and n is 12: points at 240, 250 up to 350, then the end itself.
  // From 0 to 240 the bubble takes the long way with 24 steps.
  if (a > b) b += 360.0;
  const int n = static_cast<int>(b - a) / 10;
  std::vector<engine::Vector3> path;
  path.reserve(static_cast<std::size_t>(n) + 1);
  for (int k = 0; k < n; ++k) path.push_back(getSettablePosition(static_cast<float>(std::fmod(a + 10.0 * k, 360.0))));
  // Added even when n is 0, so the path is not empty and ends exactly on the target.
  path.push_back({end.x, end.y, 0.0f});
  return path;
}

BubbleColor _OperationsAreaController::getGuideColor() {
  // Reads from the front as the count falls: with three guides, counts 3, 2, 1 give indexes 0, 1,
  // 2. The caller must check that guideCnt_ is above 0, since at 0 the index would be past the
  // end.
  const int value = guideSteps[guideSteps.size() - static_cast<std::size_t>(guideCnt_)];
  --guideCnt_;
  if (value < 1 || value > 5) {
    engine::Log::Error("level guideSteps: colour " + std::to_string(value) + " is not 1 to 5; a random colour is used");
    return BubbleColor::Null;
  }
  // Guide numbers become colour bits: 1 gives 1, 3 gives 4, 5 gives 16.
  return static_cast<BubbleColor>(1 << (value - 1));
}

BubbleColor _OperationsAreaController::checkGetRandColor(int colorMask) {
  return static_cast<BubbleColor>(_ApplicationModel::GetRandColor(colorMask));
}

engine::Transform* _OperationsAreaController::BubblesParent() {
  // Without a separate holder the bubbles hang from the shooter itself.
  if (engine::Transform* parent = bubblesParent.Get()) return parent;
  return transform();
}

void _OperationsAreaController::MoveToSlot(_BubbleBaseController* bubble, int index, std::function<void()> onArrived) {
  engine::Transform* moved = bubble->transform();
  // Depends on the current queue length, so the bubble has to be queued before it is moved.
  const engine::Vector3 slot = getSettablePosition(index);
  const engine::Vector3 from = moved->localPosition();
  engine::Ref<engine::Transform> ref(moved);
  engine::Tween* move = engine::tween::DOLocalPath(moved, getLocalPath({from.x, from.y}, {slot.x, slot.y}), _swapTime,
                                                   engine::PathType::Linear)
                            ->SetEase(engine::Ease::InQuad)
                            ->OnKill([ref, slot] {
                              // However the move stops, the bubble ends in its slot and not part
                              // of the way round; the reference covers a bubble destroyed
                              // meanwhile.
                              if (engine::Transform* target = ref.Get()) target->SetLocalPosition(slot);
                            });
  if (onArrived) move->OnComplete(std::move(onArrived));
}

void _OperationsAreaController::UnlockSwapLater(std::function<void()> onCompleted) {
  // The timer can outlast the shooter: the flag is then left alone, but the caller's callback
  // still runs.
  engine::Ref<_OperationsAreaController> self(this);
  DelayToInvoke::DelayToInvokeBySecond(
      [self, done = std::move(onCompleted)] {
        if (_OperationsAreaController* shooter = self.Get()) shooter->canSwapBubbles_ = true;
        if (done) done();
      },
      _swapTime);
}

} // namespace Test_Version
