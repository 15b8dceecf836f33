// What tiven's Loading Database panel shows of one record of the loading database: the texts
// of its fields in stress or micro-strain wording. Plain data, so that the wording and the
// numbers are testable without a window.
#pragma once

#include <array>
#include <string>

#include "common/loadingdb/loading_database.h"

namespace tiven::databases {

struct NotchLoadingRecordView {
  std::string recordNumber;         // txt_Load_Db
  std::string recordCount;          // Label5(1)
  std::string title;                // Label6
  std::string historyHeading;       // Label7: "Stress History" or "Strain History"
  std::string spectrumHeading;      // Label11
  std::string distributionHeading;  // Label14(0)
  std::string historyMaxCaption;    // Label8(1): "Maximum Stress :"
  std::string historyMinCaption;    // Label8(2)
  std::string rangeMaxCaption;      // Label12(0): "Maximum Stress Range:"
  std::string rangeMinCaption;      // Label12(1)
  std::array<std::string, 4> historyValues;   // Label9(0..3)
  std::array<std::string, 5> spectrumValues;  // Label13(0..4)
  std::string unit;              // Label10(0..3): the stress unit, or "µstr"
  std::string distributionType;  // Label14(1): "(Beta)", "(Weibull)", "(Log-norm)" or empty
  std::string distributionR;     // Label16(0)
  std::string distributionQ;     // Label16(1)
  std::string remarks;           // Label19
};

// The view of `record` (1 to the record count). A "Stress " record shows stresses times
// `stressFactor` in `stressUnit` ("MPa" or "ksi"); any other record micro-strains, unscaled
// when it has a history and times 1e6 / `modulus` (MPa) when it has not. R of the distribution
// is shown as stored (Beta), times the largest range in the display unit (Weibull), or plus
// the logarithm of that range (log-normal); a log-normal record whose largest range is not
// above 0 has no logarithm, and its R stays empty.
NotchLoadingRecordView ViewLoadingRecordNotch(const common::loadingdb::LoadingDatabase& database,
                                              int record, float stressFactor,
                                              const std::string& stressUnit, float modulus);

}  // namespace tiven::databases
