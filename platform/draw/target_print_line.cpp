#include "platform/draw/target_print_line.h"

#include <cmath>

namespace platform::draw {

namespace {
// +1 when x grows rightwards on the surface, -1 when it grows leftwards.
double Across(const DrawTarget& target) { return target.ScaleWidth() < 0 ? -1.0 : 1.0; }
}  // namespace

double TargetPrintLine::ColumnWidth() const { return target_.TextWidth("0"); }

double TargetPrintLine::ColumnX(int column) const {
  if (column < 1) column = 1;
  return target_.ScaleLeft() + Across(target_) * (column - 1) * ColumnWidth();
}

void TargetPrintLine::Put(std::string_view text) { target_.Print(text, false); }

void TargetPrintLine::NewLine() { target_.Print("", true); }

int TargetPrintLine::CurrentColumn() const {
  const double width = ColumnWidth();
  if (!(width > 0)) return 1;
  const double offset = Across(target_) * (target_.CurrentX() - target_.ScaleLeft());
  // A small allowance so that a position reached by adding text widths, which may fall a
  // rounding error short of a column start, counts as that column.
  const double columns = std::floor(offset / width + 1e-9);
  if (columns < 0) return 1;
  if (columns > 1e9) return 1000000000;
  return static_cast<int>(columns) + 1;
}

void TargetPrintLine::AdvanceTo(int column) { target_.SetCurrentX(ColumnX(column)); }

}  // namespace platform::draw
