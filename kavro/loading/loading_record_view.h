// What the Loading Database panel shows of one record of the loading database: the texts of
// its fields in the display unit and in stress, strain or load wording. Plain data, so that
// the wording and the numbers are testable without a window.
#pragma once

#include <array>
#include <string>

#include "kavro/records_fwd.h"

namespace kavro::loading {

struct LoadingRecordView {
  std::string recordNumber;  // txt_Load_Db
  std::string recordCount;   // Label5(1)
  std::string title;         // Label6
  std::string historyHeading;       // Label7: "Stress History", "Strain History", "Load History"
  std::string spectrumHeading;      // Label11
  std::string distributionHeading;  // Label14(0)
  std::array<std::string, 4> historyCaptions;   // Label8(0..3)
  std::array<std::string, 4> historyValues;     // Label9(0..3)
  std::array<std::string, 5> spectrumCaptions;  // Label12(0..4)
  std::array<std::string, 5> spectrumValues;    // Label13(0..4)
  std::string unit;                             // Label10(0..3)
  std::string distributionType;  // Label14(1): "(Beta)", "(Weibull)", "(Log-norm)" or empty
  std::string distributionR;     // Label16(0)
  std::string distributionQ;     // Label16(1)
  std::string remarks;           // Label19
};

// The view of `record` (1 to recordCount). Sets Young's modulus of the analysis material to
// 210000 MPa when it is below 2, since a strain record without history is shown divided by it.
//
// Wording and display factor f: a standard specimen shows loads (f = the load factor, the load
// unit); otherwise a "Stress" record shows stresses (the stress factor and unit) and a "Strain"
// record micro-strains (unit "µstr"; f = 1 with a history, 1e6 / E without). The distribution
// parameter R is shown as stored (Beta), times the largest range in the display unit (Weibull),
// or plus the logarithm of that range (log-normal); a log-normal record whose largest range is
// not above 0 has no logarithm, and its R field stays empty.
LoadingRecordView ViewLoadingRecord(State& state, int record);

}  // namespace kavro::loading
