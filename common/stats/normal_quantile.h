// The standard normal quantile by interpolation in a table, which scales the log-normal
// probability paper of both programs' results pages.
#pragma once

namespace common::stats {

// The standard normal quantile of p by linear interpolation (in double) in a table of 51
// probabilities from 0.0001 to 0.99999 with the point (0, 0) below the first; a p equal to a
// tabulated probability returns its quantile exactly. A p of 0.99999 or more returns the last
// quantile, 4.2650433; a p of 0 or less returns 0.
double NormalQuantile(float p);

}  // namespace common::stats
