#include "kavro/engine/calc_k.h"

#include <cstdint>

#include "kavro/engine/in_program_sif.h"
#include "kavro/engine/point_table_sif.h"
#include "kavro/engine/records.h"

namespace kavro::engine {
namespace {

using PlainEntry = int (SifLibrary::*)(double, double, double, double, double&, double&, double&,
                                       double&, const double*, const double*, std::int16_t,
                                       std::int16_t) const;
using CylinderEntry = int (SifLibrary::*)(double, double, double, double, double&, double&, double&,
                                          double&, const double*, const double*, std::int16_t,
                                          std::int16_t, std::int16_t) const;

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
  double& k1;
  double& f1;
  double& k2;
  double& f2;
};

// One library solution with its dimensions; `tRiIndex` < 0 for the twelve-argument entries.
struct Solution {
  const SifLibrary& library;
  PlainEntry plain = nullptr;
  // The same solution for a table checked once for the run, or nullptr.
  PlainEntry trusted = nullptr;
  CylinderEntry cylinder = nullptr;
  std::int16_t tRiIndex = -1;
  double a = 0;
  double aOverC = 0;
  double d3 = 0;
  double d4 = 0;

  void Call(const TableRows& rows, const PointPair& out, bool tableChecked) const {
    if (tableChecked && trusted != nullptr) {
      (library.*trusted)(a, aOverC, d3, d4, out.k1, out.f1, out.k2, out.f2, rows.x, rows.S, rows.n,
                         rows.coordMode);
    } else if (cylinder != nullptr) {
      (library.*cylinder)(a, aOverC, d3, d4, out.k1, out.f1, out.k2, out.f2, rows.x, rows.S, rows.n,
                          rows.coordMode, tRiIndex);
    } else {
      (library.*plain)(a, aOverC, d3, d4, out.k1, out.f1, out.k2, out.f2, rows.x, rows.S, rows.n,
                       rows.coordMode);
    }
  }
};

}  // namespace

CheckedSifTables CheckSifTables(const State& state, const SifLibrary& library) {
  const TableRows applied = AppliedRows(state.tables);
  const TableRows residual = ResidualRows(state.tables);
  CheckedSifTables checked;
  checked.applied = library.IsUsableStressTable(applied.x, applied.S, applied.n, applied.coordMode);
  checked.residual =
      library.IsUsableStressTable(residual.x, residual.S, residual.n, residual.coordMode);
  return checked;
}

void CalcK(State& state, const SifLibrary& library, double a, double& KaResidual, double& KaApplied,
           double& KbResidual, double& KbApplied, double& Fa, double& Fb) {
  CalcK(state, library, a, KaResidual, KaApplied, KbResidual, KbApplied, Fa, Fb,
        CheckedSifTables{});
}

void CalcK(State& state, const SifLibrary& library, double a, double& KaResidual, double& KaApplied,
           double& KbResidual, double& KbApplied, double& Fa, double& Fb,
           const CheckedSifTables& checked) {
  Fa = 0;
  Fb = 0;
  KaResidual = 0;
  KbResidual = 0;
  KaApplied = 0;
  KbApplied = 0;

  geometry::ComponentGeometry& geo = state.geometry;
  const crackload::PointTable& tables = state.tables;
  const bool withResidual = state.problem.residualStress != option::kNeglect;

  Solution solution{library};
  solution.a = a;
  solution.aOverC = state.result.aspectRatio;
  bool firstPointIsB = false;
  bool kTable = false;

  switch (geo.category) {
    case geometry::category::kPlate: {
      const double t1 = geo.thickness[geometry::category::kPlate];
      const double w = geo.committedWidth;
      solution.d3 = w;
      solution.d4 = w;
      switch (geo.crackCase) {
        case 1:
          solution.plain = &SifLibrary::SemEllPlate;
          solution.trusted = &SifLibrary::SemEllPlateTrusted;
          solution.d3 = t1;
          break;
        case 2:
          kTable = tables.kTableFlag != 0;
          if (geo.constraint == 0) {
            solution.plain = &SifLibrary::EdgeCrack;
          } else if (geo.constraint == 1) {
            solution.plain = &SifLibrary::CenThrgh;
          } else if (geo.constraint == 2) {
            solution.plain = &SifLibrary::DblEdgeCrack;
          }
          break;
        case 3:
          solution.plain = &SifLibrary::CenThrgh;
          break;
        case 4:
          solution.plain = &SifLibrary::DblEdgeCrack;
          break;
        case 5:
          solution.d3 = t1;
          if (geo.corner == 1) {
            solution.plain = &SifLibrary::CornCrackOutPlane;
          } else {
            solution.plain = &SifLibrary::CornCrackInPlane;
            firstPointIsB = true;
          }
          break;
        default:
          break;
      }
      break;
    }
    case geometry::category::kWeldedJoint:
      WeldedJointSif(state, a, KaApplied, Fa);
      return;
    case geometry::category::kCylinder: {
      solution.d3 = geo.committedThickness;
      solution.d4 = geo.committedWidth;
      solution.tRiIndex = geo.tRiIndex;
      const bool internal = geo.side == 1;
      switch (geo.cylinderCrack) {
        case 1:
          solution.cylinder = internal ? &SifLibrary::IntAxSem : &SifLibrary::ExtAxSem;
          break;
        case 2:
          solution.plain = internal ? &SifLibrary::DblIntAxial : &SifLibrary::ExtAxial;
          break;
        case 3:
          solution.cylinder = internal ? &SifLibrary::IntCircSem : &SifLibrary::ExtCircSem;
          break;
        case 4:
          // An external circumferential through-wall crack has no solution: all outputs stay 0.
          if (internal) solution.plain = &SifLibrary::IntCircumf;
          break;
        default:
          break;
      }
      break;
    }
    case geometry::category::kStandard:
      CompactSpecimenSif(state, a, KaApplied, Fa);
      return;
    case geometry::category::kEmbedded: {
      const double t5 = geo.thickness[geometry::category::kEmbedded];
      geo.committedWidth = t5;
      solution.plain = &SifLibrary::Embeded;
      solution.d3 = t5;
      solution.d4 = t5;
      break;
    }
    default:
      break;
  }

  if (kTable) {
    InterpolateKTable(a, solution.aOverC, geo.committedWidth, geo.committedWidth, KaApplied, Fa,
                      KbApplied, Fb, tables.crackLoadingX, tables.crackLoadingS,
                      tables.crackLoadingCount, tables.crackLoadingCoordinateMode);
  }
  if (solution.plain == nullptr && solution.cylinder == nullptr) return;

  const PointPair applied = firstPointIsB ? PointPair{KbApplied, Fb, KaApplied, Fa}
                                          : PointPair{KaApplied, Fa, KbApplied, Fb};
  const PointPair residual = firstPointIsB ? PointPair{KbResidual, Fb, KaResidual, Fa}
                                           : PointPair{KaResidual, Fa, KbResidual, Fb};
  if (!kTable) solution.Call(AppliedRows(tables), applied, checked.applied);
  if (withResidual) solution.Call(ResidualRows(tables), residual, checked.residual);
}

void CalcK(State& state, double a, double& KaResidual, double& KaApplied, double& KbResidual,
           double& KbApplied, double& Fa, double& Fb) {
  CalcK(state, DefaultSifLibrary(), a, KaResidual, KaApplied, KbResidual, KbApplied, Fa, Fb);
}

}  // namespace kavro::engine
