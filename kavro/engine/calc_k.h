// The one place where the engine asks for stress intensity factors: CalcK gives, for a crack
// depth a (mm), the SIF at the deepest point A and at the surface point B of the crack front,
// from the applied crack-loading table and from the residual-stress table, and the geometry
// factors F at both points. Each caller combines them with its stresses, unit factors and the
// KQ correction.
//
// It dispatches on the committed geometry codes:
//   Plate, case 1                        SemEllPlate        d3 = t[1]   d4 = W
//   Plate, case 2, K-table               InterpolateKTable (applied), the constraint's solution
//                                        below (residual)
//   Plate, case 2, constraint 0 / 1 / 2  EdgeCrack / CenThrgh / DblEdgeCrack    d3 = d4 = W
//   Plate, case 3                        CenThrgh           d3 = d4 = W
//   Plate, case 4                        DblEdgeCrack       d3 = d4 = W
//   Plate, case 5, corner kind 1         CornCrackOutPlane  d3 = t[1]   d4 = W
//   Plate, case 5, other corner kinds    CornCrackInPlane   d3 = t[1]   d4 = W (first point B)
//   Welded joint                         in program (in_program_sif.h), point A only
//   Cylinder, side 1, kind 1/2/3/4       IntAxSem / DblIntAxial / IntCircSem / IntCircumf
//   Cylinder, other side, kind 1/2/3     ExtAxSem / ExtAxial / ExtCircSem   (kind 4: nothing)
//                                        d3 = t, d4 = Ri (= W); the ...Sem solutions also get
//                                        the t/Ri index
//   Standard                             compact specimen in program, point A only
//   Embeded                              Embeded            d3 = d4 = t[5], after W := t[5]
// W and t are the committed width and thickness, t[] the thickness per category. Anything else
// computes nothing.
//
// All six outputs are set to 0 first (Fa, Fb, KaResidual, KbResidual, KaApplied, KbApplied);
// what a branch does not compute stays 0. A library branch calls its solution with the applied
// table (rows from 1, its count and coordinate mode) into KaApplied, Fa, KbApplied, Fb, and then,
// unless the residual stress is neglected, again with the residual table into KaResidual, Fa,
// KbResidual, Fb: the factors of the second call replace those of the first. The library's
// return value is not used.
//
// Side effects: an embedded crack sets the committed width to t[5]; a welded joint rewrites the
// aspect ratio a/c of the result (and a butt weld the Mk exponent p of the geometry).
//
// The library is passed in by the caller so that tests can put a recording fake in its place;
// the overload without one uses DefaultSifLibrary(), the linked extlib::sif.
#pragma once

#include <cstdint>

#include "extlib/sif/prepared_centre_crack.h"
#include "extlib/sif/prepared_surface_crack.h"
#include "extlib/sif/sif.h"
#include "kavro/engine/sif_library.h"
#include "kavro/records/crack_records.h"

namespace kavro::engine {

void CalcK(CrackRecords& state, const SifLibrary& library, double a, double& KaResidual,
           double& KaApplied, double& KbResidual, double& KbApplied, double& Fa, double& Fb);

// The crack-loading and residual-stress tables checked once for a run (the library's
// IsUsableStressTable). CalcK given them asks the surface crack in a plate (case 1) through the
// library's trusted entry for a table that passed, with the same results; a table that failed
// keeps the checked entry, which refuses it as before (all outputs 0). The tables must not
// change between the check and the calls.
struct CheckedSifTables {
  bool applied = false;
  bool residual = false;
};
CheckedSifTables CheckSifTables(const CrackRecords& state, const SifLibrary& library);

void CalcK(CrackRecords& state, const SifLibrary& library, double a, double& KaResidual,
           double& KaApplied, double& KbResidual, double& KbApplied, double& Fa, double& Fb,
           const CheckedSifTables& checked);

void CalcK(CrackRecords& state, double a, double& KaResidual, double& KaApplied, double& KbResidual,
           double& KbApplied, double& Fa, double& Fb);

// The solution CalcK chooses for the committed geometry, without the crack size: its route, the
// library entry (checked, and for the surface crack the trusted one) with its dimensions, and
// the order of its outputs. Reading the geometry is all it does.
using PlainEntry = int (SifLibrary::*)(double, double, double, double, double&, double&, double&,
                                       double&, const double*, const double*, std::int16_t,
                                       std::int16_t) const;
using CylinderEntry = int (SifLibrary::*)(double, double, double, double, double&, double&, double&,
                                          double&, const double*, const double*, std::int16_t,
                                          std::int16_t, std::int16_t) const;
struct SifSolution {
  enum class Route {
    kNone,         // nothing computed: all outputs 0
    kLibrary,      // a library entry (after the K-table for the applied table, when kTable)
    kKTableOnly,   // the K-table only
    kWeldedJoint,  // in program, point A only
    kStandard,     // the compact specimen, in program, point A only
  };
  Route route = Route::kNone;
  extlib::sif::Solution solution = extlib::sif::Solution::kSemEllPlate;
  PlainEntry plain = nullptr;
  PlainEntry trusted = nullptr;  // the same solution for a table checked once, or nullptr
  CylinderEntry cylinder = nullptr;
  std::int16_t tRiIndex = -1;  // the cylinder's t/Ri index; -1 for the other cases
  double d3 = 0;
  double d4 = 0;
  bool firstPointIsB = false;  // the in-plane corner crack
  bool kTable = false;         // the applied SIF from the K-table
  bool setsWidth = false;      // the embedded crack: committed width := d3 at each evaluation
};
SifSolution SetUpSifSolution(const CrackRecords& state);

// CalcK's first step: all six outputs 0.
inline void ClearSifOutputs(double& KaResidual, double& KaApplied, double& KbResidual,
                            double& KbApplied, double& Fa, double& Fb) {
  Fa = 0;
  Fb = 0;
  KaResidual = 0;
  KbResidual = 0;
  KaApplied = 0;
  KbApplied = 0;
}

// The SIF solution of a crack set up once for a growth run rather than at every cycle: the
// geometry dispatch of CalcK, the entry it chooses, and the crack-face tables checked once
// (CheckSifTables). For a table that passed, every solution is then called through the
// library's plain trusted entry (SifLibrary::TrustedEntryOf), with neither the table check nor
// the call through the interface; a library without one (a test's fake) is asked as CalcK asks
// it. Evaluate gives CalcK's outputs and side effects bit for bit, as long as the geometry and
// the tables do not change between the set-up and the calls, which holds within a run.
// Default-constructed, nothing is set up and Evaluate is CalcK.
class PreparedSif {
 public:
  PreparedSif() = default;
  PreparedSif(const CrackRecords& state, const SifLibrary& library);

