#include "common/batch/batch_main.h"

#include <unistd.h>

#include <csignal>
#include <exception>
#include <iostream>
#include <vector>

#include "common/mpi/mpi_world.h"

namespace common::batch {

namespace {

// Set by SIGINT and SIGTERM, read by the run as the window's Break button.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void Interrupt(int) { interrupted = 1; }

}  // namespace

int BatchMain(int argc, char** argv, const BatchProgram& program) {
  // Started by mpirun or srun: one process of the job (MPI takes its own arguments first).
  // Started alone, or built without MPI: one process.
  mpi::World world(argc, argv);
  parallel::ProcessGroup* group = world.active() ? &world : nullptr;
  const bool first = world.rank() == 0;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParsedCommandLine parsed = ParseCommandLine(args, program.ownOptions);
  if (!parsed.error.empty()) {
    if (first) {
      std::cerr << program.name << ": " << parsed.error << "\nTry " << program.name
                << " --help.\n";
    }
    return kExitUsage;
  }
  if (parsed.options.help) {
    if (first) std::cout << program.help;
    return kExitDone;
  }
  if (parsed.options.version) {
    if (first) std::cout << program.version;
    return kExitDone;
  }
  struct sigaction action {};
  action.sa_handler = Interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  BatchConsole console{std::cout, std::cerr, &interrupted,
                       first && !parsed.options.quiet && ::isatty(STDERR_FILENO) != 0};
  try {
    return program.run(parsed.options, console, group);
  } catch (const std::exception& error) {
    const std::string message = program.name + ": " + error.what();
    std::cerr << message << '\n';
    if (first && parsed.options.json) std::cout << JsonFailure(kExitFailed, message) << std::endl;
    if (world.active()) world.Abort(kExitFailed);
    return kExitFailed;
  }
}

}  // namespace common::batch
