// main() of a batch command: the command line parsed (a wrong one told on standard error with
// exit 1), --help and --version answered, SIGINT and SIGTERM caught into the flag the run polls
// as the window's Break, the progress bar drawn only when standard error is a terminal (and
// --quiet is not given), and the run started.
#pragma once

#include <functional>
#include <string>

#include "common/batch/batch_command.h"

namespace common::batch {

struct BatchProgram {
  std::string name;     // "kavro-batch"
  std::string help;     // the text of --help
  std::string version;  // the text of --version
  std::function<int(const BatchOptions&, BatchConsole&)> run;
};

int BatchMain(int argc, char** argv, const BatchProgram& program);

}  // namespace common::batch
