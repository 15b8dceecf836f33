/*
 * Checks the material constants, then walks the test points in order, writing each point's derived
 * strains and state into the caller's data while refusals go to message boxes and the returned
 * result. A bad constant returns before any point is touched. With the editor visible, the first
 * refused point ends the walk; otherwise the walk runs to the end and result.refused accumulates.
 */
#include "tiven/testdata/validation.h"

#include "platform/runtime/numbers.h"

namespace tiven::testdata {

namespace rt = platform::runtime;

namespace {

std::string PointRefused(int point, const char* reason) {
  return "Sorry, Data #" + rt::Str(point) + " is incorrect" + "\r" + reason;
}

}  // namespace

ValidationResult ValidateFatigueTestData(FatigueTestData& data, rt::Prompter& prompter,
                                         const ValidationView& view) {
  ValidationResult result;
  result.scrollValue = view.scrollValue;
  const auto refuseConstant = [&](const char* text, ValidationFocus focus) {
    prompter.Message(text, view.caption, rt::Icon::Critical);
    result.refused = true;
    result.focus = focus;
    return result;
  };
  // Written as a negated comparison so that NaN is refused too; this also keeps the division below
  // away from a zero modulus.
  if (!(data.youngsModulus > 0)) {
    return refuseConstant(kYoungsModulusIncorrect, ValidationFocus::kYoungsModulus);
  }
  if (!(data.yieldStrength > 0)) {
    return refuseConstant(kYieldStrengthIncorrect, ValidationFocus::kYieldStrength);
  }

  const int n = PointCount(data);
  // Points are 1-based, while grid rows and the scroll value count from 0, hence the i - 1 below.
  for (int i = 1; i <= n; ++i) {
    // Reset for each point, so after a full walk it describes only the last one.
    data.validationState = validation_state::kPassed;
    // With stress 400 and modulus 200000 the elastic part is 0.002; a total strain of 0.0015
    // leaves -0.0005 plastic, which triggers the question.
    data.elasticStrain[i] = data.stress[i] / data.youngsModulus;
    data.plasticStrain[i] = data.strain[i] - data.elasticStrain[i];

    if (data.strain[i] > 0 && !(data.plasticStrain[i] > 0)) {
      const rt::Answer answer = prompter.Ask({NegativePlasticStrainQuestion(i), view.caption,
                                              rt::Buttons::OkCancel, rt::Icon::Exclamation, 2});
      if (answer == rt::Answer::Ok) {
        data.plasticStrain[i] = kNeglectedPlasticStrain;
        data.usePlastic[i] = 0;
        data.useCyclic[i] = 0;
      } else {
        prompter.Message(PointRefused(i, "Strain is to small or Stress is to big"), view.caption,
                         rt::Icon::Critical);
        result.refused = true;
        result.disableOk = true;
        data.validationState = validation_state::kStrainRefused;
      }
    }
    // A later refusal overwrites the state, so a point failing both stress and life ends with the
    // life code and focus.
    if (!(data.stress[i] > 0)) {
      prompter.Message(PointRefused(i, "Stress must be greater than 0."), view.caption,
                       rt::Icon::Critical);
      result.refused = true;
      data.validationState = validation_state::kStressRefused;
    }
    if (data.life[i] <= 1) {
      prompter.Message(PointRefused(i, "Life must be greater than 1 rev."), view.caption,
                       rt::Icon::Critical);
      result.refused = true;
      data.validationState = validation_state::kLifeRefused;
    }

    if (!view.editorVisible) continue;
    // The grid follows the check: a point below the shown rows becomes the last shown row.
    if ((i - 1) - result.scrollValue > kGridRows - 1) result.scrollValue = i - kGridRows;
    if (data.validationState != validation_state::kPassed) {
      // A refused point above the shown rows becomes the first shown row.
      if ((i - 1) - result.scrollValue < 0) result.scrollValue = i - 1;
      switch (data.validationState) {
        case validation_state::kLifeRefused:
          result.focus = ValidationFocus::kLife;
          break;
        case validation_state::kStressRefused:
          result.focus = ValidationFocus::kStress;
          break;
        default:
          result.focus = ValidationFocus::kStrain;
          break;
      }
      result.point = i;
      // For point 3 with scroll value 5, scrolling up gives 2 and row 0.
      result.gridRow = (i - 1) - result.scrollValue;
      return result;
    }
  }
  return result;
}

}  // namespace tiven::testdata
