#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

// A template object: a named builder that makes a fresh object tree. The builder gets the
// new root (already named and placed) and adds components and children to it.
class Prefab {
 public:
  using Builder = std::function<void(GameObject& root)>;

  Prefab() = default;
  Prefab(std::string name, Builder build);
  // A template whose root is a UI element (a RectTransform).
  static Prefab UI(std::string name, Builder build);

  const std::string& name() const { return name_; }
  bool valid() const { return build_ != nullptr; }
  bool ui() const { return ui_; }

 private:
  friend GameObject* Instantiate(const Prefab& prefab, Transform* parent);
  std::string name_;
  std::shared_ptr<const Builder> build_;
  bool ui_ = false;
};

// Makes a copy of the template under parent (nullptr: the active scene's root). The copy has
// the template's name, no suffix; its components wake together once the whole tree is built.
// An empty template gives nullptr and an error line.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

// Templates by resource path, registered by the scene builders.
namespace Prefabs {
void Register(std::string path, Prefab prefab);
// The template, or an empty one (with an error line) when none is registered.
Prefab Load(std::string_view path);
bool Has(std::string_view path);
void Reset();
} // namespace Prefabs

} // namespace engine
