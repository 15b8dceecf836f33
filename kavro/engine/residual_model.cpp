/*
 * Keeps one residual-stress model object for each of the two crack-front points and asks such an
 * object for its SIF. The caller holds only integer handles; creation, destruction and queries go
 * through the library object that is passed in. A renewal has to come before the first query, and
 * the release after the last.
 */
#include "kavro/engine/residual_model.h"

#include <cmath>

namespace kavro::engine {

// Both old handles are given back before either is overwritten, since the handle is the only link
// held here to its object.
void RenewResidualModels(ResidualModelHandles& handles, ResidualModelLibrary& library) {
  library.DestroyTolva_VB(handles.pointA);
  library.DestroyTolva_VB(handles.pointB);
  handles.pointA = library.CreateTolva_VB();
  handles.pointB = library.CreateTolva_VB();
}

void RenewResidualModels(ResidualModelHandles& handles) {
  RenewResidualModels(handles, DefaultResidualModelLibrary());
}

void ReleaseResidualModels(ResidualModelHandles& handles, ResidualModelLibrary& library) {
  library.DestroyTolva_VB(handles.pointA);
  library.DestroyTolva_VB(handles.pointB);
  // With the handles at 0, a second release or a later renewal does not pass a destroyed handle
  // again.
  handles.pointA = 0;
  handles.pointB = 0;
}

void ReleaseResidualModels(ResidualModelHandles& handles) {
  ReleaseResidualModels(handles, DefaultResidualModelLibrary());
}

void ResidualSifFromModel(ResidualModelLibrary& library, std::int32_t handle, double crackSize,
                          double kmax, double kmin, double kmaxPrevious, double kminPrevious,
                          double elasticModulus, double poissonRatio, double cyclicCoefficient,
                          double cyclicExponent, double cyclicYield, double kqLength,
                          double& result) {
  // A crack size of 5 mm goes in as 0.005; the SIFs and material values pass unscaled.
  const double value = library.ResidualSIF_VB(
      handle, crackSize / 1000.0, kmax, kmin, kmaxPrevious, kminPrevious, elasticModulus,
      poissonRatio, cyclicCoefficient, cyclicExponent, cyclicYield, kqLength / 1000.0);
  // The test catches NaN as well as both infinities, and result is assigned in either case, so no
  // value of an earlier cycle stays in it.
  result = std::isfinite(value) ? value : 0.0;
}

void ResidualSifFromModel(std::int32_t handle, double crackSize, double kmax, double kmin,
                          double kmaxPrevious, double kminPrevious, double elasticModulus,
                          double poissonRatio, double cyclicCoefficient, double cyclicExponent,
                          double cyclicYield, double kqLength, double& result) {
  ResidualSifFromModel(DefaultResidualModelLibrary(), handle, crackSize, kmax, kmin, kmaxPrevious,
                       kminPrevious, elasticModulus, poissonRatio, cyclicCoefficient,
                       cyclicExponent, cyclicYield, kqLength, result);
}

}  // namespace kavro::engine
