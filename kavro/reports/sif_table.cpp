/*
 * Reads the K-a table back and lays it out as text in three forms: printer page, text file and
 * window list. ReadKaTable comes first, and its rows are complete only when it marks the table
 * accepted. MakeLayout then settles once per table which columns appear and how wide the crack
 * size is, and Show converts each row to display units. WriteTable places the results by column
 * for printer and file, while the list pads them with blanks, so all three forms show the same
 * digits.
 */
#include "kavro/reports/sif_table.h"

#include <cmath>
#include <fstream>

#include "kavro/engine/ka_table.h"
#include "common/report/report_format.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::reports {

namespace rt = platform::runtime;

using common::report::AlignmentPadding;
using common::report::IntegerTextLength;
using common::report::NumberWidthExcess;

namespace {

constexpr const char* kRefusal = "Sorry, can't read the data... ";

// Negative counts give an empty text; cast to size_t unclamped, they would ask for a huge string.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ' '); }

// Everything the three forms share.
struct Layout {
  bool twoPoint;
  bool neglect;
  bool si;
  int w;  // characters of floor(af') with a sign place
  int d;  // without it
  std::string symbol;
  std::string lengthUnit;
  std::string sifUnit;
  const char* aMask;
};

Layout MakeLayout(const KaTable& table, const SifTableSettings& s) {
  const shell::DisplaySettings& d = s.display;
  Layout l;
  // Five numbers per row do not always mean two shown points: at a welded joint the second pair is
  // read but not displayed.
  l.twoPoint = table.fivenumberRows && s.geometry.twoPointCrack == 1 &&
               s.geometry.category != geometry::category::kWeldedJoint;
  l.neglect = s.residualStress == 1;
  l.si = d.unitSystem == shell::unit_system::kSi;
  // The width follows the final crack in display units, so it can change with the unit system. A
  // shown size of 8 gives d = 1 and w = 2; 120 gives 3 and 4.
  const auto af = static_cast<float>(s.finalCrack * d.lengthFactor);
  l.w = IntegerTextLength(af);
  l.d = static_cast<int>(rt::NumberText(std::floor(af)).size());
  l.symbol = s.geometry.crackSizeName;
  l.lengthUnit = d.lengthCaption;
  l.sifUnit = d.stressCaption + "V" + d.sifLengthCaption;
  l.aMask = l.si ? "###0.#000" : "###0.#0000";
  return l;
}

// One row in display units. The texts are what is printed; the floats only steer the alignment. F
// has no unit and is not scaled, and for three-number rows the b values are zeros that the layout
// leaves out.
struct Shown {
  float a;  // for the alignment
  std::string aText;
  float ka, kb;
  std::string kaText, kbText;
  float fa, fb;
  std::string faText, fbText;
};

Shown Show(const KaTableRow& row, const Layout& l, const shell::DisplaySettings& d) {
  Shown v;
  const double a = row.a * d.lengthFactor;
  v.a = static_cast<float>(a);
  v.aText = rt::Format(a, l.aMask);
  v.ka = row.ka * d.sifFactor;
  v.kb = row.kb * d.sifFactor;
  v.kaText = rt::Format(v.ka, "###0.#0");
  v.kbText = rt::Format(v.kb, "###0.#0");
  v.fa = static_cast<float>(row.fa);
  v.fb = static_cast<float>(row.fb);
  v.faText = rt::Format(row.fa, "#0.###0");
  v.fbText = rt::Format(row.fb, "#0.###0");
  return v;
}

// Leaves the line open so that several calls can fill it. Columns must rise from call to call,
// since a move back to an earlier column continues on the next line.
void At(rt::PrintLine& out, int column, const std::string& text) {
  out.Tab(column);
  out.Print(text);
}

void WriteTable(rt::PrintLine& out, const KaTable& table, const SifTableSettings& s,
                bool file) {
  const Layout l = MakeLayout(table, s);
  const std::string dashes(41, '-');
  const int dashColumn = file ? 15 : 14;
  // Without the F columns the remaining ones move right to fill the width. In the two-point table
  // the printer's c of 2 puts the base columns at 16, 30 and 45, and the file's 3 puts them at 18,
  // 33 and 47; with F shown c is 0.
  const int c = l.neglect ? 0 : (l.twoPoint && !file ? 2 : 3);
  const std::string sizeHead = l.symbol + " [" + l.lengthUnit + "]";
  const std::string sizeHead2 = l.symbol + "[" + l.lengthUnit + "]";
  out.EndLine();
  if (!file) out.EndLine();
  At(out, 15, "  >>> SIF versus Crack " + s.crackSizeWord + " <<<");
  out.EndLine();
  out.EndLine();
  At(out, dashColumn, dashes);
  out.EndLine();
  if (!l.twoPoint) {
    if (l.neglect) {
      At(out, 15, "  " + sizeHead);
      At(out, file ? 31 : 30, "K [" + l.sifUnit + "]");
      At(out, file ? 49 : 48, "F");
    } else {
      At(out, 15, Blanks(file ? 9 : 7) + "  " + sizeHead);
      At(out, file ? 37 : 36, "K [" + l.sifUnit + "]");
    }
  } else if (l.neglect) {
    At(out, 15, sizeHead2);
    At(out, file ? 25 : 23, "Ka[" + l.sifUnit + "]");
    At(out, file ? 36 : 34, "Fa");
    At(out, file ? 41 : 39, "Kb[" + l.sifUnit + "]");
    At(out, file ? 52 : 50, "Fb");
  } else {
    At(out, file ? 18 : 17, sizeHead2);
    At(out, file ? 32 : 28, "Ka[" + l.sifUnit + "]");
    At(out, file ? 47 : 43, "Kb[" + l.sifUnit + "]");
  }
  out.EndLine();
  At(out, dashColumn, dashes);
  out.EndLine();
  for (const KaTableRow& row : table.rows) {
    const Shown v = Show(row, l, s.display);
    if (!l.twoPoint) {
      // The start column depends on the number's own width against a reference: w, taken from the
      // final crack, for sizes and 4 for K.
      At(out, 15 + c + NumberWidthExcess(v.a, static_cast<std::int16_t>(l.w)), v.aText);
      At(out, 30 + c + NumberWidthExcess(v.ka, 4), v.kaText);
      if (l.neglect) At(out, 44 + NumberWidthExcess(v.fa, file ? 2 : 3), v.faText);
    } else {
      At(out, (file ? 15 : 14) + c + NumberWidthExcess(v.a, static_cast<std::int16_t>(l.w)),
         v.aText);
      At(out, 24 + 3 * c + NumberWidthExcess(v.ka, 4), v.kaText);
      if (l.neglect) At(out, 33 + NumberWidthExcess(v.fa, 3), v.faText);
      At(out, 41 + 2 * c + NumberWidthExcess(v.kb, 4), v.kbText);
      if (l.neglect) At(out, 49 + NumberWidthExcess(v.fb, 3), v.fbText);
    }
    out.EndLine();
  }
  At(out, dashColumn, dashes);
  out.EndLine();
}

}  // namespace

