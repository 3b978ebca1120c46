// `simulate --jobs N`: one run's matches shared out in consecutive ranges among worker
// processes. Each match draws from its own seeded source, so a worker plays its range exactly as
// a single process would; the reports and traces are put back together in match order.
#pragma once

#include "app/Simulate.h"

namespace ludo::app {

// The cores this process may run on (at least 1).
int AvailableCores();

// Plays options.matches matches over options.jobs processes (fewer when there are fewer matches).
// The report and the trace are those of a single process, the wall time aside.
SimulateReport SimulateInJobs(const SimulateOptions& options);

}  // namespace ludo::app
