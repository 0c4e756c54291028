#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name and the root objects it owns, in order.
class Scene final {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  std::size_t rootCount() const { return roots_.size(); }

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
