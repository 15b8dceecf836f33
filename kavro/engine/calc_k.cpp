/*
 * Chooses a stress-intensity solution from the committed geometry and evaluates it for one crack
 * size. SetUpSifSolution turns the geometry codes into a SifSolution without changing the records;
 * EvaluateSolution then clears the outputs and follows the chosen route, and CallLibrary makes one
 * library call for one table. CalcK repeats the choice at every call, whereas PreparedSif makes it
 * once together with the table checks and reuses both, so it has to be built after the geometry
 * and the tables are final.
 */
#include "kavro/engine/calc_k.h"

#include <cstdint>

#include "kavro/engine/in_program_sif.h"
#include "kavro/engine/point_table_sif.h"
#include "kavro/records/engine_records.h"

namespace kavro::engine {
namespace {

// A stored table as the library takes it: from row 1, in place.
struct TableRows {
  const double* x;
  const double* S;
  std::int16_t n;
  std::int16_t coordMode;
};

TableRows AppliedRows(const crackload::PointTable& tables) {
  return {tables.crackLoadingX.data() + 1, tables.crackLoadingS.data() + 1,
          tables.crackLoadingCount, tables.crackLoadingCoordinateMode};
}

TableRows ResidualRows(const crackload::PointTable& tables) {
  return {tables.residualX.data() + 1, tables.residualS.data() + 1, tables.residualCount,
          tables.residualCoordinateMode};
}

// The four outputs of one call, in the library's order (first point, second point).
struct PointPair {
  // Being references, the members let a solution that returns B first write straight into the B
  // outputs: the caller swaps the binding order and no value has to be moved after the call.
  double& k1;
  double& f1;
  double& k2;
  double& f2;
};

// What one evaluation asks the library: the crack size and aspect ratio of the call.
struct Evaluation {
  const SifLibrary& library;
  double a;
  double aOverC;
};

// Picks the entry by what is known about the table: direct first, then the solution's trusted
// entry, then the checked ones. A solution holds either cylinder or plain, and the last branch
// calls plain without a null test, so a solution of route kNone or kKTableOnly must not get here.
void CallLibrary(const SifSolution& s, const Evaluation& e, const TableRows& rows,
                 const PointPair& out, bool tableChecked, extlib::sif::TrustedEntry direct) {
  // PreparedSif hands over a non-null direct only for a table that passed its check, so
  // tableChecked is not asked again. This signature takes the t/Ri index for every solution;
  // outside the cylinder it receives the default -1.
  if (direct != nullptr) {
    direct(e.a, e.aOverC, s.d3, s.d4, out.k1, out.f1, out.k2, out.f2, rows.x, rows.S, rows.n,
           rows.coordMode, s.tRiIndex);
  } else if (tableChecked && s.trusted != nullptr) {
    (e.library.*s.trusted)(e.a, e.aOverC, s.d3, s.d4, out.k1, out.f1, out.k2, out.f2, rows.x,
                           rows.S, rows.n, rows.coordMode);
  } else if (s.cylinder != nullptr) {
    (e.library.*s.cylinder)(e.a, e.aOverC, s.d3, s.d4, out.k1, out.f1, out.k2, out.f2, rows.x,
                            rows.S, rows.n, rows.coordMode, s.tRiIndex);
  } else {
    (e.library.*s.plain)(e.a, e.aOverC, s.d3, s.d4, out.k1, out.f1, out.k2, out.f2, rows.x,
                         rows.S, rows.n, rows.coordMode);
  }
}

// The plain trusted entries of a set-up solution, for the tables that passed the check.
struct DirectEntries {
  extlib::sif::TrustedEntry applied = nullptr;
  extlib::sif::TrustedEntry residual = nullptr;
};

// CalcK once the solution is known.
void EvaluateSolution(const SifSolution& s, CrackRecords& state, const SifLibrary& library,
                      double a, double& KaResidual, double& KaApplied, double& KbResidual,
                      double& KbApplied, double& Fa, double& Fb, const CheckedSifTables& checked,
                      const DirectEntries& direct) {
  // Has to come before the switch: the early returns below rely on it to leave 0 in whatever their
  // route does not compute, including both residual values.
  ClearSifOutputs(KaResidual, KaApplied, KbResidual, KbApplied, Fa, Fb);

  switch (s.route) {
    case SifSolution::Route::kNone:
      return;
    case SifSolution::Route::kWeldedJoint:
      WeldedJointSif(state, a, KaApplied, Fa);
      return;
    case SifSolution::Route::kStandard:
      CompactSpecimenSif(state, a, KaApplied, Fa);
      return;
    case SifSolution::Route::kLibrary:
    case SifSolution::Route::kKTableOnly:
      break;
  }

  geometry::ComponentGeometry& geo = state.geometry;
  const crackload::PointTable& tables = state.tables;
  // The set-up reads the records as const, so this write is deferred to the evaluation and
  // repeated at each one.
  if (s.setsWidth) geo.committedWidth = s.d3;
  // Read anew at each evaluation rather than stored in the solution, because the aspect ratio
  // belongs to the crack and not to the fixed geometry.
  const double aOverC = state.result.aspectRatio;
  if (s.kTable) {
    InterpolateKTable(a, aOverC, geo.committedWidth, geo.committedWidth, KaApplied, Fa, KbApplied,
                      Fb, tables.crackLoadingX, tables.crackLoadingS, tables.crackLoadingCount,
                      tables.crackLoadingCoordinateMode);
  }
  // A K-table whose constraint code names no library solution ends here with its applied values;
  // there is no entry to ask for the residual table, so those outputs stay 0 even when residual
  // stress is not neglected.
  if (s.route != SifSolution::Route::kLibrary) return;

  const Evaluation e{library, a, aOverC};
  const PointPair applied = s.firstPointIsB ? PointPair{KbApplied, Fb, KaApplied, Fa}
                                            : PointPair{KaApplied, Fa, KbApplied, Fb};
  const PointPair residual = s.firstPointIsB ? PointPair{KbResidual, Fb, KaResidual, Fa}
                                             : PointPair{KaResidual, Fa, KbResidual, Fb};
  // With a K-table the crack-loading rows have already been read as K data above; asking the
  // library too would take the same rows as stresses and overwrite KaApplied and KbApplied.
  if (!s.kTable) CallLibrary(s, e, AppliedRows(tables), applied, checked.applied, direct.applied);
  if (state.problem.residualStress != option::kNeglect) {
    CallLibrary(s, e, ResidualRows(tables), residual, checked.residual, direct.residual);
  }
}

}  // namespace

// Unknown codes at any level fall through to the default kNone, so an unsupported geometry gives
// zeros instead of an error. Only the fields a branch needs are set; the rest keep their defaults.
SifSolution SetUpSifSolution(const CrackRecords& state) {
  using extlib::sif::Solution;
  const geometry::ComponentGeometry& geo = state.geometry;
  SifSolution s;
  // Every library branch below names its entry; the others keep kNone.
  auto use = [&s](PlainEntry entry, Solution solution) {
    s.route = SifSolution::Route::kLibrary;
    s.plain = entry;
    s.solution = solution;
  };
  // Used for the entries whose signature has the extra t/Ri argument; it fills cylinder and leaves
  // plain null, which is how CallLibrary tells the two kinds apart.
  auto useCylinder = [&s](CylinderEntry entry, Solution solution) {
    s.route = SifSolution::Route::kLibrary;
    s.cylinder = entry;
    s.solution = solution;
  };

  switch (geo.category) {
    case geometry::category::kPlate: {
      const double t1 = geo.thickness[geometry::category::kPlate];
      const double w = geo.committedWidth;
      // Both dimensions start as the width; cases 1 and 5 replace d3 alone with the plate
      // thickness.
      s.d3 = w;
      s.d4 = w;
      switch (geo.crackCase) {
        case 1:
          use(&SifLibrary::SemEllPlate, Solution::kSemEllPlate);
          s.trusted = &SifLibrary::SemEllPlateTrusted;
          s.d3 = t1;
          break;
        case 2:
          s.kTable = state.tables.kTableFlag != 0;
          // Must precede the constraint branches, because use() overwrites the route. With the
          // K-table flag set and constraint 1, the route goes from kKTableOnly to kLibrary and
          // CenThrgh serves the residual table only; with constraint 3 it stays kKTableOnly.
          // Without the flag, constraint 3 leaves kNone.
          if (s.kTable) s.route = SifSolution::Route::kKTableOnly;
          if (geo.constraint == 0) {
            use(&SifLibrary::EdgeCrack, Solution::kEdgeCrack);
          } else if (geo.constraint == 1) {
            use(&SifLibrary::CenThrgh, Solution::kCenThrgh);
          } else if (geo.constraint == 2) {
            use(&SifLibrary::DblEdgeCrack, Solution::kDblEdgeCrack);
          }
          break;
        case 3:
          use(&SifLibrary::CenThrgh, Solution::kCenThrgh);
          break;
        case 4:
          use(&SifLibrary::DblEdgeCrack, Solution::kDblEdgeCrack);
          break;
        case 5:
          s.d3 = t1;
          if (geo.corner == 1) {
            use(&SifLibrary::CornCrackOutPlane, Solution::kCornCrackOutPlane);
          } else {
            use(&SifLibrary::CornCrackInPlane, Solution::kCornCrackInPlane);
            // This entry returns point B before point A; without the flag the two points' SIFs and
            // factors would be exchanged.
            s.firstPointIsB = true;
          }
          break;
        default:
          break;
      }
      break;
    }
    case geometry::category::kWeldedJoint:
      s.route = SifSolution::Route::kWeldedJoint;
      break;
    case geometry::category::kCylinder: {
      s.d3 = geo.committedThickness;
      s.d4 = geo.committedWidth;
      s.tRiIndex = geo.tRiIndex;
      const bool internal = geo.side == 1;
      switch (geo.cylinderCrack) {
        case 1:
          if (internal) {
            useCylinder(&SifLibrary::IntAxSem, Solution::kIntAxSem);
          } else {
            useCylinder(&SifLibrary::ExtAxSem, Solution::kExtAxSem);
          }
          break;
        case 2:
          if (internal) {
            // The through-wall kinds go through use() because their entries take no t/Ri index,
            // although tRiIndex is set for them as well.
            use(&SifLibrary::DblIntAxial, Solution::kDblIntAxial);
          } else {
            use(&SifLibrary::ExtAxial, Solution::kExtAxial);
          }
          break;
        case 3:
          if (internal) {
            useCylinder(&SifLibrary::IntCircSem, Solution::kIntCircSem);
          } else {
            useCylinder(&SifLibrary::ExtCircSem, Solution::kExtCircSem);
          }
          break;
        case 4:
          // An external circumferential through-wall crack has no solution: all outputs stay 0.
          if (internal) use(&SifLibrary::IntCircumf, Solution::kIntCircumf);
          break;
        default:
          break;
      }
      break;
    }
    case geometry::category::kStandard:
      s.route = SifSolution::Route::kStandard;
      break;
    case geometry::category::kEmbedded: {
      const double t5 = geo.thickness[geometry::category::kEmbedded];
      use(&SifLibrary::Embeded, Solution::kEmbeded);
      // Makes each evaluation store d3 as the committed width, which code reading the width
      // afterwards will see.
      s.setsWidth = true;
      s.d3 = t5;
      s.d4 = t5;
      break;
    }
    default:
      break;
  }
  return s;
}

// Both tables are checked whatever the route or the residual-stress option; a result for a table
// that is never passed to the library simply goes unused.
CheckedSifTables CheckSifTables(const CrackRecords& state, const SifLibrary& library) {
  const TableRows applied = AppliedRows(state.tables);
  const TableRows residual = ResidualRows(state.tables);
  CheckedSifTables checked;
  checked.applied = library.IsUsableStressTable(applied.x, applied.S, applied.n, applied.coordMode);
  checked.residual =
      library.IsUsableStressTable(residual.x, residual.S, residual.n, residual.coordMode);
  return checked;
}

void CalcK(CrackRecords& state, const SifLibrary& library, double a, double& KaResidual,
           double& KaApplied, double& KbResidual, double& KbApplied, double& Fa, double& Fb) {
  // Both flags are false here, so each table goes through the entry that checks it at every call.
  CalcK(state, library, a, KaResidual, KaApplied, KbResidual, KbApplied, Fa, Fb,
        CheckedSifTables{});
}

void CalcK(CrackRecords& state, const SifLibrary& library, double a, double& KaResidual,
           double& KaApplied, double& KbResidual, double& KbApplied, double& Fa, double& Fb,
           const CheckedSifTables& checked) {
  EvaluateSolution(SetUpSifSolution(state), state, library, a, KaResidual, KaApplied, KbResidual,
                   KbApplied, Fa, Fb, checked, DirectEntries{});
}

PreparedSif::PreparedSif(const CrackRecords& state, const SifLibrary& library)
    : prepared_(true), solution_(SetUpSifSolution(state)), checked_(CheckSifTables(state, library)) {
  // The route is tested first because solution defaults to kSemEllPlate: a welded joint, for
  // example, would otherwise pick up the surface crack's entry.
  if (solution_.route == SifSolution::Route::kLibrary) {
    const extlib::sif::TrustedEntry entry = library.TrustedEntryOf(solution_.solution);
    // A table that failed leaves its pointer null, which sends CallLibrary back to the checked
    // entry for that table alone.
    if (checked_.applied) applied_ = entry;
    if (checked_.residual) residual_ = entry;
  }
  // A non-null applied_ stands for two conditions, a table that passed and a library that offers
  // an entry. The residual table is not part of the test: if it alone fails, the solution is still
  // asked straight and only the residual call uses the checked entry.
  straight_ = solution_.route == SifSolution::Route::kLibrary && !solution_.kTable &&
              !solution_.setsWidth && applied_ != nullptr;
  using extlib::sif::Solution;
  // Applies to plate case 3 and to case 2 with constraint 1. The comparison of entries keeps a
  // substitute library in charge of its own results, since the prepared crack stands in for the
  // linked library's entry only.
  if (straight_ && solution_.solution == Solution::kCenThrgh &&
      applied_ == extlib::sif::TrustedEntryOf(Solution::kCenThrgh)) {
    const crackload::PointTable& tables = state.tables;
    centre_ = extlib::sif::PreparedCentreCrack(
        solution_.d3, solution_.d4, tables.crackLoadingX.data() + 1,
        tables.crackLoadingS.data() + 1, tables.crackLoadingCount,
        tables.crackLoadingCoordinateMode);
  }
  if (straight_ && solution_.solution == Solution::kSemEllPlate &&
      applied_ == extlib::sif::TrustedEntryOf(Solution::kSemEllPlate)) {
    const crackload::PointTable& tables = state.tables;
    surface_ = extlib::sif::PreparedSurfaceCrack(
        solution_.d3, solution_.d4, tables.crackLoadingX.data() + 1,
        tables.crackLoadingS.data() + 1, tables.crackLoadingCount,
        tables.crackLoadingCoordinateMode);
  }
}

// Reached when nothing was set up, or for a solution that cannot be asked straight, such as a
// K-table, an embedded crack or a failed applied table.
void PreparedSif::EvaluateSetUp(CrackRecords& state, const SifLibrary& library, double a,
                                double& KaResidual, double& KaApplied, double& KbResidual,
                                double& KbApplied, double& Fa, double& Fb) const {
  if (!prepared_) {
    CalcK(state, library, a, KaResidual, KaApplied, KbResidual, KbApplied, Fa, Fb);
    return;
  }
  EvaluateSolution(solution_, state, library, a, KaResidual, KaApplied, KbResidual, KbApplied, Fa,
                   Fb, checked_, DirectEntries{applied_, residual_});
}

// Expects Evaluate to have cleared the outputs and found residual stress not neglected; neither is
// repeated here. It is called for straight solutions only, which guarantees a library entry for
// CallLibrary to fall back on when residual_ is null.
void PreparedSif::EvaluateResidual(const CrackRecords& state, const SifLibrary& library, double a,
                                   double aOverC, double& KaResidual, double& KbResidual,
                                   double& Fa, double& Fb) const {
  const PointPair residual = solution_.firstPointIsB ? PointPair{KbResidual, Fb, KaResidual, Fa}
                                                     : PointPair{KaResidual, Fa, KbResidual, Fb};
  CallLibrary(solution_, Evaluation{library, a, aOverC}, ResidualRows(state.tables), residual,
              checked_.residual, residual_);
}

void CalcK(CrackRecords& state, double a, double& KaResidual, double& KaApplied, double& KbResidual,
           double& KbApplied, double& Fa, double& Fb) {
  CalcK(state, DefaultSifLibrary(), a, KaResidual, KaApplied, KbResidual, KbApplied, Fa, Fb);
}

}  // namespace kavro::engine
