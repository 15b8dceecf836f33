#include "platform/runtime/hook.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace platform::runtime {

namespace {

void WriteToStandardError(const char* name) {
  std::fprintf(stderr, "unset hook called: %s\n", name);
}

UnsetHookHandler& Handler() {
  static UnsetHookHandler handler = &WriteToStandardError;
  return handler;
}

// Hooks live in windows and panels made on the GUI thread, but tests of engines may make
// records on other threads: the list is guarded.
std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

std::vector<HookRegistry::Entry>& Entries() {
  static std::vector<HookRegistry::Entry> entries;
  return entries;
}

}  // namespace

void SetUnsetHookHandler(UnsetHookHandler handler) {
  Handler() = handler != nullptr ? handler : &WriteToStandardError;
}

void ReportUnsetHook(const char* name) { Handler()(name); }

void HookRegistry::Add(const Entry& entry) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  Entries().push_back(entry);
}

void HookRegistry::Remove(const void* hook) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  auto& entries = Entries();
  // Hooks mostly die in the reverse order of their making: search from the back.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->hook == hook) {
      entries.erase(std::next(it).base());
      return;
    }
  }
}

std::vector<std::string> HookRegistry::UnsetNames() {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  std::vector<std::string> names;
  for (const Entry& e : Entries()) {
    if (!e.isSet(e.hook)) names.emplace_back(e.name);
  }
  return names;
}

std::size_t HookRegistry::Count() {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  return Entries().size();
}

}  // namespace platform::runtime
