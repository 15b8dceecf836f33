#include "kavro/engine/point_table_sif.h"

#include <algorithm>
#include <cmath>

#include "kavro/engine/in_program_sif.h"
#include "kavro/records/engine_records.h"
#include "kavro/records/crack_records.h"

namespace kavro::engine {
namespace {

inline constexpr int kLastRow = crackload::kTableSize - 1;

// The stress of a table at the relative position f >= 0, its coordinates divided by `scale`:
// interpolated between the row below and the first row whose coordinate exceeds f, the row
// below row 1 sitting at coordinate 0 with the stress S[0]. Since f >= 0 and the row taken is
// the first one past f, the interval is never empty. Past the last row the last stress holds.
float StressAtPosition(double f, double scale, const TableColumn& x, const TableColumn& S,
                       std::int16_t count) {
  const int n = std::min<int>(count, kLastRow);
  if (n < 1) return 0.0f;
  double below = 0.0;
  for (int h = 1; h <= n; ++h) {
    const double here = x[h] / scale;
    if (f < here) return static_cast<float>(S[h] - (here - f) * (S[h] - S[h - 1]) / (here - below));
    below = here;
  }
  return static_cast<float>(S[n]);
}

}  // namespace

void InterpolateKTable(double a, double /*aOverC*/, double width, double /*secondWidth*/,
                       double& KaApplied, double& Fa, double& /*KbApplied*/, double& /*Fb*/,
                       const TableColumn& x, const TableColumn& S, std::int16_t n,
                       std::int16_t coordMode) {
  const float e = coordMode == crackload::mode::kRelative ? static_cast<float>(width) : 1.0f;
  for (int i = 1; i <= kLastRow; ++i) {
    const double lower = e * x[i - 1];
    if (lower <= a && a < e * x[i]) {
      // The bracket is strict, so x[i] differs from x[i-1] and e is not 0.
      const float v =
          static_cast<float>(S[i - 1] + (a - lower) * ((S[i] - S[i - 1]) / (x[i] - x[i - 1]) / e));
      Fa = v;
      KaApplied = SqrtPiA(a) * v;
      return;
    }
    if (i >= n) return;
  }
}

double CrackTipNormalisingLength(const geometry::ComponentGeometry& geometry, float defaultLength) {
  const int category = geometry.category;
  double length = defaultLength;
  switch (category) {
    case geometry::category::kPlate:
      switch (geometry.crackCase) {
        case 1:
          length = geometry.thickness[category];
          break;
        case 2:
        case 3:
        case 4:
          length = geometry.width[category];
          break;
        case 5:
          length = geometry.corner == 1 ? geometry.thickness[category] : geometry.width[category];
          break;
        default:
          break;
      }
      break;
    case geometry::category::kWeldedJoint:
      length = geometry.joint >= 6 ? static_cast<double>(geometry.weldLeg)
                                   : geometry.thickness[category];
      break;
    case geometry::category::kCylinder:
      length = geometry.thickness[category];
      break;
    case geometry::category::kStandard:
    case geometry::category::kEmbedded:
      length = geometry.width[category];
      break;
    default:
      break;
  }
  if (!(length > 0.0)) length = defaultLength;
  if (!(length > 0.0)) length = 1.0;
  return length;
}

void SifFromCrackTipStress(const CrackRecords& state, float position, float defaultLength,
                           float appliedFactor, float residualFactor, double& K) {
  const crackload::PointTable& tables = state.tables;
  const double length = CrackTipNormalisingLength(state.geometry, defaultLength);
  const double f = std::max(static_cast<double>(position), 0.0) / length;
  const double r = std::max(state.material.kqLength, 0.0);

  const double appliedScale =
      tables.crackLoadingCoordinateMode == crackload::mode::kAbsolute ? length : 1.0;
  const float s = StressAtPosition(f, appliedScale, tables.crackLoadingX, tables.crackLoadingS,
                                   tables.crackLoadingCount);
  if (tables.kTableFlag == 0) {
    K = appliedFactor * 1.5 * s * SqrtPiA(r);
  } else {
    const double a = state.result.crackDepth;
    if (s != 0.0f && a > 0.0) K = 1.5 * K / s * std::sqrt(r / a);
  }

  if (state.problem.residualStress != option::kNeglect) {
    const double residualScale =
        tables.residualCoordinateMode == crackload::mode::kAbsolute ? length : 1.0;
    const float sResidual = StressAtPosition(f, residualScale, tables.residualX, tables.residualS,
                                             tables.residualCount);
    K += residualFactor * 1.5 * sResidual * SqrtPiA(r);
  }
}

}  // namespace kavro::engine
