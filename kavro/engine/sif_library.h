// The two outside libraries the crack-growth engine asks, seen through interfaces so that a test
// can put a recording fake in their place:
//   SifLibrary            the fourteen stress intensity solutions of extlib/sif/sif.h,
//   ResidualModelLibrary  the crack-tip residual-stress model objects of extlib/residual/tolva.h.
// Each virtual takes exactly the arguments of the library entry of the same name and returns its
// result. The default implementations forward to the linked libraries; the engine routines take
// the interface by reference (see calc_k.h and residual_model.h), and the overloads without one
// use the defaults below.
#pragma once

#include <cstdint>

#include "extlib/sif/sif.h"

namespace kavro::engine {

class SifLibrary {
 public:
  virtual ~SifLibrary() = default;

  // Twelve arguments: a (mm), a/c, d3, d4 (mm), K and F at the first and the second crack-front
  // point (out), the table's x and S from row 1, its row count and coordinate mode.
  virtual int SemEllPlate(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                          double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                          std::int16_t coordMode) const = 0;
  virtual int EdgeCrack(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                        double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                        std::int16_t coordMode) const = 0;
  virtual int CenThrgh(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                       double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                       std::int16_t coordMode) const = 0;
  virtual int DblEdgeCrack(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                           double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                           std::int16_t coordMode) const = 0;
  virtual int CornCrackOutPlane(double a, double aOverC, double d3, double d4, double& K1,
                                double& F1, double& K2, double& F2, const double* x,
                                const double* S, std::int16_t n, std::int16_t coordMode) const = 0;
  // The first point of the in-plane corner crack is the surface point B.
  virtual int CornCrackInPlane(double a, double aOverC, double d3, double d4, double& K1,
                               double& F1, double& K2, double& F2, const double* x, const double* S,
                               std::int16_t n, std::int16_t coordMode) const = 0;
  virtual int Embeded(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                      double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                      std::int16_t coordMode) const = 0;
  virtual int DblIntAxial(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                          double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                          std::int16_t coordMode) const = 0;
  virtual int ExtAxial(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                       double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                       std::int16_t coordMode) const = 0;
  virtual int IntCircumf(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                         double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                         std::int16_t coordMode) const = 0;

  // Thirteen arguments: the twelve above and the t/Ri index of the cylinder.
  virtual int IntAxSem(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                       double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                       std::int16_t coordMode, std::int16_t tRiIndex) const = 0;
  virtual int ExtAxSem(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                       double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                       std::int16_t coordMode, std::int16_t tRiIndex) const = 0;
  virtual int IntCircSem(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                         double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                         std::int16_t coordMode, std::int16_t tRiIndex) const = 0;
  virtual int ExtCircSem(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                         double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                         std::int16_t coordMode, std::int16_t tRiIndex) const = 0;

