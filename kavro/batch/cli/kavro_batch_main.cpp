// kavro-batch: a saved crack-growth job run from the command line (see batch_run.h).
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "kavro/batch/batch_run.h"

namespace {

// Set by SIGINT and SIGTERM, read by the run as the window's Break button.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void Interrupt(int) { interrupted = 1; }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const kavro::batch::ParsedCommandLine parsed = kavro::batch::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "kavro-batch: " << parsed.error << "\nTry kavro-batch --help.\n";
    return kavro::batch::kExitUsage;
  }
  if (parsed.options.help) {
    std::cout << kavro::batch::HelpText();
    return kavro::batch::kExitDone;
  }
  if (parsed.options.version) {
    std::cout << kavro::batch::VersionText();
    return kavro::batch::kExitDone;
  }
  struct sigaction action {};
  action.sa_handler = Interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  kavro::batch::BatchConsole console{std::cout, std::cerr, &interrupted,
                                     !parsed.options.quiet && ::isatty(STDERR_FILENO) != 0};
  return kavro::batch::RunBatch(parsed.options, console);
}
