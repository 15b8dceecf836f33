// Entry points of the crack-tip residual-stress library, as the crack-growth engine calls
// them: one model object per crack-front point, created and destroyed by handle, asked once a
// cycle for the SIF of the residual stresses at the tip (see model.h for the model).
//
// Units: lengths in metres, SIF in MPa*sqrt(m), E, K' and Sy' in MPa.
// The handles live in one registry inside the library, guarded by a mutex (calls from several
// threads are serialised). Models still alive at program end are released with the registry.
#pragma once

#include <cstdint>

namespace extlib::residual {

// A new, empty model object for one crack-front point. Returns its handle (positive), or 0
// if no memory is left.
std::int32_t CreateTolva_VB() noexcept;

// Releases the model object; 0 and unknown (or already released) handles are ignored.
void DestroyTolva_VB(std::int32_t handle) noexcept;

// Residual-stress SIF at the point for the current cycle, MPa*sqrt(m): zero or negative, never
// below -(Kmax - max(Kmin, 0)), always finite; 0 for an unknown handle or unusable input.
// `a` is the crack size of the point (m), Kmax and Kmin the cycle's extreme SIFs, KmaxPrev and
// KminPrev the previous cycle's, E (MPa), nu, Kprime (K', MPa), nprime (n'), SyPrime (Sy',
// MPa) the cyclic material, r the elementary block size (m). The model remembers the history
// of the calls made with it.
double ResidualSIF_VB(std::int32_t handle, double a, double Kmax, double Kmin, double KmaxPrev,
                      double KminPrev, double E, double nu, double Kprime, double nprime,
                      double SyPrime, double r) noexcept;

}  // namespace extlib::residual
