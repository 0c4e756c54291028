/*
 * Builds the templates for the board's bees, birds and effects in code, and sets up a pool object
 * for each kind. RegisterEffectPrefabs files one builder per path with engine::Prefabs;
 * PlaceEffectPools later loads the same paths and hands each template to its pool. A builder is
 * given a root object and adds the sorting group, child pictures and controllers to it. The path
 * constants are what join the two halves, so both must use the same one. Some pools are placed
 * without a template and make no copies in advance.
 */
#include "app/prefabs/effect_prefabs.hpp"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "app/prefabs/sprite_looks.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/particle_system_renderer.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/board/creatures/bee_controller.hpp"
#include "game/board/creatures/bird_controller.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/board/types/color_erase_controller.hpp"
#include "game/play/controller/game_manager.hpp"

namespace app {
namespace {

// The part after the last slash also becomes the template's name in RegisterEffectPrefabs; only
// the bee's name is written out there by hand.
constexpr const char* kAddStepPath = "Prefabs/Effects/add step";
constexpr const char* kBeePath = "Prefabs/Effects/bee";
constexpr const char* kBirdPath = "Prefabs/Effects/bird";
constexpr const char* kBirdRescuePath = "Prefabs/Effects/bird rescue";
constexpr const char* kColorMatchPath = "Prefabs/Effects/color match";
constexpr const char* kThunderChainPath = "Prefabs/Effects/thunder chain";
constexpr const char* kTriplePixieMatchPath = "Prefabs/Effects/triple pixie match";
constexpr const char* kPixieTrailPath = "Prefabs/Effects/pixie trail";

// Above every bubble, falling and exploding ones included.
constexpr int kEffectOrder = 40;
// Bees fly at order 12, over the board.
constexpr int kBeeOrder = 12;

// Makes a child under parent and puts the sprite on it. No sorting order is passed, since the
// root's group carries it, and the renderer is returned so a caller can tint or move the picture.
engine::SpriteRenderer* Picture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                engine::Vector2 size) {
  return AddSlicedSprite(engine::GameObject::Create(name, parent.transform()), sprite, size);
}

// The order sits on one group at the root, so the pictures below it need no order of their own.
void Order(engine::GameObject& root, int order) { root.AddComponent<engine::SortingGroup>()->SetSortingOrder(order); }

// A granted step: a "+1" star that idles while it flies and flares as it reaches the shooter.
void BuildAddStep(engine::GameObject& root) {
  Order(root, kEffectOrder);
  Picture(root, "star", "Sprites/Effects/add step", {0.7f, 0.7f});
  engine::AnimatorController controller;
  controller.name = root.name();
  controller.AddState("idle", 1.0f, true);
  // A one-shot of half a second that falls back to "idle" by itself, so the flare needs no second
  // call to end it. The state name is the game manager's own constant, which keeps the two sides
  // in step.
  controller.AddState(Test_Version::_GameManager::kAddStepGetState, 0.5f, false).nextState = "idle";
  root.AddComponent<engine::Animator>()->SetController(std::move(controller));
}

// Every bee plays one controller, so the sting event added at run time reaches them all.
std::shared_ptr<engine::AnimatorController> BeeStates() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "bee";
  controller->AddState("bee_fly", 0.4f, true);
  // State and clip have separate names here: the state is what gets entered, the clip is what an
  // event is attached to. After 0.6 seconds the bee returns to "bee_fly" by itself.
  controller->AddState(Test_Version::_BeeController::kAttackState, Test_Version::_BeeController::kAttackClip, 0.6f, false)
      .nextState = "bee_fly";
  return controller;
}

// The bee faces right; its needle leaves from just ahead of and below its middle.
void BuildBee(engine::GameObject& root, const std::shared_ptr<engine::AnimatorController>& states) {
  // The group is kept in a variable, unlike in Order, because the bee's controller is handed it
  // below.
  auto* group = root.AddComponent<engine::SortingGroup>();
  group->SetSortingOrder(kBeeOrder);
  Picture(root, "body", "Sprites/Creatures/bee", {0.7f, 0.5f});
  engine::GameObject* point = engine::GameObject::Create("niddle point", root.transform());
  point->transform()->SetLocalPosition({0.3f, -0.15f, 0.0f});
  auto* animator = root.AddComponent<engine::Animator>();
  // Passes the shared pointer, where BuildAddStep moves in a controller of its own. Replacing this
  // with a fresh controller per bee would cut the bees off from an event added to one of them.
  animator->SetController(states);
  auto* bee = root.AddComponent<Test_Version::_BeeController>();
  bee->beeStates = animator;
  bee->niddlePoint = point->transform();
  bee->sortingGroup = group;
}

// One child per colour; the bird shows the one of its colour.
void BuildBird(engine::GameObject& root) {
  Order(root, kEffectOrder);
  struct Named {
    const char* child;
    engine::Color color;
  };
  // The five children share one sprite and size and differ only in name and tint. None is hidden
  // here; picking one is left to the controller.
  const std::array<Named, 5> birds{{
      {"red bird", {0.933f, 0.267f, 0.196f, 1.0f}},
      {"yellow bird", {0.965f, 0.769f, 0.216f, 1.0f}},
      {"blue bird", {0.114f, 0.565f, 0.882f, 1.0f}},
      {"green bird", {0.255f, 0.824f, 0.294f, 1.0f}},
      {"purple bird", {0.725f, 0.278f, 0.941f, 1.0f}},
  }};
  for (const Named& bird : birds) {
    Picture(root, bird.child, "Sprites/Creatures/bird", {0.8f, 0.7f})->SetColor(bird.color);
  }
  root.AddComponent<Test_Version::_BirdController>();
}

