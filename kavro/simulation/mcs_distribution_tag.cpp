/*
 * Supplies the record's panelCov to the common/stats function that writes the caption.
 */
#include "kavro/simulation/mcs_distribution_tag.h"

namespace kavro::simulation {

void SetDistributionTagCaption(const McsState& mcs, std::int16_t optionIndex,
                               std::string& caption) {
  // With the index first, this picks the imported overload and does not recurse.
  SetDistributionTagCaption(optionIndex, mcs.panelCov, caption);
}

}  // namespace kavro::simulation
