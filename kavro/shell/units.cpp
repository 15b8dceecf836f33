#include "kavro/shell/units.h"

#include "kavro/shell/problem_commit.h"

#include <cmath>

#include "kavro/state.h"
#include "platform/runtime/format.h"

namespace kavro::shell {

namespace {
constexpr float kKsiPerMpa = 6.895f;  // MPa per ksi
constexpr float kMmPerInch = 25.4f;
constexpr float kKnPerTonne = 9.81f;  // kN per tonne-force, as the program rounds it
constexpr float kSifUs = 0.9101f;     // ksi*sqrt(in) per MPa*sqrt(m)
}  // namespace

// The one-letter captions are assigned as characters: GCC 12 at -O3 reports a one-character
// string literal assigned to a std::string as an overlapping memcpy (-Wrestrict, GCC bug
// 105329).
void SetUnitSystem(DisplaySettings& d, std::int16_t system) {
  if (system != unit_system::kUs) {
    d.unitSystem = unit_system::kSi;
    d.stressFactor = d.stressFactorCopy = 1.0f;
    d.lengthFactor = 1.0f;
    d.sifFactor = 1.0f;
    d.loadFactor = 1.0f;
    d.cFactor = 1.0f;
    d.stressCaptionBracketed = "[MPa]";
    d.stressCaption = "MPa";
    d.sifLengthCaption = 'm';
    d.lengthCaption = "mm";
    d.loadCaption = "kN";
    d.loadCaptionBracketed = "[kN]";
    d.lengthFormat = "####0.0####";
    return;
  }
  d.unitSystem = unit_system::kUs;
  d.stressFactor = 1.0f / kKsiPerMpa;
  d.stressFactorCopy = d.stressFactor;
  d.lengthFactor = 1.0f / kMmPerInch;
  d.sifFactor = kSifUs;
  d.loadFactor = 1.0f / kKnPerTonne;
  d.stressCaptionBracketed = "[ksi]";
  d.stressCaption = "ksi";
  d.sifLengthCaption = "in";
  d.lengthCaption = "in";
  d.loadCaption = 'T';
  d.loadCaptionBracketed = "[T]";
  d.lengthFormat = "###0.0#####";
}

float GrowthConstantFactor(const DisplaySettings& d, float exponent) {
  if (d.lengthFactor == 1.0f) return 1.0f;
  return std::pow(kSifUs, -exponent) * 1000.0f * d.lengthFactor;
}

void ApplyStartupUnits(State& state) {
  DisplaySettings& d = state.display;
  if (d.lengthFactor == 1.0f) {
    SetUnitSystem(d, unit_system::kSi);
  } else {
    SetUnitSystem(d, unit_system::kUs);
    d.cFactor = GrowthConstantFactor(d, state.material.exponent);
  }
  // The values derived from the units.
  state.tables.xScale = d.lengthFactor;
  state.tables.sScale = 1.0f;
  ApplyUnitsToRecords(state);
}

void ApplyUnitsToRecords(State& state) {
  const DisplaySettings& d = state.display;
  loading::SelectedLoading& sel = state.loading;
  const int record = loading::RecordIndex(sel);
  const common::loadingdb::LoadingDatabase& db = state.loadingDatabase;

  // The mean-stress caption of a record that gives the strength of its material.
  if (db.ultimateStrength[record] > 1.001f) {
    sel.remark = "DMSE(+): Su=" +
                 platform::runtime::Format(db.ultimateStrength[record] * d.stressFactor, "####") +
                 ", Sy=" +
                 platform::runtime::Format(db.yieldStrength[record] * d.stressFactor, "####") +
                 ", Kt=" + platform::runtime::Format(db.kt[record], "#0.0#");
  }

  SetLoadingQuantity(state);
}

std::string SifUnitLabel(const DisplaySettings& d) {
  return "[" + d.stressCaption + "V" + d.sifLengthCaption + "]";
}

}  // namespace kavro::shell
