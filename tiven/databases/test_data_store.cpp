/*
 * Stores fatigue test data under a name, both as a file in the data folder and as one set of a
 * material batch. The position, the name and its use by other sets are checked first, then the
 * file is written, and only then is the database changed, so a refusal or failed write leaves the
 * set as it was. The database itself stays in memory, marked as changed.
 */
#include "tiven/databases/test_data_store.h"

#include <algorithm>

#include "common/stats/distributions.h"
#include "platform/runtime/runtime_error.h"

namespace tiven::databases {

namespace rt = platform::runtime;

namespace {

// A log-normal group of mean 1 with the given C.O.V.
MaterialRandomGroup LogNormalGroup(float cov) {
  const common::stats::DistributionParameters p =
      common::stats::ComputeUnitMeanParameters(static_cast<std::int16_t>(kLogNormalType), cov)
          .parameters;
  const common::stats::PlotRange range =
      common::stats::DistributionPlotRange(static_cast<std::int16_t>(kLogNormalType), p.a, p.b);
  // The plot range of the distribution serves as the group's xMin and xMax.
  return {kLogNormalType, cov, p.a, p.b, range.xMin, range.xMax};
}

// The name determines the file's path, so two sets sharing it would share one file.
bool NameUsedElsewhere(const StrainLifeMaterialDatabase& database, const std::string& name,
                       int batch, int set) {
  // The target batch may lie past batchCount: with 2 batches and target 3, batches 1 to 3 are
  // searched.
  const int batches = std::min<int>(std::max<int>(database.batchCount, batch), kMaxMaterialBatches);
  for (int b = 1; b <= batches; ++b) {
    const int sets =
        std::clamp(static_cast<int>(database.batches[b].setCount), 0, kMaxMaterialSets);
    for (int s = 1; s <= sets; ++s) {
      // Skipping the target set lets its data be stored again under the same name.
      if (b == batch && s == set) continue;
      if (database.batches[b].sets[s].testDataName == name) return true;
    }
  }
  return false;
}

}  // namespace

StoreTestDataOutcome StoreTestDataInMaterialSet(testdata::FatigueTestData& data,
                                                const std::string& name,
                                                StrainLifeMaterialDatabase& database, int batch,
                                                int markedSet, const DataFolders& folders,
                                                rt::Prompter& prompter,
                                                const std::string& caption) {
  // markedSet counts from 0, the sets from 1.
  const int s = markedSet + 1;
  if (batch < 1 || batch > kMaxMaterialBatches || s < 1 || s > kMaxMaterialSets) {
    prompter.Message(rt::RuntimeError::StandardMessage(rt::RuntimeError::kSubscriptOutOfRange),
                     kDataNameTitle, rt::Icon::Information);
    return StoreTestDataOutcome::kInvalidName;
  }
  // kNoFatigueData marks a set without test data, so it cannot name a file.
  if (!testdata::IsPlainTestDataName(name) || name == kNoFatigueData) {
    prompter.Message(testdata::InvalidTestDataNameMessage(name), kDataNameTitle,
                     rt::Icon::Information);
    return StoreTestDataOutcome::kInvalidName;
  }
  if (NameUsedElsewhere(database, name, batch, s)) {
    prompter.Message(kDataNameInUse, kDataNameTitle, rt::Icon::Information);
    return StoreTestDataOutcome::kNameInUse;
  }
  if (!testdata::WriteTestDataFile(data, testdata::TestDataFilePath(folders.dataFolder, name),
                                   prompter, caption)) {
    return StoreTestDataOutcome::kNotWritten;
  }
  StrainLifeMaterialBatch& target = database.batches[batch];
  StrainLifeMaterialSet& set = target.sets[s];
  set.setName = name;
  set.testDataName = name;
  set.description = data.texts[1];
  set.youngsModulus = data.youngsModulus;
  set.yieldStrength = data.yieldStrength;
  set.cyclicK = data.fittedK;
  set.cyclicN = data.fittedN;
  set.fatigueSf = data.fittedSf;
  set.fatigueB = data.fittedB;
  set.fatigueEf = data.fittedEf;
  set.fatigueC = data.fittedC;
  set.randomK = LogNormalGroup(data.sdCyclic);
  set.randomSf = LogNormalGroup(data.covElastic);
  set.randomEf = LogNormalGroup(data.sdPlastic);
  database.changed = 1;
  // Only a set appended right after the last raises the count: with 2 sets, markedSet 2 fills set
  // 3 and gives 3, while markedSet 1 replaces set 2.
  if (markedSet == static_cast<int>(target.setCount)) target.setCount += 1;
  return StoreTestDataOutcome::kStored;
}

}  // namespace tiven::databases