KaTable ReadKaTable(const std::filesystem::path& path, std::int32_t rowCount,
                    const geometry::ComponentGeometry& geometry) {
  KaTable table;
  // This must be the same rule the writer used. Items are read one after another, so a wrong count
  // per row would put later numbers into the wrong fields.
  table.fivenumberRows = engine::KaTableTwoPoint(geometry);
  try {
    rt::TextFileReader in(path);
    // Every row the writer writes ends with its line end: a file that does not end with one
    // was cut inside its last row, whose last number may have lost digits.
    std::ifstream bytes(path, std::ios::binary | std::ios::ate);
    char last = 0;
    // Opened at its end, the stream gives the file size through tellg. An empty file leaves `last`
    // at 0 and is refused below like a cut one.
    if (bytes && bytes.tellg() > 0) {
      bytes.seekg(-1, std::ios::end);
      bytes.get(last);
    }
    if (last != '\n' && last != '\r') {
      table.message = std::string("Input past end of file\r\n") + kRefusal;
      return table;
    }
    // The five header items are read only to step over them; the rows follow directly.
    for (int i = 0; i < 5; ++i) in.InputText();
    // The bound is inclusive: a rowCount of 20 reads 21 rows. A row that is missing or not numeric
    // raises the error caught below.
    for (std::int32_t i = 0; i <= rowCount; ++i) {
      KaTableRow row;
      row.a = in.InputNumber();
      row.ka = in.InputSingle();
      row.fa = in.InputNumber();
      if (table.fivenumberRows) {
        row.kb = in.InputSingle();
        row.fb = in.InputNumber();
      }
      table.rows.push_back(row);
    }
  } catch (const rt::RuntimeError& error) {
    // Rows read before the error are dropped, so a refused table never carries a partial result.
    table.rows.clear();
    table.message = error.message() + "\r\n" + kRefusal;
    return table;
  }
  table.accepted = true;
  return table;
}

