// The files of examples/ are read by the program's own readers, so that a new user can open
// every panel on them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "kavro/crackload/point_table_file.h"
#include "kavro/loading/job_file.h"
#include "common/loadingdb/loading_database_file.h"
#include "kavro/loading/stress_history_file.h"
#include "kavro/material/fcg_material_database_file.h"
#include "kavro/shell/startup.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"

namespace kavro::shell {

using common::loadingdb::LoadingDatabaseReadStatus;
using common::loadingdb::ReadLoadingDatabaseFile;
using common::loadingdb::kLoadingDatabaseFileName;
namespace {

const std::string kExamples = KAVRO_EXAMPLES_DIR;

const material::FcgMaterialSet* FindSet(const material::FcgMaterialDatabase& db,
                                        const std::string& name) {
  for (int b = 1; b <= db.batchCount; ++b) {
    for (const auto& set : db.batches[b].sets) {
      if (set.setName == name) return &set;
    }
  }
  return nullptr;
}

// A growth law published for da/dN in mm/cycle and delta K in N/mm^1.5 becomes, in m/cycle
// and MPa sqrt(m): C = A x 1000^(m/2) / 1000 (1 MPa sqrt(m) = sqrt(1000) N/mm^1.5).
double SiConstant(double a, double m) { return a * std::pow(1000.0, m / 2) / 1000.0; }

TEST(Examples, MaterialDatabaseReads) {
  material::FcgMaterialDatabase db;
  std::string folder;
  platform::runtime::ScriptedPrompter prompter;
  ASSERT_TRUE(material::ReadFcgMaterialDatabase(db, kExamples, folder, prompter));
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(db.batchCount, 3);

  // Barsom and Rolfe, ferrite-pearlite steels: 6.9E-12 (m/cycle, MPa sqrt(m)), m = 3.
  const auto* fp = FindSet(db, "Ferrite-pearlite steels");
  ASSERT_NE(fp, nullptr);
  EXPECT_EQ(fp->segments[1].c, 6.9e-12);
  EXPECT_EQ(fp->segments[1].n, 3.0f);
  // BS 7910 simplified law for steel in air: A = 5.21E-13, m = 3 (N, mm).
  const auto* simplified = FindSet(db, "Simplified law, R >= 0.5");
  ASSERT_NE(simplified, nullptr);
  EXPECT_NEAR(simplified->segments[1].c / SiConstant(5.21e-13, 3), 1.0, 1e-4);
  // BS 7910 two-stage law, R < 0.5: stage A 1.21E-26, m 8.16; stage B 3.98E-13, m 2.88,
  // meeting at 363 N/mm^1.5 = 11.48 MPa sqrt(m); threshold 170 N/mm^1.5 = 5.38 MPa sqrt(m).
  const auto* twoStage = FindSet(db, "Two-stage law, R < 0.5");
  ASSERT_NE(twoStage, nullptr);
  EXPECT_EQ(twoStage->law, 4.0f);
  EXPECT_EQ(twoStage->segmentCount, 2);
  EXPECT_NEAR(twoStage->segments[1].c / SiConstant(1.21e-26, 8.16), 1.0, 1e-4);
  EXPECT_NEAR(twoStage->segments[2].c / SiConstant(3.98e-13, 2.88), 1.0, 1e-4);
  EXPECT_NEAR(twoStage->segments[2].kth, 363 / std::sqrt(1000.0), 0.01);
  EXPECT_NEAR(twoStage->segments[1].kth, 170 / std::sqrt(1000.0), 0.01);
  // Both stages give the same rate at the transition.
  const double k = twoStage->segments[2].kth;
  EXPECT_NEAR(twoStage->segments[1].c * std::pow(k, 8.16) /
                  (twoStage->segments[2].c * std::pow(k, 2.88)),
              1.0, 0.01);
  // BS 7910 simplified law for steel in sea water, free corrosion: A = 2.3E-12, m = 3 (N, mm),
  // no threshold.
  const auto* marine = FindSet(db, "Steel in sea water, free corrosion");
  ASSERT_NE(marine, nullptr);
  EXPECT_NEAR(marine->segments[1].c / SiConstant(2.3e-12, 3), 1.0, 1e-4);
  EXPECT_EQ(marine->segments[1].n, 3.0f);
  EXPECT_EQ(marine->segments[1].kth, 0.0f);
  // IIW recommendations (Hobbacher), aluminium: C0 = 1.41E-11, m = 3 (N, mm); threshold
  // 0.7 MPa sqrt(m) at R >= 0.5.
  const auto* aluminium = FindSet(db, "Aluminium alloys, IIW");
  ASSERT_NE(aluminium, nullptr);
  EXPECT_NEAR(aluminium->segments[1].c / SiConstant(1.41e-11, 3), 1.0, 1e-4);
  EXPECT_EQ(aluminium->segments[1].n, 3.0f);
  EXPECT_NEAR(aluminium->segments[1].kth, 0.7, 1e-6);
  EXPECT_NEAR(aluminium->cyclicE, 70000, 1);
}

TEST(Examples, LoadingDatabaseAndHistoryRead) {
  common::loadingdb::LoadingDatabase db;
  const auto result =
      ReadLoadingDatabaseFile(kExamples + "/" + kLoadingDatabaseFileName, db);
  ASSERT_EQ(result.status, LoadingDatabaseReadStatus::kComplete) << result.errorMessage;
  EXPECT_EQ(db.recordCount, 3);
  // The eight-step Gaussian block programme: 10^6 cycles, top level first.
  EXPECT_EQ(db.levelCount[1], 8.0f);
  EXPECT_EQ(db.volume[1], 1000000);
  std::int64_t cycles = 0;
  for (int level = 1; level <= 8; ++level) cycles += static_cast<std::int64_t>(db.levelCycles[1][level]);
  EXPECT_EQ(cycles, 1000000);
  EXPECT_EQ(db.historyPoints[2], 40);
  EXPECT_EQ(db.ultimateStrength[3], 510.0f);
  EXPECT_EQ(db.kt[3], 2.5f);

  loading::SelectedLoading selected;
  common::loadingdb::StressHistory history;
  platform::runtime::ScriptedPrompter prompter;
  ASSERT_TRUE(
      loading::ReadStressHistory(2, db, selected, history, kExamples, prompter));
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(history.pointCount, 40);
  float top = -1e30f, bottom = 1e30f;
  for (int i = 1; i <= 40; ++i) {
    top = std::max(top, history.values[i]);
    bottom = std::min(bottom, history.values[i]);
  }
  EXPECT_EQ(top, db.historyMax[2]);
  EXPECT_EQ(bottom, db.historyMin[2]);
}

TEST(Examples, JobFileReadsAsTheExampleProblem) {
  State job;
  ApplyStartupDefaults(job, {kExamples, kExamples, -1});
  ASSERT_NO_THROW(loading::ReadJobFile(kExamples + "/plate_surface_crack.prs", job));
  EXPECT_EQ(job.dataBox.subject, "Example: surface crack in a 10 mm plate");
  EXPECT_EQ(job.problem.target, 1);
  EXPECT_EQ(job.geometry.category, 1);
  EXPECT_EQ(job.geometry.crackCase, 1);
  EXPECT_EQ(job.material.segmentCount, 3);
  EXPECT_EQ(job.material.coefficient, 6.9e-12);
  EXPECT_EQ(job.loading.range, 100.0f);
}

// The Monte Carlo job: the example problem with Kth 0 as a simulation of 200 samples with a
// normal initial crack, the standard algorithm and a fixed start; the file is what the job
// writer writes for what it holds.
TEST(Examples, MonteCarloJobIsTheExampleProblemWithARandomInitialCrack) {
  State job;
  ApplyStartupDefaults(job, {kExamples, kExamples, -1});
  ASSERT_NO_THROW(loading::ReadJobFile(kExamples + "/plate_surface_crack_mcs.prs", job));
  EXPECT_EQ(job.dataBox.subject, "Example: surface crack in a 10 mm plate, Monte Carlo");
  EXPECT_EQ(job.problem.analysisKind, engine::analysis_kind::kProbabilistic);
  EXPECT_EQ(job.mcs.requestedSampleCount, 200);
  EXPECT_EQ(job.material.threshold, 0.0f);
  EXPECT_EQ(job.mcs.slots[simulation::slot::kInitialCrack].type, 1);  // normal
  EXPECT_EQ(job.mcs.slots[simulation::slot::kInitialCrack].cov, 0.1f);
  EXPECT_EQ(job.mcs.randomStart, 0);
  EXPECT_EQ(job.mcs.fastSimulation, 0);
  EXPECT_EQ(job.mcs.algorithmTag, "/SSA");
  std::ifstream in(kExamples + "/plate_surface_crack_mcs.prs", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(loading::JobText(job), text);
}

// The point tables: a linear bending gradient S / Sref = 1 - 2 x / t, and the residual-stress
// shape cos(2 pi x / t) written to three decimals.
TEST(Examples, PointTablesRead) {
  struct Case {
    const char* file;
    const char* name;
    int count;
    double (*shape)(double);
  } cases[] = {
      {"bending_gradient.clo", "Bending gradient", 5, [](double x) { return 1 - 2 * x; }},
      {"weld_residual.clo", "Weld residual stress", 11,
       [](double x) { return std::cos(2 * 3.14159265358979 * x); }},
  };
  for (const Case& c : cases) {
    crackload::PointTable t;
    platform::runtime::ScriptedPrompter prompter;
    ASSERT_TRUE(crackload::ReadPointTable(kExamples + "/" + c.file, t, prompter, ""))
        << c.file;
    EXPECT_EQ(t.editorName, c.name);
    ASSERT_EQ(t.editorCount, c.count) << c.file;
    EXPECT_EQ(t.editorX[1], 0.0);
    EXPECT_EQ(t.editorX[c.count], 1.0);
    for (int i = 1; i <= c.count; ++i) {
      EXPECT_NEAR(t.editorS[i], c.shape(t.editorX[i]), 5e-4) << c.file << " row " << i;
    }
  }
}

}  // namespace
}  // namespace kavro::shell
