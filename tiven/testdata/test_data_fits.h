// Least-squares fits of the test points in natural-logarithm coordinates:
//   elastic (Basquin)        ln(eps_e) = ln(Sf'/E) + b ln(2N)
//   plastic (Coffin-Manson)  ln(eps_p) = ln(ef')   + c ln(2N)
//   cyclic curve             ln(S)     = ln(K')    + n' ln(eps_p)
// (the strain-life relation eps_a = Sf'/E (2N)^b + ef' (2N)^c and the cyclic curve
// S = K' eps_p^n' after Basquin, Coffin and Manson; see e.g. Dowling, Mechanical Behavior of
// Materials, strain-based approach). Each fit is an ordinary straight line y = a + slope x over
// the points its include flags admit, with the standard deviation s = sqrt(S/(n - 1)) of the
// residual sum S.
#pragma once

#include "tiven/records/fatigue_test_data.h"

namespace tiven::testdata {

// Fits the points 1..count of `data` and stores the constants and their scatter:
//   elastic, over useElastic > 0: fittedB = slope, sdElastic = s,
//     fittedSf = E exp(a + s^2/2), covElastic = sqrt(exp(s^2) - 1);
//   plastic, over usePlastic > 0 and plasticStrain > 0: fittedC, sdPlastic, covPlastic and
//     fittedEf = exp(a + s^2/2) likewise;
//   total: covTotal = sqrt(dE^2 + dP^2) / (Sf'/E + ef') with dE = covElastic Sf'/E and
//     dP = covPlastic ef' (0 for a missing fit), sdTotal = sqrt(ln(covTotal^2 + 1));
//   cyclic, over useCyclic > 0 and plasticStrain > 0: fittedN = slope, fittedK = exp(a) (the
//     median, without the s^2/2 term), sdCyclic = s, covCyclic = sqrt(exp(s^2) - 1).
// Sf' and ef' are thus the means of log-normal scatter bands, K' the median of its band.
//
// A fit also leaves out the points whose logarithms do not exist (a life, elastic strain or
// stress not above 0). A fit with fewer than two such points, or whose points share one x,
// sets its coefficient (fittedSf, fittedEf or fittedK) to 0 and keeps its slope and scatter;
// covTotal and sdTotal become 0 when neither strain-life fit was made. No value is left that
// is not a number.
void FitTestData(FatigueTestData& data);

}  // namespace tiven::testdata
