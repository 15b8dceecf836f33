// What the data box of the main window shows beside the records it reads directly. Plain
// record, no window code. The material title of the data box is FcgMaterialData::title.
//
// The crack sizes of the data box are kept once, where the run driver and the engine read
// them: InitialCrack, AspectRatio and FinalCrackEntered are McsState::nominalInitialCrack,
// nominalInitialAspectRatio and nominalFinalCrack; FinalCrack and AspectRatioInUse are
// CrackSizeInputs::finalCrack and initialAspectRatio; the final-life mode and FinalLife are
// ProblemDefinition::finalLifeMode and givenLife; the crack-size step is
// CrackSizeInputs::kaCrackStep.
#pragma once

#include <cstdint>
#include <string>

namespace kavro::shell {

struct DataBoxContent {
  std::string subject = "???";  // the subject of the job
  std::int16_t lifeUnit = 2;    // 1 cycles, 2 blocks, 3 hours
};

}  // namespace kavro::shell
