#include "extlib/residual/model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace extlib::residual {

namespace {

bool Finite(double v) { return std::isfinite(v); }
bool Positive(double v) { return std::isfinite(v) && v > 0.0; }

bool IsUsable(const TipMaterial& m) {
  return Positive(m.elasticModulus) && Finite(m.poissonRatio) && m.poissonRatio >= 0.0 &&
         m.poissonRatio <= 0.5 && Positive(m.strengthCoefficient) &&
         Positive(m.hardeningExponent) && Positive(m.cyclicYieldStrength) && Positive(m.blockSize);
}

}  // namespace

// Crack-tip residual stresses of the two-parameter driving force of Noroozi, Glinka and Lambert
// (Int. J. Fatigue 27 (2005) 1277-1296; 29 (2007) 1616-1633); the steps are those of model.h.
double ResidualStressModel::Evaluate(const TipCycle& cycle, const TipMaterial& material) {
  if (!IsUsable(material) || !Finite(cycle.depth) || !Finite(cycle.kMax) || !Finite(cycle.kMin)) {
    return 0.0;
  }
  const double nu = material.poissonRatio;
  const CyclicCurve curve{material.elasticModulus / (1.0 - nu * nu), material.strengthCoefficient,
                          material.hardeningExponent};
  const double sy = material.cyclicYieldStrength;
  const double r = material.blockSize;
  const double depth = std::max(cycle.depth, 0.0);
  // The part of a cycle below zero is no crack-tip field of this model (the faces touch).
  const double kLow = std::max(cycle.kMin, 0.0);

  BuildResidualField(curve, sy, cycle.kMax, kLow, r, current_);

  // A fresh model takes the previous cycle, at the current depth, as its history.
  if (kept_.Empty() && Finite(cycle.kMaxPrevious) && Finite(cycle.kMinPrevious)) {
    BuildResidualField(curve, sy, cycle.kMaxPrevious, std::max(cycle.kMinPrevious, 0.0), r, kept_);
    keptDepth_ = depth;
  }

  // The cycle's field acts on the crack faces once the crack has grown through its reversed
  // plastic zone and broken the first elementary block beyond it (see model.h, step 4).
  const double advance = current_.Extent() + r;
  const double virtualDepth = depth + advance;
  const double currentSif = FieldSif(current_, advance, virtualDepth);
  double fieldSif = currentSif;
  if (kept_.Empty()) {
    kept_ = current_;
    keptDepth_ = depth;
  } else {
    const double keptSif = FieldSif(kept_, (depth - keptDepth_) + advance, virtualDepth);
    fieldSif = std::min(currentSif, keptSif);
    if (currentSif < keptSif) {
      kept_ = current_;
      keptDepth_ = depth;
    }
  }
  if (!std::isfinite(fieldSif)) return 0.0;
  // At the cycle minimum the tip carries kLow + fieldSif. When that is negative the tip opens
  // again only when the applied SIF reaches Kop = -fieldSif; the rising part below Kop (at most
  // the whole range) does not load the tip, and the range and the maximum lose that part.
  const double closedPart = std::clamp(-fieldSif - kLow, 0.0, std::max(cycle.kMax - kLow, 0.0));
  return -closedPart;
}

std::int32_t ModelRegistry::Create() noexcept {
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  std::int32_t handle = lastHandle_;
  do {
    handle = handle >= kLargest || handle < 0 ? 1 : handle + 1;
  } while (models_.contains(handle));
  try {
    models_.emplace(handle, std::make_unique<ResidualStressModel>());
  } catch (const std::bad_alloc&) {
    return 0;
  }
  lastHandle_ = handle;
  return handle;
}

void ModelRegistry::Destroy(std::int32_t handle) noexcept { models_.erase(handle); }

ResidualStressModel* ModelRegistry::Find(std::int32_t handle) noexcept {
  const auto found = models_.find(handle);
  return found == models_.end() ? nullptr : found->second.get();
}

}  // namespace extlib::residual
