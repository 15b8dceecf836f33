// The print-line model on a drawing target: Tab, the 14-column print zones and Spc of a print
// statement on a picture, a printer page or a bitmap.
//
// A column is the width of the digit "0" in the target's current font, measured across the
// surface from ScaleLeft: column n starts at ScaleLeft + (n - 1) * TextWidth("0") (towards
// smaller x when x grows leftwards). With a fixed-pitch font every character is one column
// wide, so Tab(15) lands where column 15 of a text file would. With a proportional font the
// digit width is used because reports tabulate numbers: a number written in k digit places
// then never runs into the column k places further on.
//
// The current column is taken from the target's CurrentX each time, so moving the current
// point between items is honoured. A position inside a column counts as that column:
// Tab(n) moves on to the start of column n when the current point lies left of it, stays
// where it is when the current point lies within column n, and starts a new line when the
// current point lies beyond column n. Moving to a column sets CurrentX directly (no blanks
// are drawn); Spc draws its blanks as text.
#pragma once

#include <string_view>

#include "platform/draw/draw_target.h"
#include "platform/runtime/print_line.h"

namespace platform::draw {

class TargetPrintLine : public platform::runtime::PrintLine {
 public:
  explicit TargetPrintLine(DrawTarget& target) : target_(target) {}

  DrawTarget& Target() const { return target_; }

  // Width of one column in user units (positive), in the target's current font and scale.
  double ColumnWidth() const;
  // The x at which `column` (1-based; below 1 counts as 1) starts.
  double ColumnX(int column) const;

 protected:
  // Prints the text at the current point and leaves the line open; line breaks inside the
  // text start new lines.
  void Put(std::string_view text) override;
  // CurrentX back to ScaleLeft, CurrentY one text height further down the surface.
  void NewLine() override;
  int CurrentColumn() const override;
  void AdvanceTo(int column) override;

 private:
  DrawTarget& target_;
};

}  // namespace platform::draw
