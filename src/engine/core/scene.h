#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A named set of root objects. The scene owns its roots (and through them every object in it), in
// root sibling order.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  int RootCount() const { return static_cast<int>(_roots.size()); }
  GameObject& GetRoot(int index) const { return *_roots.at(static_cast<std::size_t>(index)); }
  std::vector<GameObject*> RootGameObjects() const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;

  void AttachRoot(std::unique_ptr<GameObject> root, int index);
  std::unique_ptr<GameObject> DetachRoot(const GameObject& root);
  // Destroys every root with its hooks, first root first.
  void DestroyAllRoots();

  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
