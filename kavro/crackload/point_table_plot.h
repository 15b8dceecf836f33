// The distribution plot of the point table in the editor buffer, and the page (plot frame and
// listing) that the printer and the bitmap picture get. Plain drawing on any DrawTarget: the
// editor's plot picture, a printer page or the hidden picture saved as a bitmap.
//
// Each point is a red stem from the zero line to its value, the points are joined by a red
// outline that starts and ends on the zero line, and a small arrowhead marks every value far
// enough from the zero line. The plot lives in a box of 370 x 220 plot units with dotted grid
// lines, tick labels and the two axis titles.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kavro/records/point_table.h"
#include "platform/draw/draw_target.h"
#include "platform/runtime/prompter.h"

namespace kavro::crackload {

// What the grid handlers need to draw their markers on the same plot without redrawing it:
// the point of row r stands at (x0 + xf * editorX[r], y0 + yf * editorS[r]).
struct PlotMapping {
  float x0 = 50.0f;  // plot x of the left side of the box
  float y0 = 55.0f;  // plot y of the value 0
  float xf = 1.0f;   // plot units per stored x unit
  float yf = 1.0f;   // plot units per stored value unit
  double xTitleX = 0, xTitleY = 0;  // where xHeading was printed as the axis title
  double sTitleX = 0, sTitleY = 0;  // where sHeading was printed as the axis title
};

// What the plot reads from outside the table.
struct PlotInputs {
  float lengthFactor = 1.0f;  // 1 in SI, 1 / 25.4 in US units
  float fontFactor = 1.0f;    // of the display settings
  std::string loadingUnitBracketed = "[MPa]";  // of the loading quantity
  float loadingUnitFactor = 1.0f;               // display factor of the loading quantity
  bool nonLinearChosen = true;  // the Type chosen on Data Services: which unsaved flag an
  bool residualChosen = false;  // all-zero table marks
  std::string frameCaption = "Crack Loading";  // title of the all-zero message
  // The kind of page to draw; empty: the target's own kind (a hidden picture that is saved as
  // a bitmap is a screen picture to Qt but a bitmap page here).
  std::optional<platform::draw::TargetKind> kind;
};

inline constexpr char kAllZeroMessage[] =
    "Sorry, Data Incorrect!\rAll data points are equal to 0!";

// The range of the values of rows 1..editorCount. offset is the height of the zero line above
// the box bottom (0 to 220 plot units); span the range of stored values the box height covers.
struct PlotRange {
  float max = 0, min = 0, offset = 0, span = 0;
};
PlotRange GetPointTableRange(const PointTable& table);

// Draws the plot on `target` in the plot coordinate system of the target's kind. Settles the
// value mode first (a relative column whose values exceed +-20 turns absolute) and sets
// xScale, sScale and sHeading; `redrawHeading` runs right after (the heading strip of the
// grid; may be empty). An all-zero table gets kAllZeroMessage and marks the unsaved flag of
// the chosen kind -1. `baseFontSize` is 9 on the screen; a page passes what its listing left.
// Returns false when the table is all zero (Select must stay disabled), true otherwise.
bool DrawPointTablePlot(platform::draw::DrawTarget& target, PointTable& table,
                        const PlotInputs& inputs, platform::runtime::Prompter& prompter,
                        PlotMapping& mapping, const std::function<void()>& redrawHeading = {},
                        double baseFontSize = 9.0);

// The page of the printer and of the bitmap picture: base coordinate system, the frame with
// `frameCaption` in a gap of its top border, the listing of up to 31 rows beside it, then the
// plot. `displayFontFactor` is the display settings' font factor (it chooses the length of the
// dashed rules on every target).
void DrawPointTablePage(platform::draw::DrawTarget& target, PointTable& table,
                        const PlotInputs& inputs, platform::runtime::Prompter& prompter,
                        PlotMapping& mapping, const std::function<void()>& redrawHeading = {});

// The rows the listing shows: all of 1..count up to 30 points, else 31 rows from topRow,
// moved back so that the last is the last point.
struct ListedRows {
  int first = 1, last = 0;
};
ListedRows ListingRows(int count, int topRow);

// Whether the buffer keeps the point-table rule of the files: 0 <= x1 <= ... <= xn, every
// value finite, 1 to kMaxPoints points.
bool EditorTableKeepsRule(const PointTable& table);

}  // namespace kavro::crackload
