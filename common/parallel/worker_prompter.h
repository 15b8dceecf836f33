// The prompter of a pass on a worker thread, where no window may open: it answers every
// question with its default button and notes that the pass wanted the user, so that the pass
// can be made again on the thread that owns the windows.
#pragma once

#include "platform/runtime/prompter.h"

namespace common::parallel {

class WorkerPrompter final : public platform::runtime::Prompter {
 public:
  // `beeps`: the beep setting of the prompter on the thread that owns the windows.
  explicit WorkerPrompter(bool beeps = true) { SetBeeps(beeps); }
  platform::runtime::Answer Ask(const platform::runtime::Question& question) override {
    used = true;
    return platform::runtime::ScriptedPrompter::DefaultAnswer(question);
  }
  bool used = false;

 protected:
  void Sound() override { used = true; }
};

}  // namespace common::parallel
