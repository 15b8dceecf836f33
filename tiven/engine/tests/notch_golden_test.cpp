// Whole notch-analysis passes held against what they produced when this test was written: the
// records the pass leaves (lives, damages, the local stresses and strains of the sequence), the
// control-output rows on the screen, on paper and in the file, the window requests, and every
// primitive drawn on the analysis plot, the input panel and the printed page, with its
// coordinates, colour and pen. The cases cover the analysis levels and rules, both analyses
// (stress-driven and strain-driven), histories, spectra and constant amplitudes, residual
// stresses of both signs, a history walked twice (it does not return to its extreme), a table
// enlarged during the walk, the fatigue-strength end and a master-curve sweep.
//
// A change meant to leave the analysis as it is must leave this file as it is. A change of a
// result made on purpose writes the file anew: run the test with NOTCH_GOLDEN_WRITE=1 and look
// at the difference before committing it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/draw/recording_target.h"
#include "platform/draw/target_print_line.h"
#include "tiven/engine/cyclic_curve.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/engine/tests/pass_test_support.h"

namespace tiven::engine {
namespace {

using platform::draw::RecordingTarget;
using testing::ConstantAmplitudeState;
using testing::HistoryState;
using testing::PassSurfaces;

// Exact text of a number: the hexadecimal form keeps every bit.
std::string Hex(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}

std::vector<double> WithoutTrailingZeros(std::vector<double> values) {
  while (!values.empty() && values.back() == 0 && !std::signbit(values.back())) values.pop_back();
  return values;
}

class Digest {
 public:
  void Line(const std::string& text) { out_ << text << '\n'; }
  void Value(const std::string& name, double v) { Line(name + " " + Hex(v)); }
  template <typename T>
  void Values(const std::string& name, const std::vector<T>& values) {
    std::string text = name;
    for (const T& v : values) text += " " + Hex(static_cast<double>(v));
    Line(text);
  }
  void Lines(const std::string& name, const std::vector<std::string>& lines) {
    Line(name + " " + std::to_string(lines.size()));
    for (const auto& l : lines) Line("  |" + l + "|");
  }
  void Surface(const std::string& name, const RecordingTarget& target) {
    Line(name + " " + std::to_string(target.ops().size()));
    for (const auto& op : target.ops()) Line("  " + Op(op));
  }
  std::string Text() const { return out_.str(); }

