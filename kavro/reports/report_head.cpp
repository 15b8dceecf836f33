/*
 * Turns the stored job of a results file into the fixed-column text that opens a report.
 * WriteReportHead converts dimensional values by the display factors, formats them with masks and
 * sends them through Line or Line2, which set the columns and end the line. Codes become words
 * through small lookups on the way. The text goes straight to the caller's PrintLine, and only the
 * load word and the last C factor come back. The date and the printer settings are separate
 * helpers that the caller uses before the first line.
 */
#include "kavro/reports/report_head.h"

#include <cmath>
#include <ctime>
#include <cstdio>

#include "kavro/engine/growth_law_table.h"
#include "kavro/shell/units.h"
#include "platform/runtime/format.h"

namespace kavro::reports {

namespace rt = platform::runtime;

namespace {

// A code below 0 or past the table gives an empty text, so the report line lacks the name but is
// still written. The result refers into the table or to one static empty string, so it is valid
// only while the table lives.
template <std::size_t N>
const std::string& NameAt(const std::array<std::string, N>& names, int code) {
  static const std::string empty;
  if (code < 0 || static_cast<std::size_t>(code) >= N) return empty;
  return names[static_cast<std::size_t>(code)];
}

std::string LawName(std::int16_t law) { return engine::GrowthLaw(law).name; }

// Codes other than 1 and 2, 0 included, read as constant loading.
std::string LoadingKindText(std::int16_t kind) {
  if (kind == 1) return "(HISTORY)";
  if (kind == 2) return "(SPECTRUM)";
  return "(CONSTANT)";
}

// Values 1 to count of a law-constant array, each through `mask`, joined by "/".
template <typename F>
std::string SegmentList(int count, const char* mask, F value) {
  // Element 0 of these arrays is not used, so counting starts at 1; a count of 0 gives an empty
  // text. Exponents 3 and 2.5 with the mask "#0.0#" give "3.0/2.5".
  std::string text;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += '/';
    text += rt::Format(value(static_cast<std::size_t>(i)), mask);
  }
  return text;
}

void Line(rt::PrintLine& out, int column, const std::string& text) {
  out.Tab(column);
  out.Print(text);
  out.EndLine();
}

// From column 15 a first text of up to 30 characters ends by column 44, so a second text at column
// 45 stays beside it. A longer one, such as a long header text before the date, pushes the second
// text onto a line of its own.
void Line2(rt::PrintLine& out, int column, const std::string& text, int column2,
           const std::string& text2) {
  out.Tab(column);
  out.Print(text);
  out.Tab(column2);
  out.Print(text2);
  out.EndLine();
}

}  // namespace

// The C calendar counts months from 0 and years from 1900: month 11, day 14, year 126 becomes
// "12-14-2026". localtime_r fills the local struct, so no static buffer is shared between threads.
std::string ReportDate(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900);
  return text;
}

// The columns are counted in characters and line up only in a fixed-pitch face such as Courier.
// Only the vertical position is set, because each text line finds its column through Tab.
void PrepareReportPrinter(platform::draw::DrawTarget& printer) {
  printer.SetFontItalic(false);
  printer.SetFontBold(false);
  printer.SetFontUnderline(false);
  printer.SetFontSize(11);
  printer.SetFontName("Courier");
  printer.SetCurrentY(30);
}

