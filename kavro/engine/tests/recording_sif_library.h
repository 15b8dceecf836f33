// Fakes of the two outside libraries that record every call. The SIF fake answers call number k
// (from 1) with K1 = 10k + 1, F1 = 10k + 2, K2 = 10k + 3, F2 = 10k + 4, so a test can tell from
// an output which call and which slot wrote it.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kavro/engine/sif_library.h"

namespace kavro::engine::testing {

// The two RECORD macros fill this struct by position from a braced list, so the field order must
// match the argument order in both. Swapping two neighbouring doubles here would still compile and
// would silently swap the recorded values.
struct SifCall {
  std::string entry;
  double a = 0;
  double aOverC = 0;
  double d3 = 0;
  double d4 = 0;
  // Only the addresses are kept, not the n points behind them. A test may compare them at any time
  // but may read through them only while the caller's arrays still live.
  const double* x = nullptr;
  const double* S = nullptr;
  std::int16_t n = 0;
  std::int16_t coordMode = 0;
  int tRiIndex = -1;  // -1 for the twelve-argument entries
};

// #Name turns the method's own name into the recorded entry, so the two cannot drift apart. The
// override keyword stops the build if a signature no longer matches SifLibrary.
#define KAVRO_RECORD_TWELVE(Name)                                                              \
  int Name(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2, \
           double& F2, const double* x, const double* S, std::int16_t n,                      \
           std::int16_t coordMode) const override {                                           \
    return Record({#Name, a, aOverC, d3, d4, x, S, n, coordMode, -1}, K1, F1, K2, F2);        \
  }
// The extra index is widened from 16 bits to the int of SifCall and takes the place of the literal
// -1 above.
#define KAVRO_RECORD_THIRTEEN(Name)                                                            \
  int Name(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2, \
           double& F2, const double* x, const double* S, std::int16_t n,                      \
           std::int16_t coordMode, std::int16_t tRiIndex) const override {                    \
    return Record({#Name, a, aOverC, d3, d4, x, S, n, coordMode, tRiIndex}, K1, F1, K2, F2);  \
  }

class RecordingSifLibrary final : public SifLibrary {
 public:
  KAVRO_RECORD_TWELVE(SemEllPlate)
  KAVRO_RECORD_TWELVE(EdgeCrack)
  KAVRO_RECORD_TWELVE(CenThrgh)
  KAVRO_RECORD_TWELVE(DblEdgeCrack)
  KAVRO_RECORD_TWELVE(CornCrackOutPlane)
  KAVRO_RECORD_TWELVE(CornCrackInPlane)
  KAVRO_RECORD_TWELVE(Embeded)
  KAVRO_RECORD_TWELVE(DblIntAxial)
  KAVRO_RECORD_TWELVE(ExtAxial)
  KAVRO_RECORD_TWELVE(IntCircumf)
  KAVRO_RECORD_THIRTEEN(IntAxSem)
  KAVRO_RECORD_THIRTEEN(ExtAxSem)
  KAVRO_RECORD_THIRTEEN(IntCircSem)
  KAVRO_RECORD_THIRTEEN(ExtCircSem)

  mutable std::vector<SifCall> calls;

 private:
  // Const because the library's entries are const, which is why the list it appends to is mutable.
  int Record(SifCall call, double& K1, double& F1, double& K2, double& F2) const {
    // The call is stored before the size is read, so the numbering starts at 1: the first call
    // yields 11, 12, 13, 14 and the second 21, 22, 23, 24. Clearing the list restarts it.
    calls.push_back(std::move(call));
    const double base = 10.0 * static_cast<double>(calls.size());
    K1 = base + 1;
    F1 = base + 2;
    K2 = base + 3;
    F2 = base + 4;
    return 0;
  }
};

#undef KAVRO_RECORD_TWELVE
#undef KAVRO_RECORD_THIRTEEN

struct ModelCall {
  std::string routine;  // "Create", "Destroy" or "ResidualSIF"
  std::int32_t handle = 0;
  // Stays empty for Create and Destroy. For ResidualSIF the order is that of the parameters after
  // the handle, so values[0] is a and values[10] is r.
  std::vector<double> values;  // the eleven doubles of ResidualSIF
};

// Hands out handles 101, 102, ... and answers ResidualSIF with `answer`.
class RecordingResidualModelLibrary final : public ResidualModelLibrary {
 public:
  std::int32_t CreateTolva_VB() override {
    // Handles only count upwards; destroying one does not make it available again.
    const std::int32_t handle = nextHandle++;
    calls.push_back({"Create", handle, {}});
    return handle;
  }
  // The handle is recorded without checking that it was handed out or is still live, so a test has
  // to match the Create and Destroy entries itself.
  void DestroyTolva_VB(std::int32_t handle) override { calls.push_back({"Destroy", handle, {}}); }
  double ResidualSIF_VB(std::int32_t handle, double a, double Kmax, double Kmin, double KmaxPrev,
                        double KminPrev, double E, double nu, double Kprime, double nprime,
                        double SyPrime, double r) override {
    calls.push_back({"ResidualSIF",
                     handle,
                     {a, Kmax, Kmin, KmaxPrev, KminPrev, E, nu, Kprime, nprime, SyPrime, r}});
    return answer;
  }

  // One list serves all three routines, so the order of calls across them can be checked too.
  std::vector<ModelCall> calls;
  std::int32_t nextHandle = 101;
  double answer = -1.5;
};

}  // namespace kavro::engine::testing
