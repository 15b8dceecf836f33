// The processes of an MPI job as a common::parallel::ProcessGroup. MPI is started only when a
// launcher (mpirun, srun) started this process; a program started alone stays a group of one and
// never touches MPI. MPI is called from the constructing thread only (MPI_THREAD_FUNNELED): the
// worker threads of a simulation never do.
//
// Errors: the communicator keeps MPI's default handler, MPI_ERRORS_ARE_FATAL, so a failed call
// (a process lost, a message that cannot be delivered) ends the whole job; Abort ends every
// process of the job with a status, for a fatal error of one process that the others would
// otherwise wait for.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/parallel/process_group.h"

namespace common::mpi {

// Whether the library was built with MPI (else every World is a group of one process).
bool BuiltWithMpi();

// Whether an MPI launcher started this process: the environment Open MPI's mpirun, a PMIx or PMI
// launcher (srun --mpi=pmix or pmi2, MPICH's hydra) gives each process.
bool StartedByLauncher();

class World final : public parallel::ProcessGroup {
 public:
  // MPI_Init_thread when StartedByLauncher(); MPI may take its own arguments out of argv.
  World(int& argc, char**& argv);
  ~World() override;  // MPI_Finalize, once every process got here
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  bool active() const { return active_; }
  int rank() const override { return rank_; }
  int size() const override { return size_; }
  int MaxOf(int value) override;
  std::vector<parallel::ShareOutcome> Gather(const parallel::ShareOutcome& mine) override;
  // Chunks of parallel::SamplesPerChunk samples handed out by process 0 as the processes ask:
  // process 0 deals and integrates too, answering the asks whenever its run lets the window's
  // events run (Serve) and at its own asks; each other process asks for its next chunk as soon
  // as it is handed one, so that the answer is there when it needs it.
  std::unique_ptr<parallel::SampleDealer> Deal(std::int32_t first, std::int32_t end) override;
  // Every process of the job ends with `status` (a process alone: exits).
  [[noreturn]] void Abort(int status);

 private:
  bool active_ = false;
  int rank_ = 0;
  int size_ = 1;
};

}  // namespace common::mpi
