// Validation of the test points before a fit: E and Sy must be above 0, and every point a
// positive stress, a life of at least 2 reversals and, where its strain is above 0, a positive
// plastic strain (or the user's consent to neglect it). Derives each examined point's elastic
// and plastic strain on the way.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/prompter.h"
#include "tiven/records/fatigue_test_data.h"
#include "tiven/testdata/test_data_file.h"

namespace tiven::testdata {

inline constexpr char kYoungsModulusIncorrect[] = "Sorry, value of Young's Modulus is incorrect";
inline constexpr char kYieldStrengthIncorrect[] = "Sorry, value of Yield Strength is incorrect";
inline constexpr int kGridRows = 10;  // rows the editor's grid shows

// The editor field that receives the focus after a refusal.
enum class ValidationFocus { kNone, kYoungsModulus, kYieldStrength, kStrain, kStress, kLife };

// What the validation needs to know of the editor.
struct ValidationView {
  bool editorVisible = false;  // the editor frame is shown: the grid follows the check
  int scrollValue = 0;         // v: the grid's first shown row is point v + 1
  std::string caption = kFatigueTestDataTitle;  // caption of the chart frame, the boxes' title
};

// What the editor does afterwards.
struct ValidationResult {
  bool refused = false;  // true: the data are not ready for a fit
  ValidationFocus focus = ValidationFocus::kNone;
  int point = 0;           // the point whose cell gets the focus (strain, stress or life)
  int gridRow = -1;        // its grid row (0 to 9), -1 when no cell gets the focus
  int scrollValue = 0;     // the grid's scroll value afterwards
  bool disableOk = false;  // a strain was refused: OK/Fit is disabled
};

// Checks `data` as described above, asking and telling through `prompter` (every box titled
// view.caption; line breaks are CR):
//   E not above 0: kYoungsModulusIncorrect, nothing else examined; then Sy likewise.
//   Per point i = 1..count, in order: validationState := 0; the derived strains; a point with
//   a strain above 0 and a plastic strain not above 0 asks NegativePlasticStrainQuestion (OK
//   neglects it: plastic strain kNeglectedPlasticStrain, usePlastic and useCyclic 0; Cancel
//   refuses the strain, code 1); a stress not above 0 refuses it (code 2), a life of 1 or less
//   too (code 3).
// With the editor visible the grid follows the check (a point below the shown rows becomes the
// last shown row; a refused point above them the first), and the first point refused ends the
// examination with the focus on its last refused field. With the editor
// hidden every point is examined and every refusal shown.
ValidationResult ValidateFatigueTestData(FatigueTestData& data,
                                         platform::runtime::Prompter& prompter,
                                         const ValidationView& view = {});

}  // namespace tiven::testdata
