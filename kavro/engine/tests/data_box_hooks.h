// Engine hooks that answer the subject and the life unit of the data box from a state and set
// its life unit, as the program's window does: for tests that give the job its subject or life
// unit in the state and read the life unit a pass leaves there. `Hooks` is the hooks class the
// test would use otherwise; its constructor takes the arguments after the state.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "kavro/engine/hooks.h"
#include "kavro/state.h"

namespace kavro::engine::testing {

template <class Hooks>
class DataBoxHooks : public Hooks {
 public:
  template <class... Args>
  explicit DataBoxHooks(State& state, Args&&... args)
      : Hooks(std::forward<Args>(args)...), state_(state) {}

  std::string JobSubject() const override { return state_.dataBox.subject; }
  std::int16_t LifeUnit() const override { return state_.dataBox.lifeUnit; }
  void SetLifeUnit(std::int16_t unit) override { state_.dataBox.lifeUnit = unit; }

 private:
  State& state_;
};

}  // namespace kavro::engine::testing
