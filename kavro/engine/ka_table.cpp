#include "kavro/engine/ka_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>

#include "kavro/engine/calc_k.h"
#include "kavro/records/engine_records.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::engine {

namespace rt = platform::runtime;

namespace {

inline constexpr double kNoLength = 1e8;

// The entry `index` of a name table; empty for a code outside it.
template <std::size_t N>
const std::string& NameOf(const std::array<std::string, N>& names, int index) {
  static const std::string kNone;
  return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)]
                                                           : kNone;
}

// The name of the crack in the fourth line: the plate, weld and embedded crack cases by their
// case name, a cylinder crack by its side and kind, a standard specimen by its name.
std::string CrackCaseName(const geometry::ComponentGeometry& geo) {
  switch (geo.category) {
    case geometry::category::kCylinder:
      return NameOf(geo.sideNames, geo.side) + NameOf(geo.cylinderCrackNames, geo.cylinderCrack);
    case geometry::category::kStandard:
      return NameOf(geo.specimenNames, geo.specimen);
    default:
      return NameOf(geo.crackCaseNames, geo.crackCase);
  }
}

// Running extremes, from 0 up and from 0 down.
struct Extremes {
  float max = 0;
  float min = 0;
  void Add(float value) {
    max = std::max(max, value);
    min = std::min(min, value);
  }
};

}  // namespace

std::filesystem::path KaTablePath(const RunState& run) {
  return std::filesystem::path(run.workFolderPrefix + kKaTableFileName);
}

bool KaTableTwoPoint(const geometry::ComponentGeometry& geometry) {
  return (geometry.category < geometry::category::kWeldedJoint && geometry.crackCase == 1) ||
         (geometry.category == geometry::category::kPlate && geometry.crackCase == 5) ||
         geometry.twoPointCrack == 1;
}

std::string KaQuantityWord(const CrackRecords& state) {
  if (state.geometry.category == geometry::category::kStandard) return "LOAD";
  if (state.loading.quantity == "Strain ") return "STRAIN";
  return "STRESS";
}

bool WriteKaDiagram(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif) {
  hooks.Working(true);
  hooks.Yield();

  const geometry::ComponentGeometry& geo = state.geometry;
  const crackload::PointTable& tables = state.tables;
  CrackGrowthResult& result = state.result;
  RunState& run = state.run;
  const std::filesystem::path path = KaTablePath(run);
  const bool twoPoint = KaTableTwoPoint(geo);

  const double a0 = state.mcs.nominalInitialCrack;
  const double af = state.crack.finalCrack;
  const double step = state.crack.kaCrackStep;  // single precision, taken as it is
  const double last = af + step / 2.0;
  const double a0c0 = state.crack.initialAspectRatio;
  const double u = geo.sifFactor;
  const bool kq = state.problem.kqOption == 1;
  const bool residual = state.problem.residualStress == option::kAccount;
  const bool absoluteResidual = tables.residualStressMode == crackload::mode::kAbsolute;
  const bool absoluteApplied =
      tables.crackLoadingStressMode == crackload::mode::kAbsolute && tables.kTableFlag == 0;
  const double srefApplied = tables.crackLoadingSref;

  std::int32_t rows = 0;
  Extremes k;
  Extremes f;
  try {
    rt::TextFileWriter file(path);
    file.Print(rt::QuotedText(hooks.JobSubject()));
    file.EndLine();
    file.Print(NameOf(geo.categoryNames, geo.category));
    file.EndLine();
    if (geo.category == geometry::category::kWeldedJoint) {
      file.Print(NameOf(geo.jointNames, geo.joint));
      file.EndLine();
    }
    file.Print(CrackCaseName(geo));
    file.Print(" CRACK ");
    if (geo.category == geometry::category::kPlate && geo.crackCase == 2 && geo.corner == 1) {
      file.Print(NameOf(geo.constraintNames, geo.constraint));
    }
    file.EndLine();
    if (geo.category != geometry::category::kWeldedJoint) {
      // One quoted item, so that a comma in the table's name does not split the line for the
      // readers, which take the header as five text items.
      file.Print(rt::QuotedText("CRACK LOADING: " + tables.crackLoadingName));
      file.EndLine();
    }
    file.Print(KaQuantityWord(state) + " " + hooks.displayUnits().stressUnitBracketed + " =");
    file.PrintNumber(tables.crackLoadingSref);
    file.EndLine();

    result.aspectRatio = a0c0;
    for (double a = a0; a <= last; a += step) {
      if (a > af) a = af;
      result.crackDepth = a;
      result.crackLength = a0c0 > 0 ? a / a0c0 : kNoLength;
      result.aspectRatio = a0c0;

      double kaResidual = 0, kaApplied = 0, kbResidual = 0, kbApplied = 0, fa = 0, fb = 0;
      CalcK(state, sif, a, kaResidual, kaApplied, kbResidual, kbApplied, fa, fb);
      const double fq = kq && a > 0 ? 1.0 + 0.5 * std::sqrt(state.material.kqLength / a) : 1.0;
      kaApplied *= u * fq;
      kbApplied *= fq;
      double krA = 0;
      double krB = 0;
      if (residual) {
        const double scale = absoluteResidual ? 1.0 : static_cast<double>(tables.residualSref);
        krA = scale * kaResidual * fq;
        krB = scale * kbResidual * fq;
      }
      const auto ka =
          static_cast<float>(absoluteApplied ? krA + kaApplied : srefApplied * kaApplied + krA);
      const auto kb =
          static_cast<float>(absoluteApplied ? krB + kbApplied : srefApplied * kbApplied + krB);
      f.Add(static_cast<float>(fa));
      f.Add(static_cast<float>(fb));
      k.Add(ka);
      k.Add(kb);

      file.PrintNumber(a);
      file.PrintNumber(ka);
      file.PrintNumber(fa);
      if (twoPoint) {
        file.PrintNumber(kb);
        file.PrintNumber(fb);
      }
      file.EndLine();
      ++rows;
      // A step that is not positive would never reach the end: the table has its first row.
      if (!(step > 0)) break;
    }
    file.Close();
  } catch (const rt::RuntimeError& error) {
    RecordRunFailure(run, RunFailureKind::kUnwritable, error.message(), path.string());
    // Deliberately no previous table is left behind: a stale kvera.res must not pass for the
    // table of this run, so the file of the failed write goes (also a complete older one).
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    run.resultRowCount = rows - 1;
    hooks.prompter().Beep();
    hooks.prompter().Message("Sorry, can't write the data to file... ", "  a-K Results",
                             rt::Icon::Information);
    hooks.Working(false);
    return false;
  }

  run.resultRowCount = rows - 1;
  result.kaMaxK = k.max;
  result.kaMinK = k.min;
  result.kaMaxF = f.max;
  result.kaMinF = f.min;
  hooks.Working(false);
  return true;
}

bool WriteKaDiagram(CrackRecords& state, EngineHooks& hooks) {
  return WriteKaDiagram(state, hooks, DefaultSifLibrary());
}

}  // namespace kavro::engine
