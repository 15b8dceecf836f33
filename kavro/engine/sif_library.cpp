/*
 * Connects the engine's two library interfaces to the linked extlib functions, one for the SIF
 * solutions and one for the residual-stress models. Each method passes its arguments on unchanged
 * and returns what the library returns, so units, table checks and error codes are left to the
 * caller. Two functions at the end of their groups hand out one shared object of each class, which
 * the overloads without a library argument elsewhere in the engine use.
 */
#include "kavro/engine/sif_library.h"

#include "extlib/residual/tolva.h"
#include "extlib/sif/sif.h"

namespace kavro::engine {

// K1, F1, K2 and F2 are references that go straight through, so the library writes into the
// caller's own variables and nothing is copied back here. The return value is passed up without
// being looked at.
int LinkedSifLibrary::SemEllPlate(double a, double aOverC, double d3, double d4, double& K1,
                                  double& F1, double& K2, double& F2, const double* x,
                                  const double* S, std::int16_t n, std::int16_t coordMode) const {
  // The full qualification is needed: inside the class the bare name would find this method first,
  // and it would call itself without end. The same holds for the other forwarding methods.
  return extlib::sif::SemEllPlate(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

// Takes the same x, S, n and coordMode as the solutions, so a caller can test a table with exactly
// the arguments it will pass on. It gives only a yes or no and computes no SIF.
bool LinkedSifLibrary::IsUsableStressTable(const double* x, const double* S, std::int16_t n,
                                           std::int16_t coordMode) const {
  return extlib::sif::IsUsableStressTable(x, S, n, coordMode);
}

// Has the same parameter list as SemEllPlate but reaches a different library function, so
// exchanging the two compiles without a message. IsUsableStressTable is not called on the way; a
// caller that wants the table tested calls it beforehand.
int LinkedSifLibrary::SemEllPlateTrusted(double a, double aOverC, double d3, double d4,
                                         double& K1, double& F1, double& K2, double& F2,
                                         const double* x, const double* S, std::int16_t n,
                                         std::int16_t coordMode) const {
  return extlib::sif::SemEllPlateTrusted(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int LinkedSifLibrary::EdgeCrack(double a, double aOverC, double d3, double d4, double& K1,
                                double& F1, double& K2, double& F2, const double* x,
                                const double* S, std::int16_t n, std::int16_t coordMode) const {
  // The four leading values are all double and the four results all double references, so the
  // compiler does not notice two of them exchanged; their order has to follow the library's
  // declaration.
  return extlib::sif::EdgeCrack(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int LinkedSifLibrary::CenThrgh(double a, double aOverC, double d3, double d4, double& K1,
                               double& F1, double& K2, double& F2, const double* x, const double* S,
                               std::int16_t n, std::int16_t coordMode) const {
  return extlib::sif::CenThrgh(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int LinkedSifLibrary::DblEdgeCrack(double a, double aOverC, double d3, double d4, double& K1,
                                   double& F1, double& K2, double& F2, const double* x,
                                   const double* S, std::int16_t n, std::int16_t coordMode) const {
  return extlib::sif::DblEdgeCrack(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

// This and CornCrackInPlane differ only in the library function they reach, so each must keep to
// the one of its own name.
int LinkedSifLibrary::CornCrackOutPlane(double a, double aOverC, double d3, double d4, double& K1,
                                        double& F1, double& K2, double& F2, const double* x,
                                        const double* S, std::int16_t n,
                                        std::int16_t coordMode) const {
  return extlib::sif::CornCrackOutPlane(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int LinkedSifLibrary::CornCrackInPlane(double a, double aOverC, double d3, double d4, double& K1,
                                       double& F1, double& K2, double& F2, const double* x,
                                       const double* S, std::int16_t n,
                                       std::int16_t coordMode) const {
  return extlib::sif::CornCrackInPlane(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int LinkedSifLibrary::Embeded(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                              double& K2, double& F2, const double* x, const double* S,
                              std::int16_t n, std::int16_t coordMode) const {
  return extlib::sif::Embeded(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int LinkedSifLibrary::DblIntAxial(double a, double aOverC, double d3, double d4, double& K1,
                                  double& F1, double& K2, double& F2, const double* x,
                                  const double* S, std::int16_t n, std::int16_t coordMode) const {
  // x and S are passed as bare pointers with the one count n for both; the arrays stay the
  // caller's and are not copied here.
  return extlib::sif::DblIntAxial(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int LinkedSifLibrary::ExtAxial(double a, double aOverC, double d3, double d4, double& K1,
                               double& F1, double& K2, double& F2, const double* x, const double* S,
                               std::int16_t n, std::int16_t coordMode) const {
  return extlib::sif::ExtAxial(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int LinkedSifLibrary::IntCircumf(double a, double aOverC, double d3, double d4, double& K1,
                                 double& F1, double& K2, double& F2, const double* x,
                                 const double* S, std::int16_t n, std::int16_t coordMode) const {
  return extlib::sif::IntCircumf(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

// The four solutions from here on take tRiIndex as well. It stands next to coordMode and has the
// same 16-bit type, so exchanging the two would compile and hand the library a wrong mode and a
// wrong index.
int LinkedSifLibrary::IntAxSem(double a, double aOverC, double d3, double d4, double& K1,
                               double& F1, double& K2, double& F2, const double* x, const double* S,
                               std::int16_t n, std::int16_t coordMode,
                               std::int16_t tRiIndex) const {
  return extlib::sif::IntAxSem(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode, tRiIndex);
}

int LinkedSifLibrary::ExtAxSem(double a, double aOverC, double d3, double d4, double& K1,
                               double& F1, double& K2, double& F2, const double* x, const double* S,
                               std::int16_t n, std::int16_t coordMode,
                               std::int16_t tRiIndex) const {
  return extlib::sif::ExtAxSem(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode, tRiIndex);
}

int LinkedSifLibrary::IntCircSem(double a, double aOverC, double d3, double d4, double& K1,
                                 double& F1, double& K2, double& F2, const double* x,
                                 const double* S, std::int16_t n, std::int16_t coordMode,
                                 std::int16_t tRiIndex) const {
  return extlib::sif::IntCircSem(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode, tRiIndex);
}

int LinkedSifLibrary::ExtCircSem(double a, double aOverC, double d3, double d4, double& K1,
                                 double& F1, double& K2, double& F2, const double* x,
                                 const double* S, std::int16_t n, std::int16_t coordMode,
                                 std::int16_t tRiIndex) const {
  return extlib::sif::ExtCircSem(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode, tRiIndex);
}

// Here the library's own types appear in the signature, so code that calls this depends on
// extlib::sif and not only on plain numbers and pointers.
extlib::sif::TrustedEntry LinkedSifLibrary::TrustedEntryOf(extlib::sif::Solution solution) const {
  return extlib::sif::TrustedEntryOf(solution);
}

const SifLibrary& DefaultSifLibrary() {
  // Built at the first call and kept until the program ends, so the reference stays valid for
  // callers that store it. The language makes this first construction happen once even when
  // several threads arrive together.
  static const LinkedSifLibrary library;
  return library;
}

// The handle comes from the library and is not recorded in this class, so the caller has to keep
// it and give it back through DestroyTolva_VB.
std::int32_t LinkedResidualModelLibrary::CreateTolva_VB() {
  return extlib::residual::CreateTolva_VB();
}

void LinkedResidualModelLibrary::DestroyTolva_VB(std::int32_t handle) {
  extlib::residual::DestroyTolva_VB(handle);
}

// Lengths are not converted here: a and r must already be in metres, as ResidualSifFromModel
// passes them, 12 mm as 0.012. A result that is not finite also passes through, and that function
// replaces it with 0.
double LinkedResidualModelLibrary::ResidualSIF_VB(std::int32_t handle, double a, double Kmax,
                                                  double Kmin, double KmaxPrev, double KminPrev,
                                                  double E, double nu, double Kprime, double nprime,
                                                  double SyPrime, double r) {
  return extlib::residual::ResidualSIF_VB(handle, a, Kmax, Kmin, KmaxPrev, KminPrev, E, nu, Kprime,
                                          nprime, SyPrime, r);
}

// Returned without const, unlike the SIF library, because creating and destroying models are not
// const methods. Renewal, query and release without a library argument all come here, so they
// reach the same library with the same handles.
ResidualModelLibrary& DefaultResidualModelLibrary() {
  static LinkedResidualModelLibrary library;
  return library;
}

}  // namespace kavro::engine
