/*
 * Turns the rows of an a-N results file into two tables, cycles against crack size and maximum
 * stress intensity against crack size. The print and file routines first read with options chosen
 * for report and destination, stop if the reader refused the file, and only then write head and
 * table. The list builders take a file already read and return strings without printing. Rows pass
 * through Life or Sif, which scale the stored figures to display units and format them, so the
 * layouts differ only in placing the results. Nothing is kept between calls.
 */
#include "kavro/reports/an_reports.h"

#include "common/report/report_format.h"
#include "platform/draw/target_print_line.h"
#include "platform/runtime/format.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::reports {

namespace rt = platform::runtime;

using common::report::AlignmentPadding;
using common::report::NumberWidthExcess;

namespace {

bool Si(const shell::DisplaySettings& d) { return d.unitSystem == shell::unit_system::kSi; }

// Joins the stress caption, the letter V and the length caption: "MPa" and "m" give "MPaVm".
std::string SifUnit(const shell::DisplaySettings& d) {
  return d.stressCaption + "V" + d.sifLengthCaption;
}

// The count must not be negative: the cast would turn it into a huge length and the string
// constructor would throw.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// One life row ready to place. The number stays beside its text because the alignment is worked
// out from the value, not from the string.
struct LifeValues {
  float a;
  std::string aText;
  std::string acText;
  std::string nText;
};

// Scales and formats one row for the life table. The caller passes the cycle mask because the
// layouts want different precision.
LifeValues Life(const AnResultsHeader& h, const AnResultsRow& row,
                const shell::DisplaySettings& d, const char* nMask) {
  LifeValues v;
  // Rounded to float once, so that the text and the alignment start from the same number.
  v.a = static_cast<float>(row.crackSize * d.lengthFactor);
  // SI units get three decimal positions, other units four.
  v.aText = rt::Format(v.a, Si(d) ? "###0.#00" : "###0.#000");
  v.acText = rt::Format(row.aspectRatio, "0.##0");
  // The file holds cycles divided by the write frequency, so they are multiplied back: 12.5 stored
  // at a frequency of 1000 is 12500 cycles. The product is formed in double and may exceed the
  // 32-bit integer range.
  v.nText = rt::Format(row.storedCycles * static_cast<double>(h.writeFrequency), nMask);
  return v;
}

}  // namespace

// With oneReading set, a negative crack size does not end the rows; without it the reader stops
// there and drops that row. Sizes 1, 2, -3, 4, 0 give four rows for the text file and two for the
// printer. The limit is tested after a row is stored, so a limit of 0 still yields one row.
AnReadOptions LifeReadOptions(ReportDestination destination, std::int32_t rowLimit) {
  AnReadOptions options;
  options.oneReading = destination == ReportDestination::kTextFile;
  options.rowLimit = rowLimit;
  return options;
}

// Adds to the life options that the header reports a single da/dN segment; the rows read are the
// same.
AnReadOptions MaxSifReadOptions(ReportDestination destination, std::int32_t rowLimit) {
  AnReadOptions options = LifeReadOptions(destination, rowLimit);
  options.firstSegmentOnly = true;
  return options;
}

