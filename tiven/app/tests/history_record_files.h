// Record 2 of the example loading database (a history of 40 points) made a history of one's
// own in a work folder: its history file written anew and the record's point count and
// extremes set to match; and the gestures that select it. Used by the tests and the benchmarks
// that run a history through the composed program.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tiven::app::testing {

// Writes `folder`/zebhs.2 holding `points` and `folder`/zebdt.dat, the example database of
// `examples` with record 2 describing them. False when the example database has not the
// record it expects.
inline bool WriteHistoryRecord2(const std::filesystem::path& folder,
                                const std::filesystem::path& examples,
                                const std::vector<float>& points) {
  std::ofstream history(folder / "zebhs.2", std::ios::trunc);
  history << "\"Block\", " << points.size() << ", 90\n";
  for (float p : points) history << p << "\n";
  history.close();
  std::ifstream in(examples / "zebdt.dat");
  std::stringstream text;
  text << in.rdbuf();
  std::string database = text.str();
  const std::string line = " 90, 0, 40, 130, -20";
  const auto at = database.find(line);
  if (at == std::string::npos || points.empty()) return false;
  const auto [low, high] = std::minmax_element(points.begin(), points.end());
  std::ostringstream record;
  record << " 90, 0, " << points.size() << ", " << *high << ", " << *low;
  database.replace(at, line.size(), record.str());
  std::ofstream(folder / "zebdt.dat", std::ios::trunc) << database;
  return true;
}

// `count` points of a history that record 2 can hold: peaks between 60 and 130 MPa and valleys
// between -19 and 50 MPa, in turn, to a tenth of an MPa, from a fixed seed, after a first point
// of -20 MPa (a history of the database starts at one of its extremes). The benchmarks' history
// of 1000 points.
inline std::vector<float> RandomPeaksAndValleys(int count) {
  std::mt19937 generator(20241214u);
  std::uniform_real_distribution<float> peak(60.0f, 130.0f), valley(-19.0f, 50.0f);
  std::vector<float> points{-20.0f};
  for (int i = 1; i < count; ++i) {
    points.push_back(std::round((i % 2 == 0 ? valley : peak)(generator) * 10) / 10);
  }
  return points;
}

// A gesture of the user: a click on a control, or a menu item of the main window chosen.
struct Gesture {
  bool menu;
  const char* name;
};

// From the Analysis Options of a program just started to record 2 of the example loading
// database read and selected as the history to analyse.
inline constexpr Gesture kSelectHistoryRecord2[] = {
    {false, "chk_history"},      {false, "cmd_analysis_done"}, {true, "mnu_loading"},
    {false, "chk_Read_Dbase"},   {false, "cmd_data_do"},       {false, "chk_Input_Dbase"},
    {false, "cmd_data_do"},      {false, "Cmd_Load_Db_Next"},  {false, "Cmd_Load_Db_OK"},
};

}  // namespace tiven::app::testing