 private:
  static std::string Pen(const platform::draw::PenState& p) {
    return " pen " + std::to_string(p.drawWidth) + "," +
           std::to_string(static_cast<int>(p.drawStyle)) + "," +
           std::to_string(static_cast<int>(p.fillStyle)) + "," + std::to_string(p.fillColor);
  }
  static std::string Op(const platform::draw::RecordedOp& op) {
    return std::visit(
        [](const auto& o) -> std::string {
          using T = std::decay_t<decltype(o)>;
          if constexpr (std::is_same_v<T, platform::draw::LineOp>) {
            return "line " + Hex(o.x1) + " " + Hex(o.y1) + " " + Hex(o.x2) + " " + Hex(o.y2) +
                   " c" + std::to_string(o.color) + " k" +
                   std::to_string(static_cast<int>(o.kind)) + Pen(o.pen);
          } else if constexpr (std::is_same_v<T, platform::draw::CircleOp>) {
            return "circle " + Hex(o.x) + " " + Hex(o.y) + " " + Hex(o.radius) + " c" +
                   std::to_string(o.color) + " " + (o.start ? Hex(*o.start) : "-") + " " +
                   (o.end ? Hex(*o.end) : "-") + " " + Hex(o.aspect) + Pen(o.pen);
          } else if constexpr (std::is_same_v<T, platform::draw::PointOp>) {
            return "point " + Hex(o.x) + " " + Hex(o.y) + " c" + std::to_string(o.color) + " w" +
                   std::to_string(o.drawWidth);
          } else if constexpr (std::is_same_v<T, platform::draw::TextOp>) {
            return "text " + Hex(o.x) + " " + Hex(o.y) + " [" + o.text + "] " + o.font.name + " " +
                   Hex(o.font.size) + (o.font.bold ? "b" : "") + (o.font.italic ? "i" : "") +
                   (o.font.underline ? "u" : "") + " c" + std::to_string(o.color) +
                   (o.transparent ? " t" : "");
          } else {
            return "clear c" + std::to_string(o.back);
          }
        },
        op);
  }
  std::ostringstream out_;
};

// What a pass leaves in the records.
void DigestRecords(Digest& d, const State& s) {
  const auto& r = s.result;
  d.Value("life", r.life);
  d.Value("infinite", r.infiniteFlag);
  d.Value("largest cycle damage", r.largestCycleDamage);
  d.Value("damage per block", r.damagePerBlock);
  d.Value("full reference life", r.fullReferenceLife);
  d.Value("counted cycles", s.sequence.countedCycles);
  d.Value("point count", s.sequence.pointCount);
  d.Value("table scale", s.table.tableScale);
  d.Value("esed factor", s.notch.esedFactor);
  d.Values("dmg", s.sequence.dmg);
  d.Values("seq", s.sequence.seq);
  // The local states as far as the last one not zero: the arrays are held for the live part
  // of the walk and grow with it, so their length past the states written says nothing.
  d.Values("sig", WithoutTrailingZeros(s.sequence.sig));
  d.Values("eps", WithoutTrailingZeros(s.sequence.eps));
  d.Values("master params", std::vector<double>(r.masterParams.begin(), r.masterParams.end()));
  d.Values("master lives", std::vector<double>(r.masterLives.begin(), r.masterLives.end()));
}

struct Case {
  const char* name;
  std::function<State()> make;
  std::int16_t destination = control_output::kFile;
  bool sweep = false;  // "&Continue" after the pass
};

// Steel S355 of the example material database (Uniform Material Law): E = 206000 MPa,
// Sy = 331.3 MPa, K' = 841.5 MPa, n' = 0.15, Sf' = 765 MPa, b = -0.087, ef' = 0.59, c = -0.58.
void S355(State& s) {
  s.material.name = "S355-UML";
  s.material.modulus = 206000.0f;
  s.material.cyclicYield = 331.3f;
  s.material.cyclicCoefficient = 841.5f;
  s.material.cyclicExponent = 0.15f;
  s.material.strengthCoefficient = 765.0f;
  s.material.strengthExponent = -0.087f;
  s.material.ductilityCoefficient = 0.59f;
  s.material.ductilityExponent = -0.58f;
  s.randomVariables.nominalStrengthCoefficient = 765.0f;
  s.randomVariables.nominalDuctilityCoefficient = 0.59f;
}

// The "Flight" history of the example loading database (zebhs.2), scaled to MPa.
std::vector<float> FlightHistory() {
  std::ifstream in(std::filesystem::path(FS_TEST_DATA_DIR) / ".." / ".." / ".." / ".." /
                   "examples" / "zebhs.2");
  std::string head;
  std::getline(in, head);
  std::vector<float> points;
  float v = 0;
  while (in >> v) points.push_back(2.0f * v);
  EXPECT_EQ(points.size(), 40u);
  return points;
}

State Nominal(std::vector<float> points, std::int16_t rule, float residual) {
  State s = HistoryState(points);
  S355(s);
  s.problem.analysisLevel = analysis_level::kNominal;
  s.problem.localRule = rule;
  s.problem.meanStressModel = mean_stress_model::kMorrow;
  s.notch.kt = 2.5f;
  s.notch.residualStress = residual;
  return s;
}

std::vector<Case> Cases() {
  const std::vector<float> nested = {400, -400, 200, -100, 100, -300, 400};
  const std::vector<float> notReturning = {-450, 450, -450, 400, -350, 250, -350};
  return {
      {"local stress, nested history", [=] { return HistoryState(nested); }},
      {"local stress, history walked twice", [=] { return HistoryState(notReturning); }},
      {"local strain, nested history",
       [=] {
         State s = HistoryState({2000, -2000, 1000, -500, 500, -1500, 2000});
         s.problem.inputKind = kStrainInput;
         SetOptionTags(s.problem);
         return s;
       }},
      {"nominal Neuber, flight history, compressive residual stress",
       [] { return Nominal(FlightHistory(), local_rule::kNeuber, -120); }},
      {"nominal ESED, flight history, tensile residual stress",
       [] { return Nominal(FlightHistory(), local_rule::kEsed, 150); }},
      {"nominal Neuber, Smith-Watson-Topper, flight history",
       [] {
         State s = Nominal(FlightHistory(), local_rule::kNeuber, 0);
         s.problem.meanStressModel = mean_stress_model::kSmithWatsonTopper;
         return s;
       }},
      {"nominal Neuber, the table enlarged",
       [] { return Nominal({400, -400, 350, -150, 450, -450}, local_rule::kNeuber, 100); }},
      {"local stress, fatigue strength exceeded", [] { return HistoryState({950, -950, 950}); }},
      {"local elastic constant amplitude on the screen", [] { return ConstantAmplitudeState(600); },
       control_output::kScreen},
      {"local elastic constant amplitude on paper", [] { return ConstantAmplitudeState(600); },
       control_output::kPrinter},
      {"nominal ESED spectrum with residual stress",
       [] {
         State s = ConstantAmplitudeState(300);
         s.problem.loadingKind = loading_kind::kSpectrum;
         s.problem.analysisLevel = analysis_level::kNominal;
         s.problem.localRule = local_rule::kEsed;
         s.notch.kt = 2.2f;
         s.notch.residualStress = -80;
         s.loadingDatabase.levelCount[1] = 5;
         s.loading.levelCount = 5;
         const float cycles[] = {0, 5, 0, 20, 40, 100};
         for (int l = 1; l <= 5; ++l) {
           s.loading.levelValues[l] = 100.0f - 15 * (l - 1);
           s.loading.levelCycles[l] = cycles[l];
         }
         s.sequence.firstLevelCycles = 5;
         return s;
       }},
      {"master curve over the load level",
       [] {
         State s = ConstantAmplitudeState(300);
         s.problem.caseKind = case_kind::kMasterCurve;
         s.problem.variedParameter = varied_parameter::kLoadLevel;
         s.loading.rangeMax = 900;
         return s;
       },
       control_output::kNone, true},
  };
}

std::string RunCase(const Case& c) {
  Digest d;
  d.Line("== " + std::string(c.name));
  State s = c.make();
  PassSurfaces surfaces;
  RecordingTarget page(platform::draw::TargetKind::PrinterPage, 11000, 15000);
  platform::draw::TargetPrintLine printed(page);
  platform::runtime::StringPrintLine filed;
  platform::runtime::PrintLine* line = nullptr;
  if (c.destination == control_output::kPrinter) line = &printed;
  if (c.destination == control_output::kFile) line = &filed;
  RecordingNotchHooks hooks(s.run, c.destination);
  std::vector<std::string> screenRows;
  hooks.onYield = [&](std::int64_t) {
    for (const auto& l : hooks.pointPicture.lines()) screenRows.push_back("P " + l);
    for (const auto& l : hooks.cyclePicture.lines()) screenRows.push_back("C " + l);
  };
  const NotchAnalysisStatus status =
      RunNotchAnalysis(NotchRecordsOf(s), surfaces.plot, surfaces.panel, line, hooks);
  d.Line("status " + std::to_string(static_cast<int>(status)));
  if (c.sweep) {
    s.ui.ready = 1;
    const ContinueOutcome outcome = testing::ContinueWithoutWindows(s, surfaces.plot, hooks);
    d.Line("continue " + std::to_string(static_cast<int>(outcome)));
  }
  DigestRecords(d, s);
  d.Lines("file", filed.lines());
  d.Lines("screen", screenRows);
  d.Lines("events", hooks.events);
  std::vector<std::string> asked;
  for (const auto& q : hooks.scripted().asked()) asked.push_back(q.title + ": " + q.text);
  d.Lines("messages", asked);
  d.Surface("plot", surfaces.plot);
  d.Surface("panel", surfaces.panel);
  d.Surface("page", page);
  return d.Text();
}

TEST(NotchGolden, PassesProduceWhatTheyProducedBefore) {
  std::string all;
  for (const Case& c : Cases()) all += RunCase(c);
  const auto path = std::filesystem::path(FS_TEST_DATA_DIR) / "notch_golden.txt";
  if (std::getenv("NOTCH_GOLDEN_WRITE") != nullptr) {
    std::ofstream(path, std::ios::binary) << all;
    GTEST_SKIP() << "written " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (before == all) return;
  // The first line that differs, with the case it belongs to.
  std::istringstream a(before), b(all);
  std::string la, lb, section;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(a, la));
    const bool hb = static_cast<bool>(std::getline(b, lb));
    if (hb && lb.rfind("== ", 0) == 0) section = lb;
    if (!ha && !hb) break;
    if (!ha || !hb || la != lb) {
      ADD_FAILURE() << section << "\nline " << n << "\nbefore: " << (ha ? la : "<end>")
                    << "\nnow:    " << (hb ? lb : "<end>");
      return;
    }
  }
  FAIL() << "the outputs differ";
}

}  // namespace
}  // namespace tiven::engine
