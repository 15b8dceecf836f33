// main() of a batch command: MPI started when a launcher (mpirun, srun) started the process, the
// command line parsed (a wrong one told on standard error with exit 1), --help and --version
// answered, SIGINT and SIGTERM caught into the flag the run polls as the window's Break, the
// progress bar drawn only when standard error is a terminal (and --quiet is not given), and the
// run started. Under a launcher every process reads the same command line and the first alone
// speaks; an error one process meets alone ends the whole job (the others would wait for it).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/parallel/process_group.h"

namespace common::batch {

struct BatchProgram {
  std::string name;     // "kavro-batch"
  std::string help;     // the text of --help
  std::string version;  // the text of --version
  // The run on the processes of `group` (null: one process).
  std::function<int(const BatchOptions&, BatchConsole&, parallel::ProcessGroup*)> run;
  // The whole-number options of this program's own (BatchOptions::own).
  std::vector<std::string> ownOptions = {};
};

int BatchMain(int argc, char** argv, const BatchProgram& program);

}  // namespace common::batch