  // A table checked once and trusted afterwards (extlib/sif/sif.h): the engine checks its tables
  // with IsUsableStressTable at the start of a run and, for a table that passed, asks the
  // surface crack at every cycle through SemEllPlateTrusted, which skips the check of the rows
  // and gives the results of SemEllPlate. The defaults accept every table and forward to
  // SemEllPlate, so a fake that only provides the entries above sees the same calls as before.
  virtual bool IsUsableStressTable(const double* x, const double* S, std::int16_t n,
                                   std::int16_t coordMode) const {
    (void)x, (void)S, (void)n, (void)coordMode;
    return true;
  }
  virtual int SemEllPlateTrusted(double a, double aOverC, double d3, double d4, double& K1,
                                 double& F1, double& K2, double& F2, const double* x,
                                 const double* S, std::int16_t n, std::int16_t coordMode) const {
    return SemEllPlate(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
  }

  // The trusted entry of a solution as a plain function (extlib::sif::TrustedEntryOf), which a
  // growth run looks up once and then calls at every cycle for a table that passed the check,
  // without going through this interface. nullptr, the default, when the library has none: the
  // run then calls the entries above, so a fake sees every call.
  virtual extlib::sif::TrustedEntry TrustedEntryOf(extlib::sif::Solution solution) const {
    (void)solution;
    return nullptr;
  }
};

// The linked library extlib::sif. Stateless; DefaultSifLibrary() returns the one instance.
class LinkedSifLibrary final : public SifLibrary {
 public:
  int SemEllPlate(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
                  double& F2, const double* x, const double* S, std::int16_t n,
                  std::int16_t coordMode) const override;
  int EdgeCrack(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
                double& F2, const double* x, const double* S, std::int16_t n,
                std::int16_t coordMode) const override;
  int CenThrgh(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
               double& F2, const double* x, const double* S, std::int16_t n,
               std::int16_t coordMode) const override;
  int DblEdgeCrack(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                   double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                   std::int16_t coordMode) const override;
  int CornCrackOutPlane(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                        double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                        std::int16_t coordMode) const override;
  int CornCrackInPlane(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                       double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                       std::int16_t coordMode) const override;
  int Embeded(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
              double& F2, const double* x, const double* S, std::int16_t n,
              std::int16_t coordMode) const override;
  int DblIntAxial(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
                  double& F2, const double* x, const double* S, std::int16_t n,
                  std::int16_t coordMode) const override;
  int ExtAxial(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
               double& F2, const double* x, const double* S, std::int16_t n,
               std::int16_t coordMode) const override;
  int IntCircumf(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
                 double& F2, const double* x, const double* S, std::int16_t n,
                 std::int16_t coordMode) const override;
  int IntAxSem(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
               double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode,
               std::int16_t tRiIndex) const override;
  int ExtAxSem(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
               double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode,
               std::int16_t tRiIndex) const override;
  int IntCircSem(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
                 double& F2, const double* x, const double* S, std::int16_t n,
                 std::int16_t coordMode, std::int16_t tRiIndex) const override;
  int ExtCircSem(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
                 double& F2, const double* x, const double* S, std::int16_t n,
                 std::int16_t coordMode, std::int16_t tRiIndex) const override;
  bool IsUsableStressTable(const double* x, const double* S, std::int16_t n,
                           std::int16_t coordMode) const override;
  int SemEllPlateTrusted(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                         double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                         std::int16_t coordMode) const override;
  extlib::sif::TrustedEntry TrustedEntryOf(extlib::sif::Solution solution) const override;
};

const SifLibrary& DefaultSifLibrary();

class ResidualModelLibrary {
 public:
  virtual ~ResidualModelLibrary() = default;

  // A new, empty model object for one crack-front point; its handle.
  virtual std::int32_t CreateTolva_VB() = 0;
  // Releases the object; 0 and unknown handles are accepted.
  virtual void DestroyTolva_VB(std::int32_t handle) = 0;
  // The residual-stress SIF (MPa*sqrt(m)) of the object's point for the current cycle: crack
  // size a and KQ length r in metres, SIF values in MPa*sqrt(m), E, K' and Sy' in MPa.
  virtual double ResidualSIF_VB(std::int32_t handle, double a, double Kmax, double Kmin,
                                double KmaxPrev, double KminPrev, double E, double nu,
                                double Kprime, double nprime, double SyPrime, double r) = 0;
};

// The linked library extlib::residual (its model objects live in the library's own registry).
class LinkedResidualModelLibrary final : public ResidualModelLibrary {
 public:
  std::int32_t CreateTolva_VB() override;
  void DestroyTolva_VB(std::int32_t handle) override;
  double ResidualSIF_VB(std::int32_t handle, double a, double Kmax, double Kmin, double KmaxPrev,
                        double KminPrev, double E, double nu, double Kprime, double nprime,
                        double SyPrime, double r) override;
};

ResidualModelLibrary& DefaultResidualModelLibrary();

}  // namespace kavro::engine
