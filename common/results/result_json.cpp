/*
 * Builds the JSON tree of a run record key by key. The ordered JSON type keeps insertion order, so
 * the order of the statements here is the order of the keys in the output. Floating-point values
 * pass through Number and strings through Text, while Put writes a measure as two neighbouring
 * keys. Absent optional parts become null, except the Monte Carlo keys, which are left out
 * altogether.
 */
#include "common/results/result_json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/results/well_formed_utf8.h"

namespace common::results {

namespace {

using Json = nlohmann::ordered_json;

// A number to 9 significant digits, as the lines were always written; a whole number as an
// integer; null when not known.
Json Number(std::optional<double> v) {
  if (!v || !std::isfinite(*v) || *v >= 1e30) return nullptr;
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", *v);
  const double rounded = std::strtod(text, nullptr);
  // The test runs on the rounded value, so 22479999.9999 becomes the integer 22480000. The bound
  // lies below 2^53, where a double still holds every whole number exactly and the cast cannot
  // overflow.
  if (rounded == std::trunc(rounded) && std::fabs(rounded) < 9.0e15) {
    return static_cast<std::int64_t>(rounded);
  }
  return rounded;
}

Json Text(const std::string& s) { return WellFormedUtf8(s); }

// `key` and `key`Unit beside it (null when the record names no unit: a value not worked out).
void Put(Json& j, const std::string& key, const Measure& m) {
  j[key] = Number(m.value);
  j[key + "Unit"] = m.unit.empty() ? Json(nullptr) : Text(m.unit);
}

}  // namespace

Json ResultJson(const RunResult& r, bool withSamples) {
  Json j;
  j["ok"] = true;
  j["program"] = Text(r.program);
  j["job"] = Text(r.job);
  j["analysis"] = Text(r.analysis);
  j["case"] = Text(r.caseName);
  j["result"] = Text(r.caption);
  j["infinite"] = r.infinite;
  Put(j, "life", r.life);
  j["lifeCycles"] = Number(r.lifeCycles);
  j["lifeBlocks"] = Number(r.lifeBlocks);
  j["lifeHours"] = Number(r.lifeHours);
  j["cyclesPerBlock"] = Number(r.cyclesPerBlock);
  // Starts as an empty object so that a run without figures gives {} and not null.
  Json figures = Json::object();
  for (const Figure& f : r.figures) Put(figures, f.name, f.measure);
  j["figures"] = figures;
  // Set to null first: the key exists in every record, and the later assignment keeps its place in
  // the order.
  j["anFile"] = nullptr;
  if (r.anFile) {
    j["anFile"] = {{"writeFrequency", r.anFile->writeFrequency},
                   {"rowsCutShort", r.anFile->rowsCutShort}};
  }
  j["masterCurve"] = nullptr;
  if (r.masterCurve) {
    Json points = Json::array();
    for (const MasterCurvePoint& p : r.masterCurve->points) {
      points.push_back({{"parameter", Number(p.parameter)}, {"lifeBlocks", Number(p.lifeBlocks)}});
    }
    j["masterCurve"] = {{"parameter", Text(r.masterCurve->parameter)},
                        {"parameterUnit", Text(r.masterCurve->parameterUnit)},
                        {"points", points}};
  }
  j["processorSeconds"] = Number(r.processorSeconds);
  if (const std::optional<MonteCarloResult>& mc = r.monteCarlo) {
    j["n"] = mc->n;
    j["failures"] = mc->failures;
    j["runOuts"] = mc->runOuts;
    j["evaluated"] = mc->evaluated;
    j["fit"] = Text(mc->fit);
    j["fitParameters"] = nullptr;
    if (mc->fitParameters) {
      Json fit;
      fit["a"] = Number(mc->fitParameters->a);
      fit["b"] = Number(mc->fitParameters->b);
      Put(fit, "divisor", mc->fitParameters->divisor);
      j["fitParameters"] = fit;
    }
    Put(j, "reference", mc->reference);
    Put(j, "mean", mc->mean);
    Put(j, "standardDeviation", mc->standardDeviation);
    j["sampleUnit"] = Text(mc->sampleUnit);
    Json readouts = Json::array();
    for (const Readout& o : mc->readouts) {
      Json readout;
      readout["pf"] = Number(o.pf);
      readout["pfRelation"] = Text(o.pfRelation);
      readout["pfText"] = Text(o.pfText);
      // Written without Put because the unit's key here is "unit", not "valueUnit"; an empty unit
      // stays an empty string.
      readout["value"] = Number(o.value.value);
      readout["unit"] = Text(o.value.unit);
      readout["valueText"] = Text(o.valueText);
      readout["quantity"] = Text(o.quantity);
      readouts.push_back(readout);
    }
    j["readouts"] = readouts;
    if (withSamples) {
      Json samples = Json::array();
      for (const double v : mc->samples) samples.push_back(Number(v));
      j["samples"] = samples;
    }
  }
  return j;
}

std::string ResultJsonLine(const RunResult& result) {
  // Indent -1 gives the compact form on one line, with line breaks inside texts escaped. The
  // replace handler substitutes malformed UTF-8 where dump would otherwise throw.
  return ResultJson(result).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace common::results
