// A SIF library whose every solution gives K at the two crack-front points from functions of
// the crack depth a (mm), per unit stress of the crack-loading table, so that a test can set
// the SIF the engine sees directly. Calls with the residual-stress table (recognised by its S
// column) answer with the residual functions instead. F is K / sqrt(pi a / 1000).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "kavro/engine/sif_library.h"

namespace kavro::engine::testing {

class FunctionSifLibrary final : public SifLibrary {
 public:
  using Function = std::function<double(double a)>;

  Function applied1 = [](double) { return 0.0; };  // first point (A; B for CornCrackInPlane)
  Function applied2 = [](double) { return 0.0; };  // second point
  Function residual1 = [](double) { return 0.0; };
  Function residual2 = [](double) { return 0.0; };
  const double* residualS = nullptr;  // the S column (from row 1) of the residual table
  mutable std::int64_t calls = 0;
  mutable std::vector<double> depths;  // a of every call with the applied table
  mutable std::vector<double> aspectRatios;  // a/c of every call with the applied table

#define KAVRO_FUNCTION_TWELVE(Name)                                                          \
  int Name(double a, double aOverC, double, double, double& K1, double& F1, double& K2,      \
           double& F2, const double*, const double* S, std::int16_t, std::int16_t)           \
      const override {                                                                       \
    return Answer(a, aOverC, S, K1, F1, K2, F2);                                             \
  }
#define KAVRO_FUNCTION_THIRTEEN(Name)                                                        \
  int Name(double a, double aOverC, double, double, double& K1, double& F1, double& K2,      \
           double& F2, const double*, const double* S, std::int16_t, std::int16_t,           \
           std::int16_t) const override {                                                    \
    return Answer(a, aOverC, S, K1, F1, K2, F2);                                             \
  }
  KAVRO_FUNCTION_TWELVE(SemEllPlate)
  KAVRO_FUNCTION_TWELVE(EdgeCrack)
  KAVRO_FUNCTION_TWELVE(CenThrgh)
  KAVRO_FUNCTION_TWELVE(DblEdgeCrack)
  KAVRO_FUNCTION_TWELVE(CornCrackOutPlane)
  KAVRO_FUNCTION_TWELVE(CornCrackInPlane)
  KAVRO_FUNCTION_TWELVE(Embeded)
  KAVRO_FUNCTION_TWELVE(DblIntAxial)
  KAVRO_FUNCTION_TWELVE(ExtAxial)
  KAVRO_FUNCTION_TWELVE(IntCircumf)
  KAVRO_FUNCTION_THIRTEEN(IntAxSem)
  KAVRO_FUNCTION_THIRTEEN(ExtAxSem)
  KAVRO_FUNCTION_THIRTEEN(IntCircSem)
  KAVRO_FUNCTION_THIRTEEN(ExtCircSem)
#undef KAVRO_FUNCTION_TWELVE
#undef KAVRO_FUNCTION_THIRTEEN

 private:
  int Answer(double a, double aOverC, const double* S, double& K1, double& F1, double& K2,
             double& F2) const {
    ++calls;
    const bool residual = residualS != nullptr && S == residualS;
    if (!residual) {
      depths.push_back(a);
      aspectRatios.push_back(aOverC);
    }
    K1 = residual ? residual1(a) : applied1(a);
    K2 = residual ? residual2(a) : applied2(a);
    const double root = a > 0 ? std::sqrt(3.141592654 * a / 1000.0) : 0.0;
    F1 = root > 0 ? K1 / root : 0.0;
    F2 = root > 0 ? K2 / root : 0.0;
    return 0;
  }
};

}  // namespace kavro::engine::testing
