// The members of ComposedProgram, for the one source of each program that instantiates it.
#pragma once

#include <utility>

#include "common/app/composed_program.h"

namespace common::app {

template <class Windows, class Requests, class Main>
ComposedProgram<Windows, Requests, Main>::ComposedProgram() = default;

template <class Windows, class Requests, class Main>
ComposedProgram<Windows, Requests, Main>::~ComposedProgram() = default;

template <class Windows, class Requests, class Main>
ComposedProgram<Windows, Requests, Main>::ComposedProgram(ComposedProgram&&) noexcept = default;

// The main window goes first, before the requests it makes and the windows they reach.
template <class Windows, class Requests, class Main>
ComposedProgram<Windows, Requests, Main>& ComposedProgram<Windows, Requests, Main>::operator=(
    ComposedProgram&& other) noexcept {
  main.reset();
  windows = std::move(other.windows);
  requests = std::move(other.requests);
  main = std::move(other.main);
  return *this;
}

}  // namespace common::app