// Writes the printer layout and returns, or falls through to the text-file layout. Tabs within a
// row must ascend, since a tab to a column already passed moves on to the next line.
void WriteLifeTable(rt::PrintLine& out, const AnResultsFile& file, const ReportContext& context,
                    ReportDestination destination) {
  const AnResultsHeader& h = file.header;
  const shell::DisplaySettings& d = context.display;
  const bool twoPoint = TwoPointTable(h);
  const std::string word = CrackSizeWord(h);
  const std::string& unit = d.lengthCaption;
  // The table with the a/c column shows the cycles with one more decimal position.
  const char* nMask = twoPoint ? "0.###0E+##" : "0.##0E+##";
  out.EndLine();
  out.EndLine();
  if (destination == ReportDestination::kPrinter) {
    // Starting at column 14, the rule covers columns 14 to 48; a column moved beyond that needs a
    // longer rule.
    const std::string hyphens(35, '-');
    out.Tab(15);
    out.Print("  >>> LIFE versus Crack " + word + " <<<");
    out.EndLine();
    out.EndLine();
    out.Tab(14);
    out.Print(hyphens);
    out.EndLine();
    if (twoPoint) {
      out.Tab(15);
      out.Print("  a[" + unit + "]");
      out.Tab(29);
      out.Print("a/c");
      out.Tab(40);
      out.Print("N[cyc]");
    } else {
      out.Tab(15);
      out.Print("   a [" + unit + "]");
      out.Tab(35);
      out.Print("N [cyc]");
    }
    out.EndLine();
    out.Tab(14);
    out.Print(hyphens);
    out.EndLine();
    for (const AnResultsRow& row : file.rows) {
      const LifeValues v = Life(h, row, d, nMask);
      // Shifts the start column of the crack size by its width, so that decimal points rather than
      // first digits line up. The other columns keep fixed tabs.
      const int excess = NumberWidthExcess(v.a, 0);
      if (twoPoint) {
        out.Tab(16 + excess);
        out.Print(v.aText);
        out.Tab(27);
        out.Print(v.acText);
        out.Tab(38);
        out.Print(v.nText);
      } else {
        out.Tab(15);
        out.Tab(18 + excess);
        out.Print(v.aText);
        out.Tab(35);
        out.Print(v.nText);
      }
      out.EndLine();
    }
    out.Tab(14);
    out.Print(hyphens);
    out.EndLine();
    return;
  }
  // From column 18 this rule reaches column 51. No width correction is made below, so numbers in
  // this layout align at their first character.
  const std::string hyphens(34, '-');
  out.Tab(15);
  out.Print("   >>> LIFE versus Crack " + word + " <<<");
  out.EndLine();
  out.EndLine();
  out.Tab(18);
  out.Print(hyphens);
  out.EndLine();
  if (twoPoint) {
    out.Tab(20);
    out.Print("a[" + unit + "]");
    out.Tab(34);
    out.Print("a/c");
    out.Tab(42);
    out.Print("N[cyc]");
  } else {
    out.Tab(22);
    out.Print("a [" + unit + "]");
    out.Tab(36);
    out.Print("N [cyc]");
  }
  out.EndLine();
  out.Tab(18);
  out.Print(hyphens);
  out.EndLine();
  for (const AnResultsRow& row : file.rows) {
    const LifeValues v = Life(h, row, d, nMask);
    if (twoPoint) {
      out.Tab(19);
      out.Print(v.aText);
      out.Tab(33);
      out.Print(v.acText);
      out.Tab(42);
      out.Print(v.nText);
    } else {
      out.Tab(21);
      out.Print(v.aText);
      out.Tab(36);
      out.Print(v.nText);
    }
    out.EndLine();
  }
  out.Tab(18);
  out.Print(hyphens);
  out.EndLine();
}

// Spacing comes from blanks alone, so a change to a gap in the rows needs a matching change in the
// caption. The cycles use the shorter mask with or without a/c, and drawEnabled keeps its default.
ReportList LifeVersusCrackList(const AnResultsFile& file, const shell::DisplaySettings& d) {
  const AnResultsHeader& h = file.header;
  const bool twoPoint = TwoPointTable(h);
  ReportList list;
  list.frameCaption = "LIFE versus Crack " + CrackSizeWord(h);
  // Without a/c the two runs of blanks join into one gap of 16.
  list.caption = Blanks(9) + "a [" + d.lengthCaption + "]" + Blanks(7) +
                 (twoPoint ? "a/c" : "") + Blanks(9) + "N [cyc]";
  for (const AnResultsRow& row : file.rows) {
    const LifeValues v = Life(h, row, d, "0.##0E+##");
    if (twoPoint) {
      list.rows.push_back(AlignmentPadding(v.a, Blanks(5)) + v.aText + Blanks(8) + v.acText +
                          Blanks(7) + v.nText);
    } else {
      list.rows.push_back(AlignmentPadding(v.a, Blanks(6)) + v.aText + Blanks(8) + v.nText);
    }
  }
  list.drawVisible = list.rows.size() > 4;
  return list;
}

namespace {

// The unformatted numbers serve the width corrections, as in LifeValues.
struct SifValues {
  float a, ka, kb;
  std::string aText, acText, kaText, kbText;
};

// Scales one row for the stress intensity table. Files of version -3 or above carry no K values,
// so kmaxA and kmaxB then keep the initial values of the row. The a/c mask differs between the
// printer and the other two layouts.
SifValues Sif(const AnResultsRow& row, const shell::DisplaySettings& d, const char* acMask) {
  SifValues v;
  v.a = static_cast<float>(row.crackSize * d.lengthFactor);
  v.ka = row.kmaxA * d.sifFactor;
  v.kb = row.kmaxB * d.sifFactor;
  // One decimal position more than the life table gives the same crack size.
  v.aText = rt::Format(v.a, Si(d) ? "###0.#000" : "###0.#0000");
  v.acText = rt::Format(row.aspectRatio, acMask);
  v.kaText = rt::Format(v.ka, "###0.##0");
  v.kbText = rt::Format(v.kb, "###0.##0");
  return v;
}

}  // namespace

