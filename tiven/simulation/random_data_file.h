// Random-data files (*.rin): the settings of the eight random-variable slots and the Sf'/ef'
// correlation flag, kept so that one set of scatter assumptions serves other analyses.
//
// Lines 1 to 8 hold slots 1 to 8: type; C.O.V.; Xmax; Xmin; A; B (the upper limit before the
// lower one). Line 9 holds the correlation flag. Numbers follow the item rules of the results
// file (a blank or minus sign before, a blank after); there is no version marker.
#pragma once

#include <string>

#include "tiven/records/notch_random_variables.h"

namespace tiven::simulation {

struct RandomDataFileResult {
  bool ok = true;
  std::string message;  // the error's text when the file failed
};

// Writes the file. It is written to a temporary file that takes the name only when complete,
// so a failure leaves an earlier file of that name as it was.
RandomDataFileResult WriteRandomDataFile(const std::string& path, const NotchRandomVariables& rv);

// Reads the nine lines into the slot fields and the correlation flag, all of them or none. A
// read error, or a value its field does not allow (a type outside -1 to 5, a negative C.O.V.,
// a correlation flag other than 0 or 1), or a value the random-variable panel refuses, by the
// rules a job's random data is read with (random_variable_domain.h: the C.O.V. and the
// truncation limits of a random slot 1 to 6; "Line 2: C.O.V. of slot 2 0: C.O.V. out of range
// (0.01-1.0)."), ends the reading with its message and `rv` as it was.
RandomDataFileResult ReadRandomDataFile(const std::string& path, NotchRandomVariables& rv);

}  // namespace tiven::simulation