// The order of the statements is the layout of the page, and each line goes out as soon as it is
// formed. There is no way to report a failure from here, so the results file has to be read and
// accepted before the call.
HeadValues WriteReportHead(rt::PrintLine& out, const AnResultsHeader& h,
                           const ReportContext& context, ReportDestination destination,
                           AnReport report) {
  const shell::DisplaySettings& d = context.display;
  const geometry::ComponentGeometry& g = context.geometry;
  const bool si = d.unitSystem == shell::unit_system::kSi;
  const bool file = destination == ReportDestination::kTextFile;
  const bool maxSif = report == AnReport::kMaxSif;
  const std::string hyphens40(40, '-');
  // The V stands for the root sign: "MPa" and "m" give "MPaVm".
  const std::string sifUnit = d.stressCaption + "V" + d.sifLengthCaption;
  HeadValues values;

  // The numbers at the line ends count the places of the full layout. Conditional lines that are
  // left out move the later ones up, so a number is not the position on a given page.
  Line2(out, 15, context.headerText, 45, context.date);                            // 1
  out.EndLine();                                                                   // 2
  Line(out, 15, hyphens40);                                                        // 3
  Line(out, 21, "PROGRAM  >>> K A V R O <<< ");                                    // 4
  Line(out, 15, hyphens40);                                                        // 5
  out.EndLine();                                                                   // 6
  Line(out, 15, "SUBJECT:   " + h.subjectText);                                    // 7
  out.EndLine();                                                                   // 8
  Line(out, 15, "MATERIAL DATA:  " + h.materialName);                              // 9
  Line(out, 15, std::string(14, '-'));                                             // 10
  Line2(out, 15, "FRACTURE TOUGHNESS [" + sifUnit + "]", 45,                       // 11
        "Kc = " + rt::Format(h.fractureToughness * d.sifFactor, "##0.0#"));
  Line(out, 15, "CRACK GROWTH RATE (" + LawName(h.lawCode) + ")-da/dN [" +         // 12
                    d.sifLengthCaption + "/cyc]:");
  // 13 to 15: the maximum-SIF report lists segment 1 only, with masks of its own.
  const int segments = maxSif ? 1 : h.segmentCount;
  std::string cText;
  for (int i = 1; i <= segments; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The growth rate is C times a SIF range to the power n, so the unit of C depends on n and
    // each segment needs its own factor. The field is overwritten on each pass and keeps the last
    // segment's factor, or 1 if there is no segment.
    values.growthConstantFactor = shell::GrowthConstantFactor(d, h.exponents[k]);
    if (i > 1) cText += '/';
    cText += rt::Format(h.coefficients[k] * values.growthConstantFactor,
                        maxSif ? "0.0##E+##" : "0.0##E+0#");
  }
  Line2(out, 15, "CONSTANT", 45, "C = " + cText);                                  // 13
  Line2(out, 15, "EXPONENT", 45,                                                   // 14
        "n =  " + SegmentList(segments, maxSif ? "0.0#" : "#0.0#",
                              [&](std::size_t k) { return h.exponents[k]; }));
  // The label starts at column 43 instead of 45 because "Kth" is two characters longer than "C" or
  // "R"; the equals sign falls in column 47 for all three. The point and level counts and the Max
  // and Min lines are shifted for the same reason.
  Line2(out, 15, "THRESHOLD SIF (range)", 43,                                      // 15
        "Kth = " + SegmentList(segments, maxSif ? "##0.0" : "#0.0#", [&](std::size_t k) {
          return h.thresholds[k] * d.sifFactor;
        }));
  Line2(out, 15, "STRESS RATIO", 45, "R = " + rt::Format(h.stressRatio, "#0.0#"));  // 16
  if (h.lawCode == 2) {                                                            // 17
    Line2(out, 15, "Gamma PARAMETER", 45, "Ga = " + rt::Format(h.extraConstants[1], "0.0##"));
  } else if (h.lawCode == 3 && !maxSif) {
    Line2(out, 15, "Gamma PARAMETER", 45, "p = " + h.extraConstantList);
  }
  out.EndLine();                                                                   // 18
  Line(out, 15, "LOADING DATA:  " + h.loadingTitle + " - " +                       // 19
                    LoadingKindText(h.loadingKind));
  Line(out, 15, std::string(13, '-'));                                             // 20
  // Kind 1 counts points and kind 3 gets no count line; any other kind lists levels.
  if (h.loadingKind == 1) {                                                        // 21
    Line2(out, 15, "No. of POINTS", 43, "NOP =  " + rt::Format(h.pointOrLevelCount, "#####"));
  } else if (h.loadingKind != 3) {
    Line2(out, 15, "No. of LEVELS", 43, " NS = " + rt::Format(h.pointOrLevelCount, "######"));
  }
  // Category 4 is loaded by a force, the others by a stress. Word, symbol, unit and factor all
  // hang on this one flag, so that a force is not shown with a stress unit or scaled by the stress
  // factor.
  const bool force = h.categoryCode == 4;
  values.loadQuantityWord = force ? "LOAD" : "STRESS";
  const std::string symbol = force ? "F" : "S";
  const std::string unit = force ? d.loadCaptionBracketed : d.stressCaptionBracketed;
  const float factor = force ? d.loadFactor : d.stressFactorCopy;
  Line2(out, 15, "Max " + values.loadQuantityWord + " " + unit, 41,                // 22
        " " + symbol + "max = " + rt::Format(h.maxStress * factor, "###0.0##"));
  Line2(out, 15, "Min " + values.loadQuantityWord + " " + unit, 41,                // 23
        " " + symbol + "min = " + rt::Format(h.minStress * factor, "###0.0##"));
  out.EndLine();                                                                   // 24
  const std::string crackLoading = h.crackLoadingKind == 1 ? "LINEAR " : h.crackLoadingText;
  if (h.categoryCode != 2) {                                                       // 25
    if (h.kTableFlag == 1 && !maxSif) {
      Line(out, 15, (file ? "K - Table, F(a/W) " : "K - Table, F(a/W): ") + crackLoading);
    } else {
      Line(out, 15, "CRACK LOADING: " + crackLoading);
    }
  }
  // The two values are ratios to Sref and take no unit factor. Kind 2 is shown by its name alone,
  // in the line above.
  if ((h.categoryCode == 1 || h.categoryCode == 3) && h.crackLoadingKind != 2) {   // 26, 27
    Line(out, 30, "S1/Sref = " + rt::Format(h.crackLoadS1, "##0.0##"));
    Line(out, 30, "S2/Sref = " + rt::Format(h.crackLoadS2, "##0.0##"));
  }
  if (h.residualOption == 2) {
    out.EndLine();                                                                 // 28
    Line(out, 15, "RESID. STRESS: " + h.residualText);                             // 29
    // The test is made on the stored value, before conversion, so the choice of units cannot
    // change which lines appear. The blank that ends the mask separates the number from its unit.
    if (h.residualSref != 1) {                                                     // 30
      const char* mask = maxSif && file ? "###0.0## " : "###0.0# ";
      Line(out, 30, "Sref = " + rt::Format(h.residualSref * d.stressFactorCopy, mask) +
                        d.stressCaption);
    }
  }
  out.EndLine();                                                                   // 31
  Line(out, 15, "SPECIMEN & CRACK DATA:");                                         // 32
  Line(out, 15, std::string(22, '-'));                                             // 33
  std::string geometryLine = "GEOMETRY:      " + NameAt(g.categoryNames, h.categoryCode);
  if (h.categoryCode == 4) geometryLine += " - " + NameAt(g.specimenNames, h.ctKind);
  // The corner and constraint codes are optional in the header; where one is absent, the code now
  // shown in the geometry takes its place.
  if (maxSif && h.categoryCode == 1 && h.caseCode == 2 &&
      h.cornerCode.value_or(g.shownCorner) == 1) {
    geometryLine += NameAt(g.constraintNames, h.constraintCode.value_or(g.shownConstraint));
  }
  Line(out, 15, geometryLine);                                                     // 34
  if (h.categoryCode == 2) {                                                       // 35
    Line(out, 15, "CRACK CASE:    " + NameAt(g.jointNames, h.jointCode) +
                      (h.jointCode == 6 ? "JOINT - LACK OF PENETRATION" : " - WELD TOE"));
  }
  const double t = h.thicknessT * d.lengthFactor;
  const double w = h.widthW * d.lengthFactor;
  // For a cylinder the stored width is printed as the radius Ri, and left out when it is 0. A
  // cylinder without a positive thickness goes through the other branch instead.
  if (h.categoryCode == 3 && h.thicknessT > 0) {                                   // 36, 37
    const char* mask = si ? "####0.0" : "###0.0";
    const std::string gap = si ? " " : "";
    Line(out, 15, "DIMENSIONS:    t [" + d.lengthCaption + "] =" + gap + rt::Format(t, mask));
    if (h.widthW != 0) {
      Line(out, 15, "               Ri[" + d.lengthCaption + "] =" + gap + rt::Format(w, mask));
    }
  } else {
    // Category 1 shows one size only: the thickness for a two-point crack, the width for a
    // one-point crack. Categories 2 to 4 show the thickness either way.
    if (h.categoryCode == 5) {                                                     // 38
      Line(out, 15, "DIMENSIONS:    w & t = inf");
    } else if (h.categoryCode >= 1 && h.categoryCode <= 4 &&
               (h.twoPointCrack == 1 || h.categoryCode > 1)) {
      Line(out, 15, "THICKNESS:     t [" + d.lengthCaption + "] = " + rt::Format(t, "####0.0#"));
    }
    if (h.twoPointCrack == 0 && h.categoryCode == 1 && (!file || h.widthW > 0)) {  // 39
      Line(out, 15, "WIDTH:         W [" + d.lengthCaption + "] = " +
                        rt::Format(w, si ? "#####0.0#" : "####0.0#"));
    }
    // The joint code counts for plates and cylinders too, not just for the welded category: an
    // edge crack with joint code 4 and a Kt of 2.5 gets this line.
    if (h.categoryCode >= 1 && h.categoryCode <= 3 &&                              // 40
        (h.jointCode == 3 || h.jointCode == 4 || h.jointCode == 5)) {
      Line(out, 15, "SCF: " + h.weldKtMarker + "Kt =  " + rt::Format(h.weldKt, "#0.0#"));
    }
  }
  if (h.categoryCode >= 1 && h.categoryCode <= 3) {                                // 41
    const std::string shape =
        h.categoryCode == 3
            ? NameAt(g.sideNames, h.sideCode) + NameAt(g.cylinderCrackNames, h.cylinderCrackCode)
            : NameAt(g.crackCaseNames, h.caseCode);
    Line(out, 15, "CRACK SHAPE:   " + shape);
  }
  out.EndLine();                                                                   // 42
  Line(out, 15, "ANALYSIS OPTION:  " + h.optionTags);                              // 43
  return values;
}

}  // namespace kavro::reports