// Has the same two-branch form as WriteLifeTable, but most rows here depend on a later tab to
// break the line, so changing a first tab column can run two rows together.
void WriteMaxSifTable(rt::PrintLine& out, const AnResultsFile& file,
                      const ReportContext& context, ReportDestination destination) {
  const AnResultsHeader& h = file.header;
  const shell::DisplaySettings& d = context.display;
  const bool twoPoint = TwoPointTable(h);
  const std::string word = CrackSizeWord(h);
  const std::string& unit = d.lengthCaption;
  const std::string sif = SifUnit(d);
  out.EndLine();
  out.EndLine();
  if (destination == ReportDestination::kPrinter) {
    const std::string hyphens(35, '-');
    out.Tab(15);
    out.Print("  >>> Max SIF versus Crack " + word + " <<<");
    out.EndLine();
    out.EndLine();
    out.Tab(14);
    out.Print(hyphens);
    out.EndLine();
    if (twoPoint) {
      out.Tab(15);
      out.Print("a[" + unit + "]");
      out.Tab(24);
      out.Print("a/c");
      out.Tab(29);
      out.Print("Ka[" + sif + "]");
      out.Tab(40);
      out.Print("Kb[" + sif + "]");
    } else {
      out.Tab(15);
      out.Print("   a [" + unit + "]");
      out.Tab(35);
      out.Print("K [" + sif + "]");
    }
    out.EndLine();
    out.Tab(14);
    out.Print(hyphens);
    out.EndLine();
    // A row is not ended: the first tab of the next row, or the closing line, goes on to the
    // next line.
    for (const AnResultsRow& row : file.rows) {
      const SifValues v = Sif(row, d, "0.##0");
      if (twoPoint) {
        out.Tab(16 + NumberWidthExcess(v.a, 0));
        out.Print(v.aText);
        out.Tab(23);
        out.Print(v.acText);
        out.Tab(31 + NumberWidthExcess(v.ka, 4));
        out.Print(v.kaText);
        out.Tab(41 + NumberWidthExcess(v.kb, 4));
        out.Print(v.kbText);
      } else {
        // The zone step comes before the tab. After an earlier row it leaves the position beyond
        // the tab's column, so the tab starts a new line.
        out.Print("");
        out.NextZone();
        out.Tab(18 + NumberWidthExcess(v.a, 0));
        out.Print(v.aText);
        out.Tab(37 + NumberWidthExcess(v.ka, 4));
        out.Print(v.kaText);
      }
    }
    // Also ends the last row. With no rows the line is still fresh, and the rule follows the one
    // under the column heads directly.
    out.Tab(14);
    out.Print(hyphens);
    out.EndLine();
    return;
  }
  const std::string hyphens(40, '-');
  out.Tab(15);
  out.Print("   >>> Max SIF versus Crack " + word + " <<<");
  out.EndLine();
  out.EndLine();
  out.Tab(18);
  out.Print(hyphens);
  out.EndLine();
  if (twoPoint) {
    out.Tab(19);
    out.Print("a[" + unit + "]");
    out.Tab(30);
    out.Print("a/c");
    out.Tab(36);
    out.Print("Ka[" + sif + "]");
    out.Tab(47);
    out.Print("Kb[" + sif + "]");
  } else {
    out.Tab(22);
    out.Print("a [" + unit + "]");
    out.Tab(36);
    out.Print("K [" + sif + "]");
  }
  out.EndLine();
  out.Tab(18);
  out.Print(hyphens);
  out.EndLine();
  for (const AnResultsRow& row : file.rows) {
    const SifValues v = Sif(row, d, "0.000");
    if (twoPoint) {
      out.Tab(19);
      out.Print(v.aText);
      out.Tab(29);
      out.Print(v.acText);
      out.Tab(39);
      out.Print(v.kaText);
      out.Tab(50);
      out.Print(v.kbText);
      // Rows with a/c are ended here. Those without are ended by the next tab, to column 21 or 18,
      // both behind the K value that starts at column 38.
      out.EndLine();
    } else {
      out.Tab(21);
      out.Print(v.aText);
      out.Tab(38);
      out.Print(v.kaText);
    }
  }
  out.Tab(18);
  out.Print(hyphens);
  out.EndLine();
}

