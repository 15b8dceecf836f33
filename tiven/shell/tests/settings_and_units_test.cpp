// The settings file "Tiven.cfg", the unit switch and the colour sets of tiven's shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/testing/work_folder.h"
#include "tiven/shell/colours.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/startup.h"
#include "tiven/shell/units.h"
#include "tiven/state.h"

namespace tiven::shell {
namespace {

namespace fs = std::filesystem;

// Each test works on one settings file in a folder of its own, so nothing written by one test can
// be read by the next. The file is made either by WriteSettingsFile or, for lines the writer would
// not produce, by WriteRaw. It is then read into a state from Fresh, so a value that differs from
// the start value must have come from the file.
class SettingsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("tiven_settings_");
  }
  // Runs after a failed assertion too, so a failing test does not leave its folder behind.
  void TearDown() override { fs::remove_all(folder_); }
  fs::path file() const { return folder_ / kSettingsFileName; }
  // Binary mode keeps "\r\n" as given. The unnamed stream closes at the end of the statement, so
  // the text is in the file before a reader opens it.
  void WriteRaw(const std::string& text) const {
    std::ofstream(file(), std::ios::binary) << text;
  }
  std::string ReadRaw() const {
    std::ifstream in(file(), std::ios::binary);
    // The empty braces are the end-of-stream iterator. A file that cannot be opened reads as an
    // empty string.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static State Fresh() {
    State s;
    ApplyStartupDefaults(s, {"/w", -1});
    return s;
  }
  fs::path folder_;
};

// The documented line: default light colours, SI units, hidden tips.
TEST_F(SettingsFileTest, SaveWritesTheDocumentedLine) {
  const State s = Fresh();
  WriteSettingsFile(file(), s.display);
  // The line holds the unit flag, the fatigue, cyclic, loading, misc and diagram colours, and then
  // the tip choice. The bar fill colour, 16761087 at start-up, is not in it. A colour is one
  // decimal number: 8454143 = 255 + 256 x 255 + 65536 x 128.
  EXPECT_EQ(ReadRaw(), " 1  8454143  8454016  16777215  16777088  16777088  1  0 \r\n");
}

// Each value saved here differs from its start value, so a field that the reader skipped would
// keep its default and fail the comparison.
TEST_F(SettingsFileTest, RoundTripKeepsUnitsColoursAndTips) {
  State saved = Fresh();
  SetUnitSystem(saved.display, true);
  saved.display.fatigueColour = 255;
  saved.display.cyclicColour = 65280;
  saved.display.loadingColour = 1;
  // The largest colour the reader accepts; one more, 16777216, is among the damaged lines below.
  saved.display.miscColour = 0xFFFFFF;
  saved.display.diagramColour = 12345;
  saved.display.tipTextChoice = 0;
  WriteSettingsFile(file(), saved.display);
  EXPECT_EQ(ReadRaw().substr(0, 3), " 0 ");

  State s = Fresh();
  EXPECT_EQ(ReadAndApplySettings(s, file()), SettingsReadResult::kRead);
  EXPECT_EQ(ColoursOf(s.display).fatigue, 255);
  EXPECT_EQ(s.display.cyclicColour, 65280);
  EXPECT_EQ(s.display.loadingColour, 1);
  EXPECT_EQ(s.display.miscColour, 0xFFFFFF);
  EXPECT_EQ(s.display.diagramColour, 12345);
  EXPECT_EQ(s.display.tipTextChoice, 0);
  EXPECT_EQ(s.display.stressLabel, "[ksi]");
  EXPECT_FLOAT_EQ(s.display.lengthFactor, 1.0f / 25.4f);
  // This label belongs to the loading record, not to the display settings, so reading the file has
  // to carry the new unit on to the records as well.
  EXPECT_EQ(s.loading.inputLabel, "[ksi]");
}

