/*
 * Journals lifecycle calls so that a test can check their order. Several recorders may share one
 * vector, which then holds their calls in the order they happened.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace engine::testing {

// Writes every lifecycle call it gets into a shared journal as "name.Hook".
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* journal, std::string label = "")
      : journal_(journal), label_(std::move(label)) {}

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  void Note(const std::string& hook) {
    // Without a label the object's name is read at each call, so renaming the object changes later
    // entries.
    journal_->push_back((label_.empty() ? gameObject()->name() : label_) + "." + hook);
  }

 private:
  // Not owned: it must outlive the component, whose OnDestroy still writes to it.
  std::vector<std::string>* journal_;
  std::string label_;
};

} // namespace engine::testing