ReportList MaxSifVersusCrackList(const AnResultsFile& file, const shell::DisplaySettings& d) {
  const AnResultsHeader& h = file.header;
  const bool twoPoint = TwoPointTable(h);
  const std::string sif = SifUnit(d);
  // Widens the caption gaps when lengths are shown in a unit other than the stored one; the rows
  // are not shifted by it.
  const std::string p = d.lengthFactor != 1 ? Blanks(4) : "";
  ReportList list;
  list.frameCaption = "Max SIF versus Crack " + CrackSizeWord(h);
  if (twoPoint) {
    list.caption = Blanks(9) + "a [" + d.lengthCaption + "]" + Blanks(7) + p + "a/c" +
                   Blanks(9) + p + "Ka [" + sif + "]" + Blanks(9) + p + "Kb [" + sif + "]";
  } else {
    list.caption =
        Blanks(10) + "a [" + d.lengthCaption + "]" + p + Blanks(11) + "K [" + sif + "]";
  }
  for (const AnResultsRow& row : file.rows) {
    const SifValues v = Sif(row, d, "0.000");
    if (twoPoint) {
      // Ka and Kb are each padded by their own value, so a wide number in one column does not
      // change the padding chosen for the next.
      list.rows.push_back(AlignmentPadding(v.a, Blanks(5)) + v.aText + Blanks(8) + v.acText +
                          Blanks(5) + AlignmentPadding(v.ka, Blanks(6)) + v.kaText +
                          AlignmentPadding(v.kb, Blanks(12)) + v.kbText);
    } else {
      list.rows.push_back(AlignmentPadding(v.a, Blanks(6)) + v.aText +
                          AlignmentPadding(v.ka, Blanks(10)) + v.kaText);
    }
  }
  list.drawVisible = list.rows.size() > 4;
  // The empty test must come first, since front and back are undefined on an empty vector. A
  // single row compares equal to itself and gives false.
  list.drawEnabled =
      !file.rows.empty() && file.rows.back().crackSize != file.rows.front().crackSize;
  return list;
}

namespace {

// Expects an accepted file; the callers check that. A report other than kLife gets the maximum SIF
// table.
void WriteReport(rt::PrintLine& out, AnReport report, const AnResultsFile& file,
                 const ReportContext& context, ReportDestination destination) {
  WriteReportHead(out, file.header, context, destination, report);
  if (report == AnReport::kLife) {
    WriteLifeTable(out, file, context, destination);
  } else {
    WriteMaxSifTable(out, file, context, destination);
  }
}

// The destination given here must be the one later passed to WriteReport, because it decides which
// rows are read as well as how they are laid out.
AnResultsFile ReadFor(AnReport report, const std::filesystem::path& anFile,
                      ReportDestination destination, std::int32_t rowLimit) {
  return ReadAnResultsFile(anFile, report == AnReport::kLife
                                       ? LifeReadOptions(destination, rowLimit)
                                       : MaxSifReadOptions(destination, rowLimit));
}

}  // namespace

bool PrintAnReport(rt::PrintLine& out, AnReport report, const std::filesystem::path& anFile,
                   const ReportContext& context, std::int32_t rowLimit, std::string& message) {
  // The whole file is read before the first output, which is what keeps a refused file from
  // leaving a partial page. A file accepted without rows still prints its head and an empty table.
  const AnResultsFile file = ReadFor(report, anFile, ReportDestination::kPrinter, rowLimit);
  if (!file.accepted) {
    message = file.message;
    return false;
  }
  WriteReport(out, report, file, context, ReportDestination::kPrinter);
  return true;
}

bool PrintAnReportOnPrinter(platform::draw::DrawTarget& printer, AnReport report,
                            const std::filesystem::path& anFile, const ReportContext& context,
                            std::int32_t rowLimit, std::string& message) {
  // Done before the file is read, so these settings are applied even when the file is then
  // refused.
  PrepareReportPrinter(printer);
  platform::draw::TargetPrintLine line(printer);
  return PrintAnReport(line, report, anFile, context, rowLimit, message);
}

bool WriteAnReportFile(AnReport report, const std::filesystem::path& anFile,
                       const std::filesystem::path& reportFile, const ReportContext& context,
                       std::int32_t rowLimit, std::string& message) {
  // Reading is complete before the report file is opened, so a refusal returns without touching
  // the output path.
  const AnResultsFile file = ReadFor(report, anFile, ReportDestination::kTextFile, rowLimit);
  if (!file.accepted) {
    message = file.message;
    return false;
  }
  try {
    rt::TextFileWriter out(reportFile, rt::TextFileWriter::Mode::Output);
    WriteReport(out, report, file, context, ReportDestination::kTextFile);
    // Closed inside the try, so that a RuntimeError raised on closing also returns false with its
    // text. Exceptions of other types pass to the caller.
    out.Close();
  } catch (const rt::RuntimeError& error) {
    message = error.message();
    return false;
  }
  return true;
}

}  // namespace kavro::reports
