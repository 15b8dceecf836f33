/*
 * Sets the factors that turn stored values into displayed ones, then derives the loading input's
 * factors and captions from them. ApplyUnitsToRecords reads the stress factor and captions that
 * SetUnitSystem writes, so on a unit switch it must run second. Its results also depend on the
 * selected record, the input kind and the modulus, and stay as they were until it runs again.
 */
#include "tiven/shell/units.h"

#include "platform/runtime/format.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace {
constexpr float kMpaPerKsi = 6.895f;
constexpr float kMmPerInch = 25.4f;
const char* const kMicrostrain = "\u00B5str";
}  // namespace

void SetUnitSystem(DisplaySettings& d, bool us) {
  if (!us) {
    d.stressLabel = "[MPa]";
    d.stressUnit = "MPa";
    d.lengthUnit = "mm";
    d.stressFactor = 1.0f;
    d.lengthFactor = 1.0f;
    return;
  }
  d.stressLabel = "[ksi]";
  d.stressUnit = "ksi";
  d.lengthUnit = "in";
  // Shown = stored x factor, hence the reciprocal: 689.5 MPa shows as 100 ksi.
  d.stressFactor = 1.0f / kMpaPerKsi;
  d.lengthFactor = 1.0f / kMmPerInch;
}

void ApplyUnitsToRecords(State& state) {
  const DisplaySettings& d = state.display;
  databases::NotchSelectedLoading& sel = state.loading;
  const int record = sel.record;
  const common::loadingdb::LoadingDatabase& db = state.loadingDatabase;
  // Records count from 1; a number outside the table takes the modulus branch below.
  const bool inRange = record >= 1 && record < static_cast<int>(db.historyPoints.size());

  if (sel.kindText == engine::kStressInput) {
    sel.inputDisplayFactor = d.stressFactor;
    sel.inputConversionFactor = 1.0f;
    sel.inputLabel = d.stressLabel;
    sel.inputUnit = d.stressUnit;
  } else {
    // A history record holds microstrain; any other record holds stresses turned into strain
    // with the modulus of the analysis material.
    if (inRange && db.historyPoints[record] != 0) {
      sel.inputDisplayFactor = 1.0f;
      sel.inputConversionFactor = 1e-6f;
    } else {
      const float e = state.material.modulus;
      // With E = 200000 MPa, a stored 200 MPa shows as 200 x 5 = 1000 microstrain and converts to
      // a strain of 0.001.
      sel.inputDisplayFactor = 1e6f / e;
      sel.inputConversionFactor = 1.0f / e;
    }
    sel.inputLabel = std::string("[") + kMicrostrain + "]";
    sel.inputUnit = kMicrostrain;
  }

  // When this fails, both remarks keep their earlier text.
  if (inRange && db.ultimateStrength[record] > 1.001f) {
    namespace rt = platform::runtime;
    const std::string su = rt::Format(db.ultimateStrength[record] * d.stressFactor, "####");
    const std::string sy = rt::Format(db.yieldStrength[record] * d.stressFactor, "####");
    const std::string kt = rt::Format(db.kt[record], "##.0#");
    sel.meanStressRemark = "DMSE(+):Su=" + su + ", Sy=" + sy + ", Kt=" + kt;
    sel.meanStressRemarkShort = "DMSE(+):" + su + "/" + sy + "/" + kt;
  }
}

}  // namespace tiven::shell