void BuildBirdRescue(engine::GameObject& root) {
  Order(root, kEffectOrder);
  Picture(root, "sparkle", "Sprites/Effects/bird rescue", {1.2f, 1.2f});
}

// The colour-erase burst: a particle spray and a ring, both tinted per use.
void BuildColorMatch(engine::GameObject& root) {
  Order(root, kEffectOrder);
  engine::GameObject* particles = engine::GameObject::Create("eraseParticle", root.transform());
  auto* system = particles->AddComponent<engine::ParticleSystem>();
  // At 40 particles a second for 0.5 seconds, one burst gives off about 20. Each lives 0.5 seconds
  // at speed 2.5, so it travels about 1.25 units and the last ones are gone roughly a second after
  // the start.
  system->main().duration = 0.5f;
  system->main().loop = false;
  system->main().startLifetime = 0.5f;
  system->main().startSpeed = 2.5f;
  system->main().startSize = 0.2f;
  system->emission().rateOverTime = 40.0f;
  particles->AddComponent<engine::ParticleSystemRenderer>();
  auto* erase = root.AddComponent<Test_Version::_ColorEraseController>();
  erase->eraseParticle = system;
  erase->eraseRenderer = Picture(root, "eraseRenderer", "Sprites/Effects/color match", {1.3f, 1.3f});
}

// A segment reaches from its origin one cell along +x, back towards the previous point.
void BuildThunderChain(engine::GameObject& root) {
  Order(root, kEffectOrder);
  constexpr float kRadius = Test_Version::HexGrid::_bubbleRadius;
  // The picture is two radii wide and is moved one radius along +x, so it spans from 0 to two
  // radii. Turning the root therefore swings the segment about its end, not about its middle.
  engine::SpriteRenderer* segment = Picture(root, "segment", "Sprites/Effects/lightning", {2.0f * kRadius, 0.36f});
  segment->transform()->SetLocalPosition({kRadius, 0.0f, 0.0f});
}

void BuildTriplePixieMatch(engine::GameObject& root) {
  Order(root, kEffectOrder);
  // Uses the same sprite as the colour-erase ring, drawn larger: 1.6 against 1.3.
  Picture(root, "burst", "Sprites/Effects/color match", {1.6f, 1.6f});
}

void BuildPixieTrail(engine::GameObject& root) {
  Order(root, kEffectOrder);
  Picture(root, "glow", "Sprites/Effects/pixie trail", {0.6f, 0.6f});
}

// Fields are set before the pool wakes: it makes its copies as it wakes.
template <class Pool>
void Place(engine::Transform* parent, const char* name, const char* templatePath) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  // Adding the pool to an active object would wake it at once, with poolPref still unset.
  object->SetActive(false);
  Pool* pool = object->AddComponent<Pool>();
  if (templatePath != nullptr) {
    // initialCnt is left alone on this branch, so the pool keeps its own default number of copies.
    pool->poolPref = engine::Prefabs::Load(templatePath);
  } else {
    pool->initialCnt = 0;  // nothing takes from it, so it has no template
  }
  object->SetActive(true);
}

} // namespace

void RegisterEffectPrefabs() {
  // BeeStates runs once, when the lambda is made, and the lambda keeps the result for every bee it
  // builds. The bee stays out of the table below because a plain function pointer can't carry that
  // captured controller.
  engine::Prefabs::Register(kBeePath, engine::Prefab("bee", [states = BeeStates()](engine::GameObject& root) {
                              BuildBee(root, states);
                            }));
  const std::array<std::pair<const char*, void (*)(engine::GameObject&)>, 7> templates{{
      {kAddStepPath, BuildAddStep},
      {kBirdPath, BuildBird},
      {kBirdRescuePath, BuildBirdRescue},
      {kColorMatchPath, BuildColorMatch},
      {kThunderChainPath, BuildThunderChain},
      {kTriplePixieMatchPath, BuildTriplePixieMatch},
      {kPixieTrailPath, BuildPixieTrail},
  }};
  for (const auto& [path, build] : templates) {
    std::string name(path);
    // For "Prefabs/Effects/add step" the last slash is at index 15, so the name starts at 16 and
    // is "add step". A path without a slash would be kept whole, as npos + 1 wraps to 0.
    name = name.substr(name.rfind('/') + 1);
    engine::Prefabs::Register(path, engine::Prefab(name, build));
  }
}

void PlaceEffectPools(engine::Transform* parent) {
  Place<AddStepMotionPool>(parent, "AddStepMotionPool", kAddStepPath);
  Place<BeePool>(parent, "BeePool", kBeePath);
  Place<BirdPool>(parent, "BirdPool", kBirdPath);
  Place<BirdRescuePool>(parent, "BirdRescuePool", kBirdRescuePath);
  Place<ColorMatchPool>(parent, "ColorMatchPool", kColorMatchPath);
  Place<ThunderChainPool>(parent, "ThunderChainPool", kThunderChainPath);
  Place<TriplePixieMatchPool>(parent, "TriplePixieMatchPool", kTriplePixieMatchPath);
  Place<PixieEffPool>(parent, "PixieEffPool", kPixieTrailPath);
  // From here on nullptr takes the other branch of Place. To give one of these pools a template,
  // register a builder under a new path and pass that path here.
  Place<CrossMatchPool>(parent, "CrossMatchPool", nullptr);
  Place<BombEffPool>(parent, "BombEffPool", nullptr);
  Place<ChargeEngryPool>(parent, "ChargeEngryPool", nullptr);
  Place<ChargeFlyPool>(parent, "ChargeFlyPool", nullptr);
  Place<EclipseEffPool>(parent, "EclipseEffPool", nullptr);
  Place<PreviewHitEffPool>(parent, "PreviewHitEffPool", nullptr);
  Place<SnipeEffPool>(parent, "SnipeEffPool", nullptr);
}

} // namespace app