  // Whether Evaluate depends on nothing but the crack size a and the aspect ratio of the result
  // (the geometry and the tables fixed): a solution asked straight, which writes nothing else.
  bool DependsOnCrackAlone() const { return straight_; }

  // The centre crack under one stress over its face without a residual-stress table: Evaluate
  // then clears its outputs and asks this crack first (its applied values, KaApplied, Fa,
  // KbApplied, Fb), and the library's entry only for a crack this one does not take. Else
  // nullptr.
  const extlib::sif::PreparedCentreCrack* WholeFaceCentreCrack(const CrackRecords& state) const {
    const bool taken = straight_ && centre_.WholeFace() &&
                       state.problem.residualStress == option::kNeglect;
    return taken ? &centre_ : nullptr;
  }

  // Defined here: a growth run asks at every cycle, and a solution asked straight through its
  // trusted entry then costs no more than the entry itself.
  void Evaluate(CrackRecords& state, const SifLibrary& library, double a, double& KaResidual,
                double& KaApplied, double& KbResidual, double& KbApplied, double& Fa,
                double& Fb) const {
    if (!straight_) {
      EvaluateSetUp(state, library, a, KaResidual, KaApplied, KbResidual, KbApplied, Fa, Fb);
      return;
    }
    // The library route of CalcK without a K-table or a width to set, in CalcK's order.
    ClearSifOutputs(KaResidual, KaApplied, KbResidual, KbApplied, Fa, Fb);
    const double aOverC = state.result.aspectRatio;
    const crackload::PointTable& tables = state.tables;
    if (centre_.WholeFace() &&
        centre_.Evaluate(a, aOverC, KaApplied, Fa, KbApplied, Fb) !=
            extlib::sif::PreparedCentreCrack::kNotTaken) {
      // The centre crack under one stress over its face, its integral taken once for the run.
    } else if (surface_.Taken() &&
               surface_.Evaluate(a, aOverC, KaApplied, Fa, KbApplied, Fb,
                                 tables.crackLoadingX.data() + 1, tables.crackLoadingS.data() + 1,
                                 tables.crackLoadingCount) !=
                   extlib::sif::PreparedSurfaceCrack::kNotTaken) {
      // The surface crack in a plate, its plate and table checked once for the run.
    } else if (solution_.firstPointIsB) {
      applied_(a, aOverC, solution_.d3, solution_.d4, KbApplied, Fb, KaApplied, Fa,
               tables.crackLoadingX.data() + 1, tables.crackLoadingS.data() + 1,
               tables.crackLoadingCount, tables.crackLoadingCoordinateMode, solution_.tRiIndex);
    } else {
      applied_(a, aOverC, solution_.d3, solution_.d4, KaApplied, Fa, KbApplied, Fb,
               tables.crackLoadingX.data() + 1, tables.crackLoadingS.data() + 1,
               tables.crackLoadingCount, tables.crackLoadingCoordinateMode, solution_.tRiIndex);
    }
    if (state.problem.residualStress != option::kNeglect) {
      EvaluateResidual(state, library, a, aOverC, KaResidual, KbResidual, Fa, Fb);
    }
  }

 private:
  // Evaluate for a solution that is not asked straight: CalcK's way with the set-up solution.
  void EvaluateSetUp(CrackRecords& state, const SifLibrary& library, double a, double& KaResidual,
                     double& KaApplied, double& KbResidual, double& KbApplied, double& Fa,
                     double& Fb) const;
  // The residual-stress table's call of a solution asked straight.
  void EvaluateResidual(const CrackRecords& state, const SifLibrary& library, double a,
                        double aOverC, double& KaResidual, double& KbResidual, double& Fa,
                        double& Fb) const;

  bool prepared_ = false;
  // A library solution with neither a K-table nor a width to set, whose applied table passed
  // the check: asked straight through applied_.
  bool straight_ = false;
  SifSolution solution_{};
  CheckedSifTables checked_{};
  extlib::sif::TrustedEntry applied_ = nullptr;
  extlib::sif::TrustedEntry residual_ = nullptr;
  // The centre crack of the library's own entry, set up for the applied table (a solution that
  // is not, or a library whose entry is another, leaves it taking no crack).
  extlib::sif::PreparedCentreCrack centre_{};
  // The same for the surface crack in a plate.
  extlib::sif::PreparedSurfaceCrack surface_{};
};

}  // namespace kavro::engine
