// kavro-batch: a saved crack-growth job run from the command line (see batch_run.h).
#include <unistd.h>

#include <csignal>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "common/mpi/mpi_world.h"
#include "kavro/batch/batch_run.h"

namespace {

// Set by SIGINT and SIGTERM, read by the run as the window's Break button.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void Interrupt(int) { interrupted = 1; }

}  // namespace

int main(int argc, char** argv) {
  // Started by mpirun or srun: one process of the job (MPI takes its own arguments first).
  // Started alone, or built without MPI: one process.
  common::mpi::World world(argc, argv);
  common::parallel::ProcessGroup* group = world.active() ? &world : nullptr;
  const bool first = world.rank() == 0;
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Every process reads the same command line: the first alone speaks.
  const kavro::batch::ParsedCommandLine parsed = kavro::batch::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    if (first) std::cerr << "kavro-batch: " << parsed.error << "\nTry kavro-batch --help.\n";
    return kavro::batch::kExitUsage;
  }
  if (parsed.options.help) {
    if (first) std::cout << kavro::batch::HelpText();
    return kavro::batch::kExitDone;
  }
  if (parsed.options.version) {
    if (first) std::cout << kavro::batch::VersionText();
    return kavro::batch::kExitDone;
  }
  struct sigaction action {};
  action.sa_handler = Interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  kavro::batch::BatchConsole console{std::cout, std::cerr, &interrupted,
                                     first && !parsed.options.quiet && ::isatty(STDERR_FILENO) != 0};
  try {
    return kavro::batch::RunBatch(parsed.options, console, group);
  } catch (const std::exception& error) {
    // A process that fails alone would leave the others waiting for it: the job ends.
    std::cerr << "kavro-batch: " << error.what() << '\n';
    if (world.active()) world.Abort(kavro::batch::kExitFailed);
    return kavro::batch::kExitFailed;
  }
}