// Only a unit flag of exactly 1 gives SI units.
TEST_F(SettingsFileTest, UnitFlagChoosesTheSystem) {
  // Flags such as 2, 0.5 and -1 are not damage: the line is still read and gives US units.
  const struct {
    const char* flag;
    bool us;
  } cases[] = {{"1", false}, {"0", true}, {"2", true}, {"0.5", true}, {"-1", true}};
  for (const auto& c : cases) {
    WriteRaw(std::string(" ") + c.flag + "  255  255  255  255  255  0  0 \r\n");
    State s = Fresh();
    EXPECT_EQ(ReadAndApplySettings(s, file()), SettingsReadResult::kRead) << c.flag;
    EXPECT_EQ(IsUsUnits(s.display), c.us) << c.flag;
    EXPECT_EQ(s.display.stressUnit, c.us ? "ksi" : "MPa") << c.flag;
    EXPECT_EQ(s.display.lengthUnit, c.us ? "in" : "mm") << c.flag;
    // The factors turn stored MPa and mm into the shown unit: 689.5 MPa / 6.895 = 100 ksi, and
    // 25.4 mm / 25.4 = 1 in.
    EXPECT_FLOAT_EQ(s.display.stressFactor, c.us ? 1.0f / 6.895f : 1.0f) << c.flag;
    EXPECT_FLOAT_EQ(s.display.lengthFactor, c.us ? 1.0f / 25.4f : 1.0f) << c.flag;
  }
}

// A damaged file changes nothing: SI units, the start colours and hidden tips remain.
TEST_F(SettingsFileTest, DamagedFileIsRefusedAndKeepsTheDefaults) {
  // Every line but the empty one starts with flag 0, the US choice. A reader that applied the flag
  // before checking the rest would therefore be caught by the IsUsUnits check.
  const char* damaged[] = {
      " 0  255  255 \r\n",                                    // short
      " 0  255  abc  255  255  255  0  0 \r\n",               // not a number
      " 0  255  16777216  255  255  255  0  0 \r\n",          // colour above 0xFFFFFF
      " 0  255  -5  255  255  255  0  0 \r\n",                // negative colour
      " 0  255  255  255  255  255  2  0 \r\n",               // tip choice not 0 or 1
      "",                                                     // empty
  };
  const State fresh = Fresh();
  for (const char* text : damaged) {
    WriteRaw(text);
    State s = Fresh();
    EXPECT_EQ(ReadAndApplySettings(s, file()), SettingsReadResult::kRefused) << text;
    EXPECT_EQ(ColoursOf(s.display), ColoursOf(fresh.display)) << text;
    EXPECT_EQ(s.display.tipTextChoice, 1) << text;
    EXPECT_FALSE(IsUsUnits(s.display)) << text;
    EXPECT_EQ(s.display.stressLabel, "[MPa]") << text;
  }
  // A missing file has a result of its own, apart from a refused one, and also leaves SI units in
  // place.
  fs::remove(file());
  State s = Fresh();
  EXPECT_EQ(ReadAndApplySettings(s, file()), SettingsReadResult::kMissing);
  EXPECT_FALSE(IsUsUnits(s.display));
}

// The parent folder does not exist, so the writer must throw and must not create the folder
// itself. The type of the exception is left open.
TEST_F(SettingsFileTest, UnwritableFolderThrowsAndLeavesNoFile) {
  const fs::path missing = folder_ / "no_such_folder" / kSettingsFileName;
  EXPECT_ANY_THROW(WriteSettingsFile(missing, Fresh().display));
  EXPECT_FALSE(fs::exists(missing));
}

// ---- Units --------------------------------------------------------------------------------

TEST(Units, SwitchChangesOnlyWhatIsShown) {
  State s;
  ApplyStartupDefaults(s, {"/w", -1});
  const float radius = s.notch.notchRadius;
  const float range = s.loading.range;
  SetUnitSystem(s.display, true);
  // SetUnitSystem is given only the display settings, so the loading's factor, unit and labels
  // need this second call, made after the switch.
  ApplyUnitsToRecords(s);
  // 0.1 mm is shown as 0.1 / 25.4 in; 100 MPa as 100 / 6.895 ksi.
  EXPECT_FLOAT_EQ(radius * s.display.lengthFactor, 0.1f / 25.4f);
  EXPECT_FLOAT_EQ(range * s.loading.inputDisplayFactor, 100.0f / 6.895f);
  EXPECT_EQ(s.loading.inputUnit, "ksi");
  EXPECT_EQ(s.loading.inputLabel, "[ksi]");
  SetUnitSystem(s.display, false);
  ApplyUnitsToRecords(s);
  // Compared exactly, not within a tolerance: the stored values stay in mm and MPa throughout, so
  // switching there and back cannot add rounding.
  EXPECT_EQ(s.notch.notchRadius, radius);
  EXPECT_EQ(s.loading.range, range);
  EXPECT_EQ(s.loading.inputDisplayFactor, 1.0f);
  EXPECT_EQ(s.loading.inputUnit, "MPa");
}

