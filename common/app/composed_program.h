// The composed program, the same in both programs: the windows composed around the main window,
// the one object that answers every request the windows make of one another, and the main
// window. The main window goes first, when the program ends and when another program replaces
// it, before the requests it makes and the windows they reach.
//
// The members are defined in composed_program_members.h: a program's composition includes that
// file and instantiates the program once where the three types are complete, and its header
// declares the instantiation extern, so that the rest of the program holds the three types as
// declarations only.
#pragma once

#include <memory>

namespace common::app {

template <class Windows, class Requests, class Main>
struct ComposedProgram {
  ComposedProgram();
  ~ComposedProgram();
  ComposedProgram(ComposedProgram&&) noexcept;
  ComposedProgram& operator=(ComposedProgram&&) noexcept;

  // Declared in the order they are made; destroyed the other way round, the main window first.
  std::unique_ptr<Windows> windows;
  std::unique_ptr<Requests> requests;
  std::unique_ptr<Main> main;
};

}  // namespace common::app
