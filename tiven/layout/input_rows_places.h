// First places of the value rows that the main window's input windows make in code, before
// each window's drawing places them (twips in their pictures): rows 285 twips apart, each a
// caption and its value box 255 twips high, the caption running under its box so that the unit
// after the value stays visible.
#pragma once

#include "platform/runtime/layout_model.h"

namespace tiven::layout {

using platform::runtime::ControlGeometry;

inline constexpr double kInputRowPitch = 285;
inline constexpr double kInputRowHeight = kInputRowPitch - 30;

namespace input_rows_detail {
constexpr ControlGeometry Row(double left, double top, double width) {
  return {left, top, width, kInputRowHeight};
}
}  // namespace input_rows_detail

// ---- The data box (pic_DBox): the notch rows from its top, with their distribution tags ----

constexpr ControlGeometry NotchCaptionPlace(int line) {
  return input_rows_detail::Row(120, line * kInputRowPitch, 5300);
}
constexpr ControlGeometry NotchBoxPlace(int line) {
  return input_rows_detail::Row(3000, line * kInputRowPitch, 900);
}
// The tags of the stress concentration factor (line 5) and the residual stress (line 7), right
// of the boxes.
inline constexpr ControlGeometry kScfTag =
    input_rows_detail::Row(NotchBoxPlace(5).left + 1000, 5 * kInputRowPitch, 600);
inline constexpr ControlGeometry kResidualStressTag =
    input_rows_detail::Row(NotchBoxPlace(7).left + 1000, 7 * kInputRowPitch, 600);
// The switch of the modified strain-life curve, on line 9.
inline constexpr ControlGeometry kModifiedCurveSwitch =
    input_rows_detail::Row(120, 9 * kInputRowPitch, 5300);

// ---- The material windows (Pic_SN, Pic_Cyc): rows from 120 twips down ---------------------

constexpr ControlGeometry MaterialCaptionPlace(int row) {
  return input_rows_detail::Row(120, 120 + row * kInputRowPitch, 2400);
}
constexpr ControlGeometry MaterialBoxPlace(int row) {
  return input_rows_detail::Row(700, 120 + row * kInputRowPitch, 900);
}
// The scatter labels dN_distr(0..2) right of the values: Sf' on the strain-life window's first
// row, ef' on its third, K' on the cyclic-curve window's second.
constexpr ControlGeometry ScatterLabelPlace(int index) {
  const int row = index == 1 ? 2 : index == 2 ? 1 : 0;
  return input_rows_detail::Row(3000, 120 + row * kInputRowPitch, 800);
}

// ---- The loading windows (Pic_Hist, Pic_Spectr, Pic_Distr): rows from 60 twips down -------

// History: the extremes line, then the two scaling factors under it.
inline constexpr ControlGeometry kHistoryExtremes = input_rows_detail::Row(120, 60, 4500);
constexpr ControlGeometry HistoryScalingCaptionPlace(int index) {
  return input_rows_detail::Row(120, (1 + index) * kInputRowPitch + 60, 2600);
}
constexpr ControlGeometry HistoryScalingBoxPlace(int index) {
  return input_rows_detail::Row(2000, (1 + index) * kInputRowPitch + 60, 800);
}
// Spectrum and distribution: the range rows (caption, box, unit suffix), then the mean or
// minimum on the third row.
constexpr ControlGeometry RangeCaptionPlace(int row) {
  return input_rows_detail::Row(1200, 60 + row * kInputRowPitch, 1800);
}
constexpr ControlGeometry RangeBoxPlace(int row) {
  return input_rows_detail::Row(1200, 60 + row * kInputRowPitch, 800);
}
constexpr ControlGeometry RangeSuffixPlace(int row) {
  return input_rows_detail::Row(3100, 60 + row * kInputRowPitch, 700);
}
inline constexpr ControlGeometry kMeanCaption =
    input_rows_detail::Row(120, 60 + 2 * kInputRowPitch, 3000);
inline constexpr ControlGeometry kMeanBox =
    input_rows_detail::Row(1500, 60 + 2 * kInputRowPitch, 800);

}  // namespace tiven::layout
