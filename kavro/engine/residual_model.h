// The crack-tip residual-stress SIF of the "KQ" option, from the residual-stress model library:
// one model object per crack-front point (handles in RunState::residualModels), renewed at the
// start of every crack-growth pass with the KQ option so that no history reaches the next pass
// or simulation sample, and asked once a cycle for the SIF of the residual stresses that the
// cyclic plastic zone leaves at the tip.
//
// The library is passed in so that tests can record the calls; the overloads without one use
// DefaultResidualModelLibrary(), the linked extlib::residual.
#pragma once

#include <cstdint>

#include "kavro/records/engine_records.h"
#include "kavro/engine/sif_library.h"

namespace kavro::engine {

// Destroys the objects behind both handles (also when they were never created, handle 0) and
// creates two fresh ones, first for point A, then for point B.
void RenewResidualModels(ResidualModelHandles& handles, ResidualModelLibrary& library);
void RenewResidualModels(ResidualModelHandles& handles);

// Destroys both objects and sets the handles to 0; for the end of the program.
void ReleaseResidualModels(ResidualModelHandles& handles, ResidualModelLibrary& library);
void ReleaseResidualModels(ResidualModelHandles& handles);

// result := ResidualSIF_VB(handle, crackSize / 1000, kmax, kmin, kmaxPrevious, kminPrevious,
// elasticModulus, poissonRatio, cyclicCoefficient, cyclicExponent, cyclicYield,
// kqLength / 1000). crackSize is the crack depth a (point A) or the half surface length c
// (point B) in mm, kqLength the KQ length r in mm; the library takes both in metres. SIF values
// in MPa*sqrt(m), E, K' and Sy' in MPa. A result that is not finite (a failure inside the
// library) is taken as 0: no residual-stress contribution in that cycle.
void ResidualSifFromModel(ResidualModelLibrary& library, std::int32_t handle, double crackSize,
                          double kmax, double kmin, double kmaxPrevious, double kminPrevious,
                          double elasticModulus, double poissonRatio, double cyclicCoefficient,
                          double cyclicExponent, double cyclicYield, double kqLength,
                          double& result);
void ResidualSifFromModel(std::int32_t handle, double crackSize, double kmax, double kmin,
                          double kmaxPrevious, double kminPrevious, double elasticModulus,
                          double poissonRatio, double cyclicCoefficient, double cyclicExponent,
                          double cyclicYield, double kqLength, double& result);

}  // namespace kavro::engine
