// The distribution tags of common/stats with the panel C.O.V. of the crack-growth program's
// record.
#pragma once

#include <cstdint>
#include <string>

#include "common/stats/distribution_tag.h"
#include "kavro/records/mcs_state.h"

namespace kavro::simulation {

using common::stats::CovPercentText;
using common::stats::DistributionTag;
using common::stats::SetDistributionTagCaption;

// SetDistributionTagCaption with the panel C.O.V. of the crack-growth program's record.
void SetDistributionTagCaption(const McsState& mcs, std::int16_t optionIndex, std::string& caption);

}  // namespace kavro::simulation
