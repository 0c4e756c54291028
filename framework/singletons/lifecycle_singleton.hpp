#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/type_name.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"

// Component base whose first woken T becomes a persistent instance for the whole run, with
// once-per-type notifications of wake, first frame and destruction. Later duplicates are
// removed. Subclasses hook in through SingletonAwakened/Started/Destroyed; the engine hooks
// that drive them are final so no subclass can bypass the bookkeeping.
//
// The static IsDestroyed() flag hides engine::Object::IsDestroyed() on T: for the per-object
// test use a Ref, or call it through engine::Object.
template <class T>
class LifecycleSingleton : public engine::Component {
 public:
  // Whether this component writes its trace lines (set where the scene is built).
  bool PrintTrace = false;

  // nullptr once the instance was destroyed: nothing is searched or created after that.
  static T* Instance() {
    Statics& s = State();
    if (!s._instance.IsAlive()) {
      // A woken instance that was just destroyed gets its destroy handler at the end of the
      // frame; until then it already counts as destroyed, so no rival is created meanwhile.
      if (s.isDestroyed || (s.instanceAwake && s._instance.IsDestroyed())) return nullptr;
      T* found = FindExistingInstance();
      if (found == nullptr) found = CreateNewInstance();
      // A created instance woke inside CreateNewInstance and is already recorded.
      if (!(s._instance == found)) {
        s._instance = found;
        s.instanceAwake = false;
      }
    }
    return s._instance.Get();
  }

  // Set once per T for the whole run; never cleared, so a later instance gets no notifications.
  static bool IsAwakened() { return State().isAwakened; }
  static bool IsStarted() { return State().isStarted; }
  static bool IsDestroyed() { return State().isDestroyed; }

  static T* FindExistingInstance() {
    std::vector<T*> found = engine::FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
  }

  // The new component wakes inside this call and so makes itself the persistent instance.
  static T* CreateNewInstance() {
    engine::GameObject* object = engine::GameObject::Create("__" + engine::TypeName<T>() + " (Singleton)");
    return object->AddComponent<T>();
  }

 protected:
  LifecycleSingleton() = default;

  virtual void SingletonAwakened() {}
  virtual void SingletonStarted() {}
  virtual void SingletonDestroyed() {}
  // Removes this duplicate component; its object stays.
  virtual void NotifyInstanceRepeated() { engine::Object::Destroy(this); }

  void PrintLog(std::string_view format, const std::vector<std::string>& args = {}) const {
    Print(PrintTrace, format, args);
  }
  void PrintWarn(std::string_view format, const std::vector<std::string>& args = {}) const {
    Print(PrintTrace, format, args);
  }
  void PrintError(std::string_view format, const std::vector<std::string>& args = {}) const {
    Print(PrintTrace, format, args);
  }
  // Every level writes an information line: "<b>[frame][TYPE] message </b>".
  void Print(bool flag, std::string_view format, const std::vector<std::string>& args = {}) const {
    if (!flag) return;
    std::string type = OwnTypeName();
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    engine::Log::Info(FormatArgs(
        "<b>[{0}][{1}] {2} </b>",
        {std::to_string(engine::Time::frameCount()), type, FormatArgs(format, args)}));
  }

  void Awake() final {
    Statics& s = State();
    T* self = gameObject()->template GetComponent<T>();
    if (!s._instance.IsAlive()) {
      s._instance = self;
      engine::SceneManager::DontDestroyOnLoad(gameObject());
    } else if (!(s._instance == self)) {
      PrintWarn(Traced("Found a duplicated instance of a Singleton with type {0} in the GameObject {1}"));
      NotifyInstanceRepeated();
      return;
    }
    // Also reached by the instance that Instance() found before it woke; that one stays in its scene.
    s.instanceAwake = true;
    if (!s.isAwakened) {
      PrintLog(Traced("Awake() Singleton with type {0} in the GameObject {1}"));
      SingletonAwakened();
      s.isAwakened = true;
    }
  }

  void Start() final {
    Statics& s = State();
    if (s.isStarted) return;
    PrintLog(Traced("Start() Singleton with type {0} in the GameObject {1}"));
    SingletonStarted();
    s.isStarted = true;
  }

  void OnDestroy() final {
    Statics& s = State();
    // Compared by identity: the handle no longer resolves while the object is being destroyed.
    if (!(s._instance == static_cast<T*>(this))) return;
    s.isDestroyed = true;
    PrintLog(Traced("Destroy() Singleton with type {0} in the GameObject {1}"));
    SingletonDestroyed();
  }

 private:
  struct Statics {
    engine::Ref<T> _instance;
    bool isAwakened = false;
    bool isStarted = false;
    bool isDestroyed = false;
    bool instanceAwake = false;  // _instance has woken
  };

  static Statics& State() { return engine::ProcessStatic<LifecycleSingleton, Statics>(); }

  // "{0}", "{1}", ... replaced by the arguments; a placeholder without an argument stays.
  static std::string FormatArgs(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
      std::size_t close = format[i] == '{' ? format.find('}', i + 1) : std::string_view::npos;
      std::size_t index = 0;
      bool placeholder = close != std::string_view::npos && close > i + 1;
      for (std::size_t k = i + 1; placeholder && k < close; ++k) {
        placeholder = std::isdigit(static_cast<unsigned char>(format[k])) != 0 && index < args.size();
        index = index * 10 + static_cast<std::size_t>(format[k] - '0');
      }
      if (placeholder && index < args.size()) {
        out += args[index];
        i = close + 1;
      } else {
        out += format[i++];
      }
    }
    return out;
  }

  std::string OwnTypeName() const { return engine::ShortTypeName(typeid(*this)); }

  std::string Traced(std::string_view format) const {
    return FormatArgs(format, {OwnTypeName(), gameObject()->name()});
  }
};
