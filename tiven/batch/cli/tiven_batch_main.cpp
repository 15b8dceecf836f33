// tiven-batch: a saved notch job run from the command line (see batch_run.h).
#include "common/batch/batch_main.h"
#include "tiven/batch/batch_run.h"

int main(int argc, char** argv) {
  namespace batch = tiven::batch;
  return common::batch::BatchMain(
      argc, argv, {"tiven-batch", batch::HelpText(), batch::VersionText(), batch::RunBatch});
}