std::string SifTableCrackWord(const geometry::ComponentGeometry& g) {
  return g.twoPointCrack == 1 || g.category == 2 || g.category == 3 || g.category == 5
             ? "Depth"
             : "Length";
}

void PrintSifVersusCrack(rt::PrintLine& out, const KaTable& table,
                         const SifTableSettings& settings) {
  WriteTable(out, table, settings, false);
}

void WriteSifVersusCrack(rt::PrintLine& out, const KaTable& table,
                         const SifTableSettings& settings) {
  WriteTable(out, table, settings, true);
}

SifList SifVersusCrackList(const KaTable& table, const SifTableSettings& s) {
  const Layout l = MakeLayout(table, s);
  const shell::DisplaySettings& d = s.display;
  const bool wide = d.fontFactor >= 1;
  const std::string unitGap = Blanks(l.si ? 4 : 6);
  // Padding and tail balance each other: while af is below 100, one more digit adds a blank here
  // and takes one from sizeTail, so their sum stays the same. For af = 8 the pad is 2 blanks, for
  // 12 it is 3, and for 120 also 3.
  const std::string sizePad = Blanks(l.d + (s.finalCrack * d.lengthFactor < 100 ? 1 : 0));
  const std::string sizeTail = Blanks(9 - d.unitSystem - l.d);
  std::string symbolGap;
  std::string kGap;
  if (!l.twoPoint) {
    // The gap after the crack size is dropped when F is shown, which leaves room for the extra
    // columns. Captions and rows both use these gaps, so a change here moves both.
    symbolGap = l.neglect ? "" : Blanks(wide ? 7 : 5);
    kGap = l.neglect ? Blanks(wide ? 7 : 6) : Blanks(wide ? 6 : 5);
  } else {
    symbolGap = l.neglect ? "" : Blanks(wide ? 5 : 3);
    kGap = l.neglect && wide ? " " : "";
  }
  const std::string sif = "[" + l.sifUnit + "]";
  SifList list;
  // The word is worked out from the geometry here, whereas WriteTable prints the crackSizeWord of
  // its settings, so the two titles can differ.
  list.frameCaption = "SIF versus Crack " + SifTableCrackWord(s.geometry);
  const std::string size = "  " + l.symbol + " [" + l.lengthUnit + "]";
  if (!l.twoPoint) {
    // In SI units with a wide font and F shown, 4 + 7 blanks stand before K and 7 + 10 before F.
    list.caption = size + symbolGap + unitGap + kGap + "K " + sif + kGap + Blanks(10) +
                   (l.neglect ? "F" : "");
  } else {
    list.caption = size + symbolGap + symbolGap + unitGap + "Ka " + sif + unitGap +
                   (l.neglect ? "Fa" : "") + "  " + unitGap + kGap + kGap + "Kb " + sif +
                   unitGap + kGap + (l.neglect ? "Fb" : "");
  }
  for (const KaTableRow& row : table.rows) {
    const Shown v = Show(row, l, d);
    std::string text;
    if (!l.twoPoint) {
      text = AlignmentPadding(v.a, Blanks(4) + sizePad) + v.aText + symbolGap + sizeTail +
             AlignmentPadding(v.ka, Blanks(3)) + v.kaText;
      if (l.neglect) text += Blanks(14) + AlignmentPadding(v.fa, Blanks(3)) + v.faText;
    } else {
      text = AlignmentPadding(v.a, sizePad) + v.aText + symbolGap + symbolGap + sizeTail +
             AlignmentPadding(v.ka, Blanks(3)) + v.kaText;
      if (l.neglect) text += AlignmentPadding(v.fa, Blanks(3)) + "  " + kGap + v.faText;
      text += symbolGap + symbolGap + symbolGap + Blanks(5) + kGap +
              AlignmentPadding(v.kb, Blanks(4)) + v.kbText;
      if (l.neglect) text += AlignmentPadding(v.fb, Blanks(3)) + Blanks(3) + v.fbText;
    }
    list.rows.push_back(text);
  }
  return list;
}

}  // namespace kavro::reports
