#include "tiven/testdata/test_data_fits.h"

#include <cmath>
#include <optional>
#include <vector>

namespace tiven::testdata {

namespace {

struct LineFit {
  double slope = 0;
  double intercept = 0;
  double sd = 0;  // sqrt(S / (n - 1))
};

struct Point {
  double x;
  double y;
};

// The least-squares line through the points; none for fewer than two points or a single x.
std::optional<LineFit> FitLine(const std::vector<Point>& points) {
  const double n = static_cast<double>(points.size());
  if (points.size() < 2) return std::nullopt;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const Point& p : points) {
    sx += p.x;
    sy += p.y;
    sxx += p.x * p.x;
    sxy += p.x * p.y;
  }
  const double denominator = sxx - sx * sx / n;
  // All x equal (to rounding): the slope is undefined.
  if (!(std::fabs(denominator) > 1e-12 * (sxx > 1 ? sxx : 1))) return std::nullopt;
  LineFit fit;
  fit.slope = (sxy - sx * sy / n) / denominator;
  fit.intercept = (sy - fit.slope * sx) / n;
  double residuals = 0;
  for (const Point& p : points) {
    const double r = p.y - (fit.intercept + fit.slope * p.x);
    residuals += r * r;
  }
  fit.sd = std::sqrt(residuals / (n - 1));
  if (!std::isfinite(fit.slope) || !std::isfinite(fit.intercept) || !std::isfinite(fit.sd)) {
    return std::nullopt;
  }
  return fit;
}

// Adds (ln x, ln y) when both logarithms exist.
void AddLogPoint(std::vector<Point>& points, double x, double y) {
  if (x > 0 && y > 0 && std::isfinite(x) && std::isfinite(y)) {
    points.push_back({std::log(x), std::log(y)});
  }
}

double CoefficientOfVariation(double sd) { return std::sqrt(std::expm1(sd * sd)); }

// A value for a single-precision field, 0 when it is not a finite number there.
float Single(double value) {
  const float single = static_cast<float>(value);
  return std::isfinite(single) ? single : 0.0f;
}

}  // namespace

void FitTestData(FatigueTestData& data) {
  const int n = PointCount(data);
  const double e = data.youngsModulus;
  std::vector<Point> elastic, plastic, cyclic;
  for (int i = 1; i <= n; ++i) {
    if (data.useElastic[i] > 0) AddLogPoint(elastic, data.life[i], data.elasticStrain[i]);
    if (data.plasticStrain[i] > 0 && data.usePlastic[i] > 0) {
      AddLogPoint(plastic, data.life[i], data.plasticStrain[i]);
    }
    if (data.plasticStrain[i] > 0 && data.useCyclic[i] > 0) {
      AddLogPoint(cyclic, data.plasticStrain[i], data.stress[i]);
    }
  }

  // Elastic line: ln(eps_e) = ln(Sf'/E) + b ln(2N).
  double elasticTerm = 0;  // Sf'/E
  double dE = 0;           // standard deviation of Sf'/E
  const std::optional<LineFit> basquin = e > 0 ? FitLine(elastic) : std::nullopt;
  if (basquin) {
    data.fittedB = Single(basquin->slope);
    data.sdElastic = Single(basquin->sd);
    data.fittedSf = Single(e * std::exp(basquin->intercept + basquin->sd * basquin->sd / 2));
    data.covElastic = Single(CoefficientOfVariation(basquin->sd));
    elasticTerm = data.fittedSf / e;
    dE = data.covElastic * elasticTerm;
  } else {
    data.fittedSf = 0;
  }

  // Plastic line: ln(eps_p) = ln(ef') + c ln(2N).
  double dP = 0;  // standard deviation of ef'
  if (const std::optional<LineFit> coffin = FitLine(plastic)) {
    data.fittedC = Single(coffin->slope);
    data.sdPlastic = Single(coffin->sd);
    data.fittedEf = Single(std::exp(coffin->intercept + coffin->sd * coffin->sd / 2));
    data.covPlastic = Single(CoefficientOfVariation(coffin->sd));
    dP = data.covPlastic * data.fittedEf;
  } else {
    data.fittedEf = 0;
  }

  // Scatter of the total-strain coefficient Sf'/E + ef'.
  const double totalCoefficient = elasticTerm + data.fittedEf;
  if (totalCoefficient > 0) {
    data.covTotal = Single(std::sqrt(dE * dE + dP * dP) / totalCoefficient);
    data.sdTotal = Single(std::sqrt(std::log1p(double(data.covTotal) * data.covTotal)));
  } else {
    data.covTotal = 0;
    data.sdTotal = 0;
  }

  // Cyclic curve: ln(S) = ln(K') + n' ln(eps_p).
  if (const std::optional<LineFit> curve = FitLine(cyclic)) {
    data.fittedN = Single(curve->slope);
    data.fittedK = Single(std::exp(curve->intercept));
    data.sdCyclic = Single(curve->sd);
    data.covCyclic = Single(CoefficientOfVariation(curve->sd));
  } else {
    data.fittedK = 0;
  }
}

}  // namespace tiven::testdata
