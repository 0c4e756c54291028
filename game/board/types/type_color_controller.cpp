/*
 * Gives ordinary bubbles their sprite and mark, draws colours for the random ones and plays their
 * burst or their spiral into an eclipse. A random bubble starts at Null and gets its colour later
 * from SetRandColor or SetRandBicolor, which share one process-wide draw mask. Setting a colour
 * leads to coloration, which also reads the type, so the type has to be set first. Both erase
 * paths end in RecycleBubble, the burst at once and the spiral on arrival.
 */
#include "game/board/types/type_color_controller.hpp"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "framework/curves/spiral.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/board/types/color_erase_controller.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/resources/resources_manager.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

constexpr int kEclipseLayer = 7;
constexpr float kSpiralTime = 0.5f;
constexpr float kSpiralScale = 0.2f;
constexpr float kSpiralPeriods = 2.0f;
constexpr int kSpiralSteps = 180;

struct DrawSourceTag {};
// One value for the whole process, shared by every bubble. While it is empty, draws follow the
// colours on the board as they change; while it is set, they all use the same mask.
std::optional<int>& FixedDrawMask() { return engine::ProcessStatic<DrawSourceTag, std::optional<int>>(); }

// Bit i of a colour value is colour i, in the order of the sprite names.
constexpr std::array<const char*, 5> kColorNames{_BubbleConstants::COLOR_RED, _BubbleConstants::COLOR_YELLOW,
                                                  _BubbleConstants::COLOR_BLUE, _BubbleConstants::COLOR_GREEN,
                                                  _BubbleConstants::COLOR_PURPLE};
// The mark sprites carry the colour's own name.
constexpr std::array<const char*, 5> kMarkNames{"Red", "Yellow", "Blue", "Green", "Purple"};

// The index of a value that is exactly one colour, else -1.
int SingleColor(BubbleColor color) {
  switch (color) {
    case BubbleColor::Red: return 0;
    case BubbleColor::Yellow: return 1;
    case BubbleColor::Blue: return 2;
    case BubbleColor::Green: return 3;
    case BubbleColor::Purple: return 4;
    default: return -1;
  }
}

// A missing visual, child or component all give nullptr, so callers need just one check.
engine::SpriteRenderer* RendererOf(engine::Transform* visual, const char* child) {
  engine::Transform* found = visual != nullptr ? visual->Find(child) : nullptr;
  return found != nullptr ? found->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

int DrawMaskFor(const char* draw) {
  // RandDrawMask has already tried the level's colours by now, so 0 means both sources were empty.
  // The 0 is still passed on to the draw after the warning.
  const int mask = _TypeColorController::RandDrawMask();
  if (mask == 0) {
    engine::Log::Warning(std::string(draw) +
                         ": no colour left on the board and none in the level; the bubble stays without colour");
  }
  return mask;
}

} // namespace

void _TypeColorController::Awake() {
  _BubbleBaseController::Awake();
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::Color, TypeBirthParent());
  engine::Transform* root = visual != nullptr ? visual->transform() : nullptr;
  setSelfRenderer(RendererOf(root, kVisualChild));
  markRenderer = RendererOf(root, kMarkChild);
}

void _TypeColorController::initalizeBubble(Test_Version::BubbleType type, Test_Version::BubbleColor color, int) {
  const bool random = type == Test_Version::BubbleType::RandColor || type == Test_Version::BubbleType::RandBicolor;
  // A copy handed out again keeps its last sprite while it waits, but not the mark of the
  // colour it no longer has.
  if (random) {
    // Done by hand because coloration returns early on Null and would leave the old mark showing.
    if (engine::SpriteRenderer* mark = markRenderer.Get()) mark->SetEnabled(false);
  }
  SetBubbleColor(random ? Test_Version::BubbleColor::Null : color);
}

void _TypeColorController::SetRandColor() {
  SetBubbleType(Test_Version::BubbleType::Color);
  SetBubbleColor(static_cast<Test_Version::BubbleColor>(_ApplicationModel::GetRandColor(DrawMaskFor("SetRandColor"))));
}

void _TypeColorController::SetRandBicolor() {
  // With the type already Bicolor, coloration switches the mark off whatever value is drawn.
  SetBubbleType(Test_Version::BubbleType::Bicolor);
  SetBubbleColor(
      static_cast<Test_Version::BubbleColor>(_ApplicationModel::GetRandBicolor(DrawMaskFor("SetRandBicolor"))));
}

int _TypeColorController::RandDrawMask() {
  // A fixed mask wins over the live board. Otherwise a surplus of 5 (bits 0 and 2) limits draws to
  // red and blue, and a surplus of 0 falls back to the level's colours.
  if (const std::optional<int>& fixed = FixedDrawMask()) return *fixed;
  const int surplus = _ApplicationModel::SurplusColorMask();
  return surplus != 0 ? surplus : static_cast<int>(_ApplicationModel::ColorMaskThisGame());
}

void _TypeColorController::FixRandDrawMask() {
  // The old mask must go first, or RandDrawMask would return it and the new set-up would be fixed
  // to the previous colours. The new one holds until ReleaseRandDrawMask is called.
  ReleaseRandDrawMask();
  FixedDrawMask() = RandDrawMask();
}

void _TypeColorController::ReleaseRandDrawMask() { FixedDrawMask().reset(); }

