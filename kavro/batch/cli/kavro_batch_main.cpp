// kavro-batch: a saved crack-growth job run from the command line (see batch_run.h).
#include "common/batch/batch_main.h"
#include "kavro/batch/batch_run.h"

int main(int argc, char** argv) {
  namespace batch = kavro::batch;
  return common::batch::BatchMain(
      argc, argv,
      {"kavro-batch", batch::HelpText(), batch::VersionText(),
       [](const common::batch::BatchOptions& options, common::batch::BatchConsole& console,
          common::parallel::ProcessGroup* group) { return batch::RunBatch(options, console, group); },
       batch::OwnOptions()});
}
