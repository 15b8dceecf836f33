#include "common/batch/batch_main.h"

#include <unistd.h>

#include <csignal>
#include <iostream>
#include <vector>

namespace common::batch {

namespace {

// Set by SIGINT and SIGTERM, read by the run as the window's Break button.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void Interrupt(int) { interrupted = 1; }

}  // namespace

int BatchMain(int argc, char** argv, const BatchProgram& program) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << program.name << ": " << parsed.error << "\nTry " << program.name
              << " --help.\n";
    return kExitUsage;
  }
  if (parsed.options.help) {
    std::cout << program.help;
    return kExitDone;
  }
  if (parsed.options.version) {
    std::cout << program.version;
    return kExitDone;
  }
  struct sigaction action {};
  action.sa_handler = Interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  BatchConsole console{std::cout, std::cerr, &interrupted,
                       !parsed.options.quiet && ::isatty(STDERR_FILENO) != 0};
  return program.run(parsed.options, console);
}

}  // namespace common::batch
