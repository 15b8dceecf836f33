/*
 * Maps integer handles to model objects in one registry shared by the whole process. Each entry
 * point fetches that registry, takes its mutex and then creates, releases or evaluates under the
 * lock.
 */
#include "extlib/residual/tolva.h"

#include <mutex>

#include "extlib/residual/model.h"

namespace extlib::residual {

namespace {

// The library's one registry, made on first use and released at program end.
struct GuardedRegistry {
  std::mutex mutex;
  ModelRegistry registry;
};

// The function-local static is initialised once, even when several threads make the first call
// together.
GuardedRegistry& Registry() {
  static GuardedRegistry instance;
  return instance;
}

}  // namespace

std::int32_t CreateTolva_VB() noexcept {
  auto& r = Registry();
  const std::lock_guard lock(r.mutex);
  return r.registry.Create();
}

void DestroyTolva_VB(std::int32_t handle) noexcept {
  auto& r = Registry();
  const std::lock_guard lock(r.mutex);
  r.registry.Destroy(handle);
}

double ResidualSIF_VB(std::int32_t handle, double a, double Kmax, double Kmin, double KmaxPrev,
                      double KminPrev, double E, double nu, double Kprime, double nprime,
                      double SyPrime, double r) noexcept {
  auto& reg = Registry();
  // Held until Evaluate returns, so no other thread can destroy the model while the pointer from
  // Find is in use.
  const std::lock_guard lock(reg.mutex);
  ResidualStressModel* model = reg.registry.Find(handle);
  if (model == nullptr) return 0.0;
  return model->Evaluate(TipCycle{a, Kmax, Kmin, KmaxPrev, KminPrev},
                         TipMaterial{E, nu, Kprime, nprime, SyPrime, r});
}

}  // namespace extlib::residual
