// How many processors this process may run on: its CPU affinity, which a
// container, a `taskset` or the system may set narrower than the machine.
#pragma once

namespace qe {

// At least 1.
int usableCores();

}  // namespace qe
