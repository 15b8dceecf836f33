// What the data box of the main window shows beside the records it reads directly. Plain
// record, no window code. The material title of the data box is FcgMaterialData::title.
#pragma once

#include <cstdint>
#include <string>

namespace kavro::shell {

struct DataBoxContent {
  std::string subject = "???";  // the subject of the job
  std::int16_t lifeUnit = 2;    // 1 cycles, 2 blocks, 3 hours
};

}  // namespace kavro::shell
