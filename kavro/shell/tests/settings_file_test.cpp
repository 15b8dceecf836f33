/*
 * Writes the display settings to a file and reads them back, comparing the exact bytes on the way
 * out and the applied state on the way in. Each test works on a file in its own fresh folder and
 * starts from a state already given the start-up defaults. That order matters, because a missing
 * or damaged file leaves those defaults standing wherever it supplies nothing. A complete read
 * also passes the units on to the point tables and the loading.
 */
#include "kavro/shell/settings_file.h"

#include <gtest/gtest.h>

#include <array>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/testing/work_folder.h"
#include "kavro/shell/startup.h"
#include "kavro/state.h"

namespace kavro::shell {
namespace {

namespace fs = std::filesystem;

// Holds the work folder of one test and the raw access to the settings file, so that file contents
// can be set and checked without the code under test.
class SettingsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("kavro_settings_");
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path file() const { return folder_ / kSettingsFileName; }
  void WriteRaw(const std::string& text) const {
    // Binary mode keeps the CR LF endings and junk bytes as given. The stream is a temporary, so
    // the text is flushed and the file closed when the statement ends.
    std::ofstream(file(), std::ios::binary) << text;
  }
  std::string ReadRaw() const {
    std::ifstream in(file(), std::ios::binary);
    // Stream buffer iterators skip no white space, so the leading spaces and the line ending reach
    // the comparison.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // A state as start-up leaves it before the file is read (light colours).
  static State Fresh() {
    State s;
    ApplyStartupDefaults(s, {"/w", "/w", -1});
    return s;
  }
  fs::path folder_;
};

// The example line of the file format: SI units, tips shown, light default colours.
TEST_F(SettingsFileTest, SaveWritesOneFreePrintLine) {
  const State s = Fresh();
  WriteSettingsFile(file(), s.display);
  // After the unit flag come the geometry, material, loading, data-box and diagram colours, then
  // the tip choice and a last 0. Each number has a space on both sides.
  EXPECT_EQ(ReadRaw(), " 1  8454016  8454143  16777215  16777088  16777088  0  0 \r\n");
}

TEST_F(SettingsFileTest, SaveInUsUnitsWritesZeroAsTheUnitFlag) {
  State s = Fresh();
  // Only the length factor is changed, while the unit system field still says SI. The writer
  // therefore takes the unit flag from the factor.
  s.display.lengthFactor = 1.0f / 25.4f;
  WriteSettingsFile(file(), s.display);
  EXPECT_EQ(ReadRaw().substr(0, 3), " 0 ");
}

// The saturated colours, US and hidden tips of the documented example file.
TEST_F(SettingsFileTest, ReadsUsUnitsSaturatedColoursAndHiddenTips) {
  WriteRaw(" 0  65280  65535  16777215  16776960  16776960  1  0 \r\n");
  State s = Fresh();
  EXPECT_EQ(ReadAndApplySettings(s, file()), SettingsReadResult::kRead);
  const DisplaySettings& d = s.display;
  EXPECT_EQ(d.unitSystem, unit_system::kUs);
  EXPECT_EQ(d.lengthFactor, 1.0f / 25.4f);
  EXPECT_EQ(d.stressFactor, 1.0f / 6.895f);
  EXPECT_EQ(d.stressCaption, "ksi");
  EXPECT_EQ(d.geometryColour, 65280);
  EXPECT_EQ(d.materialColour, 65535);
  EXPECT_EQ(d.loadingColour, 16777215);
  EXPECT_EQ(d.dataBoxColour, 16776960);
  EXPECT_EQ(d.diagramColour, 16776960);
  EXPECT_EQ(d.tipTexts, 1);
  // C shown in in/cycle with K in ksi*sqrt(in) for n = 3: (1000 / 25.4) x 0.9101^-3 = 52.23.
  EXPECT_NEAR(d.cFactor, 52.226, 0.002);
  // The units reach beyond the display records: the scale of the point editor and the caption of
  // the loading quantity follow them too.
  EXPECT_EQ(s.tables.xScale, 1.0f / 25.4f);
  EXPECT_EQ(s.loading.unitCaption, "ksi");
}

TEST_F(SettingsFileTest, AnyUnitFlagOtherThanOneSelectsUs) {
  // Commas separate the numbers here, where the saved line uses spaces; the reader accepts both.
  WriteRaw("2,65280,65535,16777215,16776960,16776960,0,0\r\n");
  State s = Fresh();
  ReadAndApplySettings(s, file());
  EXPECT_EQ(s.display.unitSystem, unit_system::kUs);
}

TEST_F(SettingsFileTest, MissingFileKeepsTheDefaults) {
  State s = Fresh();
  // A copy taken before the read gives the start-up colour to compare with.
  const State before = s;
  EXPECT_EQ(ReadAndApplySettings(s, file()), SettingsReadResult::kMissing);
  EXPECT_EQ(s.display.unitSystem, unit_system::kSi);
  EXPECT_EQ(s.display.lengthFactor, 1.0f);
  EXPECT_EQ(s.display.materialColour, before.display.materialColour);
  EXPECT_EQ(s.display.tipTexts, 0);
}

// A damaged file gives what it holds before the damage: the colours and the tip choice read
// before the first missing, unreadable or out-of-range item are taken, the others keep their
// start-up values, and the units are SI whatever item 1 says. The file without its last two
// numbers keeps its five colours with tips shown.
TEST_F(SettingsFileTest, DamagedFileKeepsTheItemsBeforeTheDamageInSiUnits) {
  const State fresh = Fresh();
  const DisplaySettings& d = fresh.display;
  const std::array<std::int32_t, 5> starting = {d.geometryColour, d.materialColour,
                                                d.loadingColour, d.dataBoxColour, d.diagramColour};
  // The third colour is white in both sets, so the other four show whether a colour came from the
  // file. This local name hides the method of the fixture, hence the explicit this-> below.
  const std::array<std::int32_t, 5> file = {65280, 65535, 16777215, 16776960, 16776960};
  const struct {
    const char* what;
    // A std::string with a given length is needed because the junk row contains a zero byte, which
    // would end a C string.
    std::string text;
    // A count is enough because reading stops at the first bad item: the colours before it are
    // taken and none after it.
    int coloursTaken;  // the first ones of `file`
    std::int16_t tipTexts;
  } cases[] = {
      {"empty", "", 0, 0},
      {"one item", " 0 \r\n", 0, 0},
      {"binary junk", std::string("\x01\xff\xfe\x00zz", 6), 0, 0},
      {"negative first colour", " 0  -5  65535  16777215  16776960  16776960  1  0 \r\n", 0, 0},
      {"not a number as second colour",
       " 0  65280  green  16777215  16776960  16776960  1  0 \r\n", 1, 0},
      {"second colour above 0xFFFFFF",
       " 0  65280  16777216  16777215  16776960  16776960  1  0 \r\n", 1, 0},
      {"the last two items missing", " 0  65280  65535  16777215  16776960  16776960 \r\n", 5, 0},
      {"tip choice 2", " 0  65280  65535  16777215  16776960  16776960  2  0 \r\n", 5, 0},
      {"the last item missing", " 0  65280  65535  16777215  16776960  16776960  1 \r\n", 5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteRaw(c.text);
    State s = Fresh();
    // The result is a refusal even where all five colours and the tip choice were taken. The last
    // item changes no setting checked here, but it must be present.
    EXPECT_EQ(ReadAndApplySettings(s, this->file()), SettingsReadResult::kRefused);
    EXPECT_EQ(s.display.unitSystem, unit_system::kSi);
    EXPECT_EQ(s.display.lengthFactor, 1.0f);
    const std::array<std::int32_t, 5> shown = {s.display.geometryColour, s.display.materialColour,
                                               s.display.loadingColour, s.display.dataBoxColour,
                                               s.display.diagramColour};
    for (int i = 0; i < 5; ++i) {
      // Below the count the file's colour is expected, from there on the start-up one. For a bad
      // second colour only index 0 comes from the file.
      EXPECT_EQ(shown[i], i < c.coloursTaken ? file[i] : starting[i]) << "colour " << i;
    }
    EXPECT_EQ(s.display.tipTexts, c.tipTexts);
  }
}

TEST_F(SettingsFileTest, SaveThenReadRestoresUnitsColoursAndTips) {
  State saved = Fresh();
  saved.display.lengthFactor = 1.0f / 25.4f;
  // All five colours differ from each other, so two items swapped between writer and reader would
  // be caught.
  saved.display.materialColour = 0x00123456;
  saved.display.geometryColour = 0x00010203;
  saved.display.loadingColour = 0x00FFFFFF;
  saved.display.dataBoxColour = 0x00000001;
  saved.display.diagramColour = 0x00ABCDEF;
  saved.display.highlightColour = 0x00111111;  // not kept
  saved.display.tipTexts = 1;
  WriteSettingsFile(file(), saved.display);

  State s = Fresh();
  // The read must succeed before the values mean anything, so a failure ends the test here.
  ASSERT_EQ(ReadAndApplySettings(s, file()), SettingsReadResult::kRead);
  EXPECT_EQ(s.display.unitSystem, unit_system::kUs);
  EXPECT_EQ(s.display.materialColour, 0x00123456);
  EXPECT_EQ(s.display.geometryColour, 0x00010203);
  EXPECT_EQ(s.display.loadingColour, 0x00FFFFFF);
  EXPECT_EQ(s.display.dataBoxColour, 0x00000001);
  EXPECT_EQ(s.display.diagramColour, 0x00ABCDEF);
  // The highlight colour is not in the file, so the new state keeps its start-up value,
  // 0x00FFC0FF.
  EXPECT_EQ(s.display.highlightColour, 16761087);
  EXPECT_EQ(s.display.tipTexts, 1);
}

}  // namespace
}  // namespace kavro::shell
