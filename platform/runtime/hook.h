// A request one window makes of another, wired once by the program's composition.
//
// A window that needs another window to act (redraw a picture, open a panel, clear a shown
// result) holds a Hook and calls it. The composition of the program sets every hook; a hook
// left unset is a wiring fault, never a silent no-op: calling it goes to the unset-hook
// handler, which the test programs turn into a test failure and the program into a message
// naming the hook (and the call then returns a default value). Every hook of a composed program
// can be listed, so a test can check that the composition left none unset.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::runtime {

// What happens when an unset hook is called. The default handler writes the hook's name to
// standard error; the program shows a message, the test programs fail the running test.
using UnsetHookHandler = void (*)(const char* name);
void SetUnsetHookHandler(UnsetHookHandler handler);
void ReportUnsetHook(const char* name);

// The hooks alive now, by name, and those of them that are unset.
class HookRegistry {
 public:
  struct Entry {
    const void* hook;
    const char* name;
    bool (*isSet)(const void* hook);
  };
  static void Add(const Entry& entry);
  static void Remove(const void* hook);
  // Names of the live hooks that are unset (a name may appear more than once).
  static std::vector<std::string> UnsetNames();
  static std::size_t Count();
};

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
 public:
  explicit Hook(const char* name) : name_(name) { Register(); }
  Hook(const Hook& other) : name_(other.name_), fn_(other.fn_) { Register(); }
  Hook& operator=(const Hook& other) {
    fn_ = other.fn_;
    return *this;
  }
  ~Hook() { HookRegistry::Remove(this); }

  // Sets the hook to any callable of the signature.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Hook>>>
  Hook& operator=(F&& f) {
    fn_ = std::forward<F>(f);
    return *this;
  }

  bool IsSet() const { return static_cast<bool>(fn_); }
  const char* Name() const { return name_; }

  R operator()(Args... args) const {
    if (!fn_) {
      ReportUnsetHook(name_);
      if constexpr (!std::is_void_v<R>) return R{};
      else return;
    }
    return fn_(std::forward<Args>(args)...);
  }

 private:
  void Register() {
    HookRegistry::Add({this, name_, [](const void* h) {
                         return static_cast<const Hook*>(h)->IsSet();
                       }});
  }

  const char* name_;
  std::function<R(Args...)> fn_;
};

}  // namespace platform::runtime
