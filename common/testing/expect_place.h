// Checks a computed place of a control (twips) against hand-worked numbers.
#pragma once

#include <gtest/gtest.h>

#include "platform/runtime/layout_model.h"

namespace common::testing {

inline void ExpectPlace(const platform::runtime::ControlGeometry& g, double left, double top,
                        double width, double height) {
  EXPECT_NEAR(g.left, left, 1e-9);
  EXPECT_NEAR(g.top, top, 1e-9);
  EXPECT_NEAR(g.width, width, 1e-9);
  EXPECT_NEAR(g.height, height, 1e-9);
}

}  // namespace common::testing
