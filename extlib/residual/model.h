// One crack-front point's residual-stress model, and the registry that hands out the models by
// 32-bit handle.
//
// The model follows the two-parameter fatigue crack growth driving force with crack-tip
// residual stresses of Noroozi, Glinka and Lambert (Int. J. Fatigue 27 (2005) 1277-1296;
// 29 (2007) 1616-1633):
// 1. The tip is blunted to the elementary material block size r; the elastic opening stress
//    ahead of it is the blunt-crack field of BluntTipStress.
// 2. Actual stresses by Neuber's rule (Neuber 1961) on the cyclic curve for the loading to
//    Kmax and on the Masing branch (Masing 1926) for the unloading to Kmin. The tip element is
//    held in plane strain: the modulus of the rule and of the curve is E' = E / (1 - nu^2).
//    The part of a cycle below K = 0 is left out (the crack faces touch; the engine treats
//    compressive minima itself): the unloading ends at max(Kmin, 0).
// 3. Residual stress = actual minimum stress - elastic minimum stress, inside the reversed
//    plastic zone only (elastic stress above Sy' on loading and elastic range above 2 Sy' on
//    unloading; BuildResidualField). Hence nothing while 2 Kmax / sqrt(pi r) <= Sy', and for
//    Kmin >= 0 nothing until Kmax - Kmin > Sy' sqrt(pi r).
// 4. Field SIF. The residual stresses lie ahead of the tip and act on the crack only where
//    the crack has grown into them. While the tip is still inside the reversed plastic zone
//    of extent rho the material at the tip is that zone's own plastic field (the Neuber
//    analysis above); the zone's stresses load the crack as face stresses once the crack has
//    grown through the zone and broken the first elementary block r beyond it (the crack
//    increment of the published model). The tip is therefore taken virtually ahead of its
//    position a by L = rho + r, and the part of a field lying behind that virtual tip acts on
//    the faces of a crack of depth a + L; its SIF Kf is integrated exactly, segment by
//    segment of the piecewise-linear field, with the half-plane edge-crack weight function of
//    Glinka and Shen (1991).
//    The one block beyond the zone is the model's only length apart from the plastic zone:
//    under small-scale yielding the field's SIF would otherwise scale with Kmax alone,
//    whatever the strength (zone ~ (K/Sy')^2, stresses ~ Sy'). With it the zone of a
//    stronger material, shorter against r, is seen from farther off in proportion, and its
//    Kf is smaller in magnitude at the same Kmax, as the residual stresses of a material
//    that yields less should be.
// 5. Memory. The model keeps one field at the material position (crack depth) where it was
//    made. Kf is the more compressive of the current cycle's own field SIF and that of the kept
//    field seen from the current tip; the kept field is replaced by the current one when the
//    current one gives the more compressive value. After an overload the kept field is the
//    overload's: the following smaller cycles see its compressive stresses as the crack grows
//    into them (delayed retardation) and through them, until the crack has left it far enough
//    behind that their own field matters more again. A fresh model (no field yet) takes the
//    previous cycle's Kmax and Kmin, at the current depth, as its history.
// 6. Result. At the cycle minimum Kl = max(Kmin, 0) the tip carries Kl + Kf. When that is
//    negative the tip is opened again only when the applied SIF reaches Kop = -Kf; the rising
//    part of the cycle from Kl to min(Kop, Kmax) does not load it. The result is minus that
//    part, which the engine adds to the range and to the maximum of the cycle:
//      K_r = -clamp(-Kf - Kl, 0, Kmax - Kl),  so  -(Kmax - Kl) <= K_r <= 0.
//    For Kmin <= 0 this is Kf (down to -Kmax); at high load ratios it vanishes.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "extlib/residual/crack_tip_field.h"

namespace extlib::residual {

// Material constants as passed on every call.
struct TipMaterial {
  double elasticModulus = 0.0;       // E, MPa
  double poissonRatio = 0.0;         // nu, 0 <= nu <= 0.5
  double strengthCoefficient = 0.0;  // K', MPa
  double hardeningExponent = 0.0;    // n'
  double cyclicYieldStrength = 0.0;  // Sy', MPa
  double blockSize = 0.0;            // r, m
};

// One load cycle at one crack-front point.
struct TipCycle {
  double depth = 0.0;  // a, m (the crack size the point's SIF belongs to)
  double kMax = 0.0;   // MPa*sqrt(m)
  double kMin = 0.0;
  double kMaxPrevious = 0.0;
  double kMinPrevious = 0.0;
};

class ResidualStressModel {
 public:
  // Residual-stress SIF (MPa*sqrt(m)) for this cycle, and the memory updated with it. Always
  // finite. Input that cannot describe a material or a cycle (a value not finite; E, K', n',
  // Sy' or r not positive; nu outside 0..0.5) gives 0 and leaves the memory untouched. A
  // negative depth counts as 0.
  double Evaluate(const TipCycle& cycle, const TipMaterial& material);

  bool HasField() const { return !kept_.Empty(); }

 private:
  ResidualField kept_;      // field of the governing cycle so far
  double keptDepth_ = 0.0;  // crack depth at which it was made, m
  ResidualField current_;   // working field of the current cycle (no allocation per call)
};

// Models by handle. Handles are positive 32-bit numbers counted up from the last one issued,
// wrapping past the largest to 1 and skipping any still alive, so a live handle is never
// issued twice. The registry owns the models; destroying the registry releases them all.
// Not synchronised: the library's entry points guard their one registry with a mutex.
class ModelRegistry {
 public:
  // `lastHandle`: the count starts after it (tests start near the wrap-around).
  explicit ModelRegistry(std::int32_t lastHandle = 0) : lastHandle_(lastHandle) {}

  // A new empty model; 0 when memory runs out.
  std::int32_t Create() noexcept;
  // Releases the model; 0 and unknown handles are ignored.
  void Destroy(std::int32_t handle) noexcept;
  // The model, or nullptr for 0 and unknown handles.
  ResidualStressModel* Find(std::int32_t handle) noexcept;
  std::size_t Size() const { return models_.size(); }

 private:
  std::unordered_map<std::int32_t, std::unique_ptr<ResidualStressModel>> models_;
  std::int32_t lastHandle_;
};

}  // namespace extlib::residual
