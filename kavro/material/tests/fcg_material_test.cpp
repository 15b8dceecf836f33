/*
 * Pins the stored field types of FcgMaterialData and the values a newly made one starts with. The
 * static assertions stop the build when a checked field changes its number type; the test reads a
 * default-constructed object field by field, numbers and texts in separate tables.
 */
#include "kavro/records/fcg_material.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "common/testing/start_values.h"

namespace kavro::material {
namespace {

using common::testing::ExpectRows;
using common::testing::Num;
using common::testing::TextRow;

static_assert(std::is_same_v<decltype(FcgMaterialData::law), std::int16_t>);
static_assert(std::is_same_v<decltype(FcgMaterialData::stressRatio), float>);
// C is of the order of 1e-12 and is held as a double, while n is a single, so a comparison with a
// typed double has to narrow n first but not C.
static_assert(std::is_same_v<decltype(FcgMaterialData::segmentC)::value_type, double>);
static_assert(std::is_same_v<decltype(FcgMaterialData::segmentN)::value_type, float>);
static_assert(std::is_same_v<decltype(FcgMaterialData::coefficient), double>);
static_assert(std::is_same_v<decltype(FcgMaterialData::poissonRatio), double>);
static_assert(std::is_same_v<decltype(FcgMaterialData::cyclicYield), float>);
static_assert(std::is_same_v<decltype(FcgMaterialData::kqLength), double>);
// Slot 0 makes the fifth element: segments are numbered from 1, so code indexes segmentK[1] to
// segmentK[4] without subtracting one.
static_assert(std::tuple_size_v<decltype(FcgMaterialData::segmentK)> == 5);  // segments 1 to 4

// Slots 1 to 3 are filled and slot 4 stays 0. The single coefficient, exponent and threshold start
// equal to those of segment 1: 6.9e-12, 3.0 and 4.0.
TEST(FcgMaterialData, StartsWithAThreeSegmentParisLaw) {
  const FcgMaterialData m;
  ExpectRows({
      Num("law", m.law, 0),
      Num("stressRatio", m.stressRatio, 0),
      Num("gamma", m.gamma, 0.5),
      Num("segmentCount", m.segmentCount, 3),
      Num("segmentC[1]", m.segmentC[1], 6.9e-12),
      Num("segmentC[2]", m.segmentC[2], 4.07e-12),
      Num("segmentC[3]", m.segmentC[3], 2.96e-12),
      Num("segmentC[4]", m.segmentC[4], 0),
      Num("segmentN[1]", m.segmentN[1], 3.0),
      Num("segmentN[2]", m.segmentN[2], 3.2),
      Num("segmentN[3]", m.segmentN[3], 3.3),
      Num("segmentN[4]", m.segmentN[4], 0),
      Num("segmentK[1]", m.segmentK[1], 4.0),
      Num("segmentK[2]", m.segmentK[2], 14.0),
      Num("segmentK[3]", m.segmentK[3], 24.0),
      Num("segmentK[4]", m.segmentK[4], 0),
      Num("segmentGamma[1]", m.segmentGamma[1], 0.5),
      Num("segmentGamma[2]", m.segmentGamma[2], 0.4),
      Num("segmentGamma[3]", m.segmentGamma[3], 0),
      Num("coefficient", m.coefficient, 6.9e-12),
      Num("exponent", m.exponent, 3.0),
      Num("toughness", m.toughness, 80.0),
      Num("threshold", m.threshold, 4.0),
      Num("elasticModulus", m.elasticModulus, 210000.0),
      Num("poissonRatio", m.poissonRatio, 0.3),
      Num("cyclicCoefficientWork", m.cyclicCoefficientWork, 1000.0),
      Num("cyclicCoefficient", m.cyclicCoefficient, 1000.0),
      Num("cyclicExponent", m.cyclicExponent, 0.2),
      Num("cyclicYield", m.cyclicYield, 300.0),
      Num("kqLength", m.kqLength, 0.003),
      Num("source", m.source, 0),
  });
  ExpectRows({
      TextRow{"lawName", m.lawName, "Paris"},
      TextRow{"title", m.title, "???"},
  });
}

}  // namespace
}  // namespace kavro::material
