// The window that answers a request (in either program), as its caller keeps it: the answering window itself, or,
// when the composition builds that window after its caller, a handle the composition points at
// the window once it is built. The caller asks through either alike (`answer->Request()`), so
// the window answers its requests itself and nothing in between repeats them.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace common::requests {

// The composition's handle to the window that answers `I`, found when a request comes; a
// request before the window is built throws a std::logic_error naming the window (a fault of
// the composition), instead of reaching through a null pointer.
template <class I>
class Late {
 public:
  Late(std::function<I*()> find, std::string missing)
      : find_(std::move(find)), missing_(std::move(missing)) {}
  Late(const Late&) = delete;
  Late& operator=(const Late&) = delete;

  // Where the requests go from now on (a test's double, in place of the window).
  void Reroute(std::function<I*()> find) { find_ = std::move(find); }

  I& operator*() const {
    if (I* answer = find_(); answer != nullptr) return *answer;
    throw std::logic_error(missing_);
  }
  I* operator->() const { return &**this; }

 private:
  std::function<I*()> find_;
  std::string missing_;
};

// What a caller keeps: the window that answers `I` (a test's double, or a window built before
// the caller), or the composition's handle to one built later.
template <class I>
class Answer {
 public:
  Answer(I& answer) : direct_(&answer) {}           // NOLINT: implicit, as a reference is
  Answer(const Late<I>& late) : late_(&late) {}     // NOLINT

  I& operator*() const { return direct_ != nullptr ? *direct_ : **late_; }
  I* operator->() const { return &**this; }

 private:
  I* direct_ = nullptr;
  const Late<I>* late_ = nullptr;
};

}  // namespace common::requests
