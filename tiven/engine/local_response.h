// The target of the local stress-strain solution for one excursion of the load sequence.
//
// Neuber's rule (Neuber 1961): the local product sigma*eps equals Kt^2 S e of the nominal
// stress S and strain e. The equivalent strain energy density rule (Molski and Glinka 1981):
// the local strain energy density equals Kt^2 times the nominal one, integral of S de. Both
// take the nominal point from the tabulated cyclic curve, doubled after the first reversal
// (Masing). At the local elastic-plastic level the target is the local stress itself.
#pragma once

#include <array>
#include <cstdint>

#include "tiven/records/strain_life_material.h"
#include "tiven/engine/cyclic_curve.h"
#include "tiven/records/engine_records.h"

namespace tiven::engine {

// The running sums of the walk along the curve table, kept from one excursion to the next.
//
// Every walk starts at zero stress and strain and passes the segments in order with the same
// factor f (s or 2s), so the sums after segment i, stress += f dS(i), strain += f de(i) and
// the trapezoid energy, are the same for every excursion of one factor: they are added up
// once, as far as a walk has needed them (the same additions in the same order), and later
// walks look up where they stop. The sums belong to one table: the solution clears them when
// it rebuilds the table, and whoever else changes the segments of the table clears them too.
class LocalWalkSums {
 public:
  void Clear() {
    for (auto& run : runs_) run.count = 0;
    other_.count = 0;
    ++clears_;
  }
  // How often the sums were cleared: a change tells that the table was rebuilt.
  std::int64_t Clears() const { return clears_; }

  // The sums of factor f, added up at least through segment `through` (at most the last one
  // of the table).
  struct Run {
    explicit Run(double factor) : f(factor) {}
    double f;
    std::int32_t count = 0;  // segments added up so far (sums from index 1)
    // After segment i: stress, strain, and the energy of segments 1..i (index 0: the start).
    // Left unset beyond count, but for an infinite entry after the last.
    std::array<double, kTableSize + 1> stress, strain, energy;
  };
  Run& Of(double f);

 private:
  Run runs_[4] = {Run(-2.0), Run(-1.0), Run(1.0), Run(2.0)};
  Run other_{0.0};  // a factor other than +-1 and +-2
  std::int64_t clears_ = 0;
};

// Sets the target T of the excursion dX (MPa) at sequence point j, with b the local stress at
// which the branch starts (ignored at the nominal level). Neuber: T = Kt^2 S e; ESED:
// T = Kt^2 W with W the trapezoid sum of S de along the walk; local elastic-plastic level:
// T = b + dX.
//
// The walk runs on the first-loading curve when the excursion is the first one and the
// residual stress does not oppose the first point (f = s), otherwise on the doubled curve
// (f = 2s). A walk that needs a segment beyond the table enlarges the table scale by 1.2,
// rebuilds the table and starts again; the status of the last build is returned (kBuilt when
// the table served as it was). A zero excursion walks nothing: T = 0, or b at the local
// elastic-plastic level.
CurveTableStatus SolveLocalResponseFromStress(std::int32_t j, float b,
                                              const NotchProblemDefinition& problem,
                                              const databases::StrainLifeMaterialData& material,
                                              const NotchData& notch, NotchLoadSequence& sequence,
                                              NotchCurveTable& table);
// The same, looking the walk up in (and adding to) the sums an analysis keeps for its table.
CurveTableStatus SolveLocalResponseFromStress(std::int32_t j, float b,
                                              const NotchProblemDefinition& problem,
                                              const databases::StrainLifeMaterialData& material,
                                              const NotchData& notch, NotchLoadSequence& sequence,
                                              NotchCurveTable& table, LocalWalkSums& sums);

// The same for a nominal strain excursion dX; b is the strain at which the branch starts (the
// routine serves the nominal level, where it is ignored). A zero excursion gives T = 0. The
// nominal stress at which the walk ends is left in the sequence (excursionStress) for the
// plasticity correction.
//
// From the first table point on the walk reaches the strain on the table's segments. Below it,
// where the first segment runs straight from the origin and leaves the curve by a share of
// the strain that does not shrink with the load, the walk takes the stress of the curve at the
// strain and ends at the table's point of that stress, as SolveLocalResponseFromStress does
// for it: a strain and the stress of the curve that gives it are one loading with one target.
CurveTableStatus SolveLocalResponseFromStrain(std::int32_t j, float b,
                                              const NotchProblemDefinition& problem,
                                              const databases::StrainLifeMaterialData& material,
                                              const NotchData& notch, NotchLoadSequence& sequence,
                                              NotchCurveTable& table);
CurveTableStatus SolveLocalResponseFromStrain(std::int32_t j, float b,
                                              const NotchProblemDefinition& problem,
                                              const databases::StrainLifeMaterialData& material,
                                              const NotchData& notch, NotchLoadSequence& sequence,
                                              NotchCurveTable& table, LocalWalkSums& sums);

// The factor by which the ESED target of the excursion dX is multiplied to allow for the
// plastic zone at the notch root: biaxiality from Poisson's ratio (plane stress or strain)
// and, for bending, the stress gradient from beta = Lo/Ro. The local elastic stress is Kt |dX|
// at the nominal level and |dX| itself at the local elastic level. A strain excursion is taken
// as the stress of the same loading given as stress: at the nominal level the nominal stress
// that SolveLocalResponseFromStrain found for it on the cyclic curve (so that call comes
// first), at the local elastic level E |dX|. While the local elastic stress does not exceed the
// branch yield stress the factor is exactly 1.
//
// The zone parameter r is found by a step search; it returns false (and the factor of the
// last r tried) when the search does not meet its tolerance within its step limit, and false
// with factor 1 when the bending gradient cannot be formed (Lo/Ro not a positive finite
// number) or the branch yield stress is not positive.
bool EsedPlasticityCorrection(float& factor, const NotchProblemDefinition& problem,
                              const databases::StrainLifeMaterialData& material,
                              const NotchData& notch, const NotchLoadSequence& sequence,
                              const NotchCurveTable& table);

}  // namespace tiven::engine
