// The loading database: a catalogue of up to 20 measured or standardised service loadings,
// read from "zebdt.dat" by both programs (which never change its records, only append the
// record of a history imported in the windows: loading_database_append.h). Each record may
// carry a history (its points lie in a file of their own, see stress_history_file.h), a block
// spectrum of up to 8 levels, the parameters of a distribution of the ranges, and remarks on
// the material the loading was measured on.
//
// Values stay in the unit of the file: MPa for a "Stress " record; micro-strain for a
// "Strain " record with a history, pseudo-stress (strain times E) in MPa for one without; kN
// for the standard specimens whatever the quantity says. Tables are indexed by record 1 to 20
// and level 1 to 8 (index 0 unused).
//
// This record and its file reader (loading_database_file.h) depend on nothing of either
// program, so that both link them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace common::loadingdb {

inline constexpr int kMaxRecords = 20;
inline constexpr int kMaxDatabaseLevels = 8;
// Points of a history file (see stress_history_file.h); a record announcing more can never
// have its history read. As many as an imported history may hold (history_import.h): the
// engines count the points of a history, and walk a history and its repetition (twice its
// points), in 32-bit whole numbers. The readers grow their tables as the values come, so a
// count is never allocated before its values are there.
inline constexpr std::int32_t kMaxHistoryPoints = 1'000'000'000;
// Cycles per spectrum block. The crack-growth run writes a block out as reversals, 2 V + 2
// singles, with two cycle tables of V + 2 singles beside them (16 bytes a cycle): ten million
// cycles take 160 MB. Standardised spectra have well under a million cycles per block.
inline constexpr std::int32_t kMaxBlockVolume = 10000000;
// Characters of a history's name (the first item of its file) that a record keeps.
inline constexpr std::size_t kHistoryNameCharacters = 10;

struct LoadingDatabase {
  template <typename T>
  using PerRecord = std::array<T, kMaxRecords + 1>;
  using PerLevel = std::array<float, kMaxDatabaseLevels + 1>;

  std::int16_t recordCount = 0;  // records read, 0 to 20

  PerRecord<std::string> quantity;          // "Stress " or "Strain "
  PerRecord<float> recordTime{};            // duration of the recorded loading, minutes
  PerRecord<float> levelCount{};            // spectrum levels, a whole number 0 to 8; 0 no spectrum
  PerRecord<std::int32_t> historyPoints{};  // points of the history file; 0 no history
  PerRecord<float> historyMax{};            // largest and smallest value of the history
  PerRecord<float> historyMin{};
  PerRecord<PerLevel> levelValue{};   // range of each level
  PerRecord<PerLevel> levelCycles{};  // cycles of each level in one block
  PerRecord<float> maxRange{};        // largest and smallest range of the spectrum
  PerRecord<float> minRange{};
  PerRecord<std::int32_t> volume{};  // cycles per spectrum block
  PerRecord<float> distributionR{};  // the two parameters of the range distribution
  PerRecord<float> distributionQ{};
  PerRecord<float> ultimateStrength{};  // Su of the material, MPa; 1 or less: none given
  PerRecord<std::string> title;
  PerRecord<float> distributionKind{};  // 0 Beta, -1 Weibull, -2 log-normal
  PerRecord<float> yieldStrength{};     // Sy of the material, MPa
  PerRecord<float> kt{};                // stress concentration factor of the measuring point
  PerRecord<std::string> historyName;   // name given in the history file, at most 10 characters
};

}  // namespace common::loadingdb
