/*
 * Gives the tests a component that logs its hooks as text, so a whole sequence can be compared
 * with one expected list.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

// Writes "<object>.<hook>" into a shared journal for every lifecycle hook it receives.
class HookRecorder : public engine::ComponentOf<HookRecorder> {
 public:
  explicit HookRecorder(std::vector<std::string>* journal, std::string tag = "") : _journal(journal), _tag(std::move(tag)) {}

  void Awake() override { Write("Awake"); }
  void Start() override { Write("Start"); }
  void OnEnable() override { Write("OnEnable"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }

 private:
  // Gives "obj.Awake", or "obj/first.Awake" with the tag "first".
  void Write(const char* hook) {
    std::string entry = GetGameObject().Name();
    if (!_tag.empty()) entry += "/" + _tag;
    _journal->push_back(entry + "." + hook);
  }

  // Not owned; it must outlive the component, which still writes during its destruction.
  std::vector<std::string>* _journal;
  std::string _tag;
};
