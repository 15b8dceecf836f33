// The one JSON writer of a run's record: its keys in their order for a deterministic and a
// Monte Carlo run (the same for both programs), each value beside its unit, numbers to 9
// significant digits (whole numbers as integers, single-precision values with their own
// digits), null for what is not known or stands for infinity, and texts as well-formed UTF-8.
#include "common/results/result_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace common::results {
namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> Keys(const Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

const std::vector<std::string> kRunKeys{
    "ok",         "program",    "job",       "analysis",       "case",    "result",
    "infinite",   "life",       "lifeUnit",  "lifeCycles",     "lifeBlocks", "lifeHours",
    "cyclesPerBlock", "figures", "anFile",   "masterCurve",    "processorSeconds"};
const std::vector<std::string> kMonteCarloKeys{
    "n",    "failures", "runOuts", "evaluated", "fit", "fitParameters", "reference",
    "referenceUnit", "mean", "meanUnit", "standardDeviation", "standardDeviationUnit",
    "sampleUnit", "readouts"};

RunResult Deterministic() {
  RunResult r;
  r.program = "kavro";
  r.job = "/a/b \"c\".prs";
  r.caseName = "crack-growth";
  r.caption = "Fatigue life:   2.248E+7 [cyc]";
  r.life = {22480000.0, "[cyc]"};
  r.lifeCycles = 22480000.0;
  r.lifeBlocks = 44960.0;
  r.cyclesPerBlock = 500;
  r.figures.push_back({"finalCrack", {8.0001609612, "[mm]"}});
  r.anFile = AnFile{113526, false};
  return r;
}

TEST(ResultJson, ADeterministicRunHasTheRunKeysInOrderEachValueBesideItsUnit) {
  const Json j = Json::parse(ResultJsonLine(Deterministic()));
  EXPECT_EQ(Keys(j), kRunKeys);
  EXPECT_EQ(j["job"], "/a/b \"c\".prs");
  EXPECT_EQ(j["analysis"], "deterministic");
  EXPECT_EQ(j["lifeUnit"], "[cyc]");
  EXPECT_TRUE(j["lifeCycles"].is_number_integer());
  EXPECT_EQ(j["lifeCycles"], 22480000);
  EXPECT_TRUE(j["lifeHours"].is_null());
  EXPECT_EQ(Keys(j["figures"]), (std::vector<std::string>{"finalCrack", "finalCrackUnit"}));
  EXPECT_EQ(j["figures"]["finalCrackUnit"], "[mm]");
  EXPECT_EQ(j["anFile"]["writeFrequency"], 113526);
  EXPECT_TRUE(j["masterCurve"].is_null());
  // The line begins as it always began, the job's quotes escaped.
  EXPECT_EQ(ResultJsonLine(Deterministic())
                .rfind("{\"ok\":true,\"program\":\"kavro\",\"job\":\"/a/b \\\"c\\\".prs\","
                       "\"analysis\":\"deterministic\"",
                       0),
            0u);
}

TEST(ResultJson, AMonteCarloRunAddsItsKeysAndItsSamplesOnlyWhenAsked) {
  RunResult r = Deterministic();
  r.analysis = kMonteCarlo;
  MonteCarloResult m;
  m.n = 100;
  m.failures = 98;
  m.runOuts = 2;
  m.evaluated = true;
  m.fit = "Log-norm";
  m.fitParameters = FitParameters{-0.1, 0.2, {5e4, "[blk]"}};
  m.reference = {44955.95, "[blk]"};
  m.mean = {2.2575e7, "[cyc]"};
  m.standardDeviation = {1.5e6, "[cyc]"};
  m.sampleUnit = "[blk]";
  m.samples = {1.5, 2.5};
  Readout o;
  o.pf = 0.01;
  o.pfText = "1.00E-2";
  o.value = {1.937e7, "[cyc]"};
  o.valueText = "1.937E+7";
  m.readouts.push_back(o);
  r.monteCarlo = m;
  std::vector<std::string> keys = kRunKeys;
  keys.insert(keys.end(), kMonteCarloKeys.begin(), kMonteCarloKeys.end());
  const Json line = Json::parse(ResultJsonLine(r));
  EXPECT_EQ(Keys(line), keys);
  EXPECT_EQ(Keys(line["readouts"][0]),
            (std::vector<std::string>{"pf", "pfRelation", "pfText", "value", "unit", "valueText",
                                      "quantity"}));
  EXPECT_EQ(Keys(line["fitParameters"]),
            (std::vector<std::string>{"a", "b", "divisor", "divisorUnit"}));
  const Json whole = ResultJson(r, true);
  keys.push_back("samples");
  EXPECT_EQ(Keys(whole), keys);
  EXPECT_EQ(whole["samples"], Json::parse("[1.5,2.5]"));
}

// Numbers as the lines always wrote them ("%.9g"), a single-precision value with the digits
// it holds, null for infinity and for a value that is not a number.
TEST(ResultJson, NumbersTo9DigitsSingleValuesWithTheirOwnDigitsNullForInfinity) {
  const struct {
    std::optional<double> value;
    const char* text;
  } cases[] = {
      {2.0 / 3.0, "0.666666667"},
      {22477974.0, "22477974"},
      {Single(13467.33f), "13467.33"},
      {Single(3.8000002f), "3.8000002"},
      {Single(1e30f), "null"},
      {1e30, "null"},
      {std::nan(""), "null"},
      {std::nullopt, "null"},
      {-1.5e-7, "-1.5e-07"},
  };
  for (const auto& c : cases) {
    RunResult r;
    r.lifeCycles = c.value;
    const Json j = ResultJson(r);
    EXPECT_EQ(j["lifeCycles"].dump(), c.text) << (c.value ? *c.value : -1);
  }
}

// A job name or a caption may hold any bytes: the line holds them as U+FFFD (as every message
// of the commands does) and control characters escaped, so that it parses.
TEST(ResultJson, TextsAreWellFormedUtf8AndTheLineParses) {
  RunResult r;
  r.job = std::string("/jobs/caf\xE9\x01 \xF0\x9F\x98\x80.prs");
  r.caption = std::string("a\nb\xC0\xAF");
  const std::string line = ResultJsonLine(r);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const Json j = Json::parse(line);
  EXPECT_EQ(j["job"], std::string("/jobs/caf\xEF\xBF\xBD\x01 \xF0\x9F\x98\x80.prs"));
  EXPECT_NE(line.find("\\u0001"), std::string::npos) << line;
  EXPECT_EQ(j["result"], std::string("a\nb\xEF\xBF\xBD\xEF\xBF\xBD"));
}

}  // namespace
}  // namespace common::results
