// Exchanges two values, used wherever a pair of extremes must be put in order.
#pragma once

#include <type_traits>
#include <utility>

namespace common::numeric {

// Exchanges the two values. When the types differ each side takes the other's former value
// converted to its own type (a float side rounds a double value). Two values of one variant
// type exchange their contents together with their types.
template <typename A, typename B>
void SwapValues(A& a, B& b) {
  if constexpr (std::is_same_v<A, B>) {
    using std::swap;
    swap(a, b);
  } else {
    A former = std::move(a);
    a = static_cast<A>(std::move(b));
    b = static_cast<B>(std::move(former));
  }
}

}  // namespace common::numeric
