// The SIF-versus-crack table: "kvera.res" as the built K-a writer writes it for the start-up
// example, read back and laid out on the printer, in the text file and in the list, against
// golden files laid out by hand (tests/data) from the documented columns and masks.
#include "kavro/reports/sif_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kavro/engine/ka_table.h"
#include "kavro/reports/tests/report_setup.h"
#include "kavro/shell/units.h"
#include "platform/runtime/print_line.h"

namespace kavro::reports {
namespace {

std::filesystem::path DataFile(const std::string& name) {
  return std::filesystem::path(FS_TEST_DATA_DIR) / name;
}

// The start-up example as a K-a run from 0.5 to 8 mm in steps of 2.5 mm (four rows), or its
// edge-crack variant with the residual stress accounted.
State KaRun(const testing::ScratchFolder& folder, bool edge) {
  State s;
  shell::ApplyStartupDefaults(s, {folder.path().string() + "/", folder.path().string() + "/", -1});
  s.crack.kaCrackStep = 2.5f;
  if (edge) {
    s.geometry.crackCase = 2;
    s.geometry.twoPointCrack = 0;
    s.problem.residualStress = 2;
  }
  engine::RecordingEngineHooks hooks;
  EXPECT_TRUE(engine::WriteKaDiagram(s, hooks));
  EXPECT_EQ(s.run.resultRowCount, 3);
  return s;
}

std::vector<std::string> Printed(const KaTable& table, const SifTableSettings& settings,
                                 bool file) {
  platform::runtime::StringPrintLine out;
  if (file) {
    WriteSifVersusCrack(out, table, settings);
  } else {
    PrintSifVersusCrack(out, table, settings);
  }
  EXPECT_EQ(out.currentLine(), "");
  return out.lines();
}

TEST(SifTable, PrinterAndFileMatchTheirGoldenFiles) {
  const struct {
    bool edge;
    const char* printer;
    const char* file;
  } cases[] = {{false, "sif_startup_printer.txt", "sif_startup.txt"},
               {true, "sif_edge_us_printer.txt", "sif_edge_us.txt"}};
  for (const auto& c : cases) {
    testing::ScratchFolder folder;
    State s = KaRun(folder, c.edge);
    if (c.edge) shell::SetUnitSystem(s.display, shell::unit_system::kUs);
    const KaTable table =
        ReadKaTable(engine::KaTablePath(s.run), s.run.resultRowCount, s.geometry);
    ASSERT_TRUE(table.accepted) << table.message;
    ASSERT_EQ(table.rows.size(), 4u);
    const SifTableSettings settings{s.display, s.geometry, s.problem.residualStress,
                                    s.crack.finalCrack, SifTableCrackWord(s.geometry)};
    EXPECT_EQ(Printed(table, settings, false),
              testing::Lines(testing::ReadBytes(DataFile(c.printer))));
    EXPECT_EQ(Printed(table, settings, true),
              testing::Lines(testing::ReadBytes(DataFile(c.file))));
  }
}

TEST(SifTable, ListRows) {
  testing::ScratchFolder folder;
  const State s = KaRun(folder, false);
  const KaTable table = ReadKaTable(engine::KaTablePath(s.run), s.run.resultRowCount, s.geometry);
  ASSERT_TRUE(table.accepted);
  const SifTableSettings settings{s.display, s.geometry, 1, 8.0, "Depth"};
  const SifList list = SifVersusCrackList(table, settings);
  EXPECT_EQ(list.frameCaption, "SIF versus Crack Depth");
  // Two-point, Neglect, font scale 1: no symbol gap, K gap one blank, unit gap four.
  EXPECT_EQ(list.caption, "  a [mm]    Ka [MPaVm]    Fa        Kb [MPaVm]     Fb");
  ASSERT_EQ(list.rows.size(), 4u);
  // a: padding of the size pad "  " (d = 1, af' below 100) for " 0": 4 blanks; size tail 7;
  // Ka, Fa: 6 blanks; two blanks and the K gap before Fa; five blanks and the K gap, then Kb
  // with 8 blanks; Fb with 6 + 3 blanks.
  EXPECT_EQ(list.rows[0], std::string(4, ' ') + "0.5000" + std::string(7, ' ') +
                              std::string(6, ' ') + "1.31" + std::string(6, ' ') + "   " +
                              "0.6629" + std::string(6, ' ') + std::string(8, ' ') + "1.45" +
                              std::string(9, ' ') + "0.7297");

  State us = s;
  shell::SetUnitSystem(us.display, shell::unit_system::kUs);
  us.geometry.crackCase = 2;
  us.geometry.twoPointCrack = 0;
  KaTable oneColumn = table;
  oneColumn.fivenumberRows = false;
  const SifList accounted =
      SifVersusCrackList(oneColumn, {us.display, us.geometry, 2, 8.0, "Length"});
  // One-point, Account, US: symbol gap 7, unit gap 6, K gap 6, no F.
  EXPECT_EQ(accounted.caption, "  a [in]" + std::string(19, ' ') + "K [ksiVin]" +
                                   std::string(16, ' '));
  // 0.5 mm = 0.01969 in: padding of 4 + 2 blanks for " 0" is 12; size tail 9 - 2 - 1 = 6;
  // K' = 1.313571 x 0.9101 = 1.1955 shown 1.20 with 6 blanks.
  EXPECT_EQ(accounted.rows[0], std::string(12, ' ') + "0.01969" + std::string(7, ' ') +
                                   std::string(6, ' ') + std::string(6, ' ') + "1.20");
}

TEST(SifTable, AShortOrDamagedFileGivesNoTable) {
  testing::ScratchFolder folder;
  const State s = KaRun(folder, false);
  const std::filesystem::path path = engine::KaTablePath(s.run);
  const std::string whole = testing::ReadBytes(path);
  // One row more than the file holds.
  KaTable table = ReadKaTable(path, s.run.resultRowCount + 1, s.geometry);
  EXPECT_FALSE(table.accepted);
  EXPECT_TRUE(table.rows.empty());
  EXPECT_NE(table.message.find("Sorry, can't read the data... "), std::string::npos);
  // Cut inside the last row.
  testing::WriteBytes(path, whole.substr(0, whole.size() - 10));
  EXPECT_FALSE(ReadKaTable(path, s.run.resultRowCount, s.geometry).accepted);
  // An item that is not a number.
  std::string damaged = whole;
  damaged.replace(damaged.find(" 3.270032"), 9, " x.270032");
  testing::WriteBytes(path, damaged);
  EXPECT_FALSE(ReadKaTable(path, s.run.resultRowCount, s.geometry).accepted);
  std::filesystem::remove(path);
  EXPECT_FALSE(ReadKaTable(path, s.run.resultRowCount, s.geometry).accepted);
}

TEST(SifTable, WeldedJointReadsFiveNumbersAndShowsOnePoint) {
  testing::ScratchFolder folder;
  const auto path = folder / "kvera.res";
  testing::WriteBytes(path,
                      "\"W\"\r\nWELDED  JOINT\r\nBUTT WELD\r\nSEMI-ELLIPTICAL CRACK \r\n"
                      "STRESS [MPa] = 50 \r\n 1  10  .5  8  .4 \r\n 2  12  .6  9  .45 \r\n");
  geometry::ComponentGeometry g;
  g.category = 2;
  g.crackCase = 1;
  g.twoPointCrack = 1;
  const KaTable table = ReadKaTable(path, 1, g);
  ASSERT_TRUE(table.accepted) << table.message;
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[1].ka, 12.0f);
  EXPECT_EQ(table.rows[1].kb, 9.0f);
  shell::DisplaySettings d;
  const std::vector<std::string> lines = Printed(table, {d, g, 1, 2.0, "Depth"}, true);
  // One-point file columns: a at 15 + 2 - 2, K (10.00, integer text " 10") at 30 + 4 - 3,
  // F at 44 + 2 - 2.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[4], std::string(16, ' ') + "a [mm]" + std::string(8, ' ') + "K [MPaVm]" +
                          std::string(9, ' ') + "F");
  EXPECT_EQ(lines[6], std::string(14, ' ') + "1.0000" + std::string(10, ' ') + "10.00" +
                          std::string(8, ' ') + "0.5000");
}

}  // namespace
}  // namespace kavro::reports