std::string _TypeColorController::SpriteName(Test_Version::BubbleColor color) {
  const auto bits = static_cast<unsigned>(color);
  // Null and values with bits outside All are refused before the loop, which looks at the five
  // colour bits alone.
  if (bits == 0 || (bits & ~static_cast<unsigned>(Test_Version::BubbleColor::All)) != 0) return {};
  std::string name;
  int count = 0;
  for (std::size_t i = 0; i < kColorNames.size(); ++i) {
    if ((bits & (1u << i)) == 0) continue;
    // Names are joined in bit order: 5 (bits 0 and 2) gives the red name, a space and the blue
    // name. For 7 the third set bit brings count to 3 and the result is empty.
    if (++count > 2) return {};
    if (!name.empty()) name += ' ';
    name += kColorNames[i];
  }
  return name;
}

engine::Color _TypeColorController::EraseColor(Test_Version::BubbleColor color) {
  switch (color) {
    case Test_Version::BubbleColor::Red: return _BubbleConstants::ColorRed;
    case Test_Version::BubbleColor::Yellow: return _BubbleConstants::ColorYellow;
    case Test_Version::BubbleColor::Blue: return _BubbleConstants::ColorBlue;
    case Test_Version::BubbleColor::Green: return _BubbleConstants::ColorGreen;
    case Test_Version::BubbleColor::Purple: return _BubbleConstants::ColorPurple;
    default: return {0.5f, 0.5f, 0.5f, 1.0f};
  }
}

// Null keeps the picture as it is: every recycle sets it.
void _TypeColorController::coloration(Test_Version::BubbleColor color) {
  if (color == Test_Version::BubbleColor::Null) return;
  const std::string name = SpriteName(color);
  std::string sprite;
  // Three or more colours have no name and skip the lookup; a failed lookup ends in the same empty
  // string.
  if (!name.empty()) sprite = _ResourcesManager::LoadBubbleSprite(name).value_or("");
  changeBaseSprite(sprite);

  engine::SpriteRenderer* mark = markRenderer.Get();
  if (mark == nullptr) return;
  const int single = SingleColor(color);
  // The mark needs both the type Color and a single colour. Red gives index 0 and the mark "Red";
  // a mix gives -1, which must not reach the array, so the mark is only disabled.
  const bool marked = BubbleType() == Test_Version::BubbleType::Color && single >= 0;
  mark->SetEnabled(marked);
  if (marked) mark->SetSprite(_ResourcesManager::LoadMarkSprite(kMarkNames[static_cast<std::size_t>(single)]).value_or(""));
}

bool _TypeColorController::checkCanErased(Test_Version::EraseType cause) {
  return CauseWithin(cause, kEraseMask);
}

void _TypeColorController::playEraseAnim(Test_Version::EraseType cause) {
  if (cause == Test_Version::EraseType::Eclipse) {
    PlayEclipseSpiral();
    return;
  }
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_ERASE_COLOR);
  // The burst starts first because it takes the bubble's position and name, while RecycleBubble
  // gives the bubble away. The burst is a separate effect, so the bubble need not wait for it.
  PlayEraseEffect(EraseColor(ClearColor()));
  RecycleBubble();
}

void _TypeColorController::PlayEraseEffect(engine::Color color) {
  _ColorEraseController::Play(transform()->position(), color, gameObject()->name());
}

void _TypeColorController::PlayEclipseSpiral() {
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_ERASE_ECLIPISE);
  SortingOrderLayer(kEclipseLayer);

  engine::Transform* self = transform();
  const engine::Vector3 centre = EclipseCenter();
  // The centre is averaged with a local position, so both must be in the parent's space. A bubble
  // at (4, 2) with the centre at (0, 0) starts its spiral at (2, 1).
  const engine::Vector3 middle = (self->localPosition() + centre) * 0.5f;
  // Reversed, the spiral winds from the midpoint inwards and ends on the centre.
  std::vector<engine::Vector3> points = QORVCurve::Spiral::ArithmeticSpiral(
      centre, middle, kSpiralPeriods, kSpiralSteps, engine::Vector3{0.0f, 1.0f, 0.0f}, true);
  // The first point is set to the exact midpoint with z at 0; an empty path is left alone.
  if (!points.empty()) points.front() = engine::Vector3{middle.x, middle.y, 0.0f};

  // Tweens may be bound to the object or to its transform, so both are cleared. This must come
  // before the new sequence, which is itself bound to the transform and would be killed too.
  engine::tween::Kill(gameObject());
  engine::tween::Kill(self);
  engine::Ref<_TypeColorController> bubble(this);
  // The shrinking and the path are joined, so both run over the same 0.5 s and the bubble reaches
  // the centre at scale 0.2.
  spiral = engine::tween::CreateSequence()
               ->Append(engine::tween::DOScale(self, kSpiralScale, kSpiralTime)->SetEase(engine::Ease::InQuad))
               ->Join(engine::tween::DOLocalPath(self, std::move(points), kSpiralTime, engine::PathType::Linear)
                          ->SetEase(engine::Ease::InQuad))
               ->SetTarget(self)
               ->OnComplete([bubble] {
                 _TypeColorController* arrived = bubble.Get();
                 if (arrived == nullptr) return;
                 // Emptied before recycling, so StopSpiral does not kill the sequence from inside
                 // its own completion callback.
                 arrived->spiral.Reset();
                 arrived->RecycleBubble();
               });
}

void _TypeColorController::StopSpiral() {
  spiral.Kill();
  spiral.Reset();
}

void _TypeColorController::afterDrop() { RecycleBubble(); }

void _TypeColorController::RecycleBubble() {
  // A bubble parked in mid-spiral must lose its tween first, or the completion would recycle it a
  // second time.
  StopSpiral();
  SetBubbleColor(Test_Version::BubbleColor::Null);
  recycleBubble(_BubbleConstants::TYPE_COLOR);
}

} // namespace Test_Version
