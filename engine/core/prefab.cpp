/*
 * Keeps templates by path, each one a builder function instead of a stored object tree.
 * Instantiate creates a fresh root and runs the builder on it, so every instance is built anew.
 */
#include "engine/core/prefab.hpp"

#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/util/log.hpp"
#include "engine/util/process_static.hpp"

namespace engine {
namespace {

// The transparent comparator lets Load and Has search by string_view without making a string.
std::map<std::string, Prefab, std::less<>>& Registry() {
  return LeakedProcessStatic<Prefab, std::map<std::string, Prefab, std::less<>>>(ResetStep::Templates, &Prefabs::Reset);
}

} // namespace

// Copies share one const builder through the pointer; an empty function is stored as null, so
// there is nothing to call.
Prefab::Prefab(std::string name, Builder build)
    : name_(std::move(name)), build_(build ? std::make_shared<const Builder>(std::move(build)) : nullptr) {}

Prefab Prefab::UI(std::string name, Builder build) {
  Prefab prefab(std::move(name), std::move(build));
  prefab.ui_ = true;
  return prefab;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab.valid()) {
    Log::Error("Instantiate failed: the template '" + prefab.name() + "' is empty");
    return nullptr;
  }
  // Stays open until the return, covering both the root's creation and the builder's work.
  BuildScope scope;
  GameObject* root =
      prefab.ui_ ? GameObject::CreateUI(prefab.name(), parent) : GameObject::Create(prefab.name(), parent);
  (*prefab.build_)(*root);
  // The builder may have renamed the root, so the template's name is put back.
  root->SetName(prefab.name());
  return root;
}

namespace Prefabs {

// Registering a path again replaces its template, while copies already loaded keep their builder.
void Register(std::string path, Prefab prefab) { Registry()[std::move(path)] = std::move(prefab); }

Prefab Load(std::string_view path) {
  auto it = Registry().find(path);
  if (it == Registry().end()) {
    Log::Error("no template registered at '" + std::string(path) + "'");
    return {};
  }
  return it->second;
}

bool Has(std::string_view path) { return Registry().find(path) != Registry().end(); }

void Reset() { Registry().clear(); }

} // namespace Prefabs
} // namespace engine