// A strain input shows microstrain in both systems: 1 for a history record (stored in
// microstrain), 1E+6 / E for a record of stresses.
TEST(Units, StrainInputKeepsMicrostrain) {
  // With E = 207000 MPa from start-up, a stress of 100 MPa shows as 100 x 1E+6 / 207000 = 483.1
  // microstrain and converts to a strain of 4.831E-4. A history value is already microstrain, so
  // it shows unchanged and converts by 1E-6.
  const struct {
    std::int32_t historyPoints;
    float displayFactor;
    float conversionFactor;
  } cases[] = {{12, 1.0f, 1e-6f}, {0, 1e6f / 207000.0f, 1.0f / 207000.0f}};
  for (const auto& c : cases) {
    for (bool us : {false, true}) {
      State s;
      ApplyStartupDefaults(s, {"/w", -1});
      s.loading.record = 1;
      s.loadingDatabase.historyPoints[1] = c.historyPoints;
      s.loading.kindText = engine::kStrainInput;
      SetUnitSystem(s.display, us);
      ApplyUnitsToRecords(s);
      EXPECT_FLOAT_EQ(s.loading.inputDisplayFactor, c.displayFactor);
      EXPECT_FLOAT_EQ(s.loading.inputConversionFactor, c.conversionFactor);
      EXPECT_EQ(s.loading.inputUnit, "\u00B5str");
      EXPECT_EQ(s.loading.inputLabel, "[\u00B5str]");
    }
  }
}

// The mean-stress remarks follow the unit only for a record with Su above 1.001.
TEST(Units, MeanStressRemarksFollowTheStressUnit) {
  State s;
  ApplyStartupDefaults(s, {"/w", -1});
  s.loading.record = 2;
  s.loadingDatabase.ultimateStrength[2] = 689.5f;
  s.loadingDatabase.yieldStrength[2] = 413.7f;
  s.loadingDatabase.kt[2] = 2.5f;
  SetUnitSystem(s.display, true);
  ApplyUnitsToRecords(s);
  // 689.5 / 6.895 = 100, 413.7 / 6.895 = 60.
  EXPECT_EQ(s.loading.meanStressRemark, "DMSE(+):Su=100, Sy=60, Kt=2.5");
  EXPECT_EQ(s.loading.meanStressRemarkShort, "DMSE(+):100/60/2.5");

  // Exactly at the limit, so not above it: the remark set by hand on the next line must survive
  // the unit switch.
  s.loadingDatabase.ultimateStrength[2] = 1.001f;
  s.loading.meanStressRemark = "DMSE(-)  ";
  SetUnitSystem(s.display, false);
  ApplyUnitsToRecords(s);
  EXPECT_EQ(s.loading.meanStressRemark, "DMSE(-)  ");
}

// ---- Colours ------------------------------------------------------------------------------

constexpr ColourValue Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// The two sets differ only in the diagram colour, so the factory set is built from the start-up
// set with that one member replaced.
TEST(Colours, StartupAndFactorySetsByColourCount) {
  const struct {
    std::int16_t count;
    WindowColours startup;
    ColourValue factoryDiagram;
  } cases[] = {
      {-1,
       {Rgb(255, 255, 128), Rgb(128, 255, 128), Rgb(255, 255, 255), Rgb(128, 255, 255),
        Rgb(128, 255, 255), Rgb(255, 192, 255)},
       Rgb(192, 192, 255)},
      {256,
       {Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(255, 255, 255), Rgb(0, 255, 255),
        Rgb(0, 255, 255), Rgb(255, 0, 255)},
       Rgb(128, 128, 255)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StartupColours(c.count), c.startup);
    WindowColours factory = c.startup;
    factory.diagram = c.factoryDiagram;
    EXPECT_EQ(FactoryColours(c.count), factory);
  }
}

// The bar fill is not among the colours brought back, so the 7 set after saving remains while the
// other colours return to their values at saving.
TEST(Colours, SavedColoursComeBackWithoutTheBarFill) {
  DisplaySettings d;
  SaveWindowColours(d);
  const WindowColours atOpening = ColoursOf(d);
  SetColours(d, FactoryColours(-1));
  d.fatigueColour = 1;
  d.barFillColour = 7;
  RestoreWindowColours(d);
  WindowColours expected = atOpening;
  expected.barFill = 7;
  EXPECT_EQ(ColoursOf(d), expected);
}

}  // namespace
}  // namespace tiven::shell
