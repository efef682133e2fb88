#pragma once

// Processor time spent so far, in milliseconds: unlike wall time, the load of the machine hardly moves
// it, so it tells the cost of a piece of work apart from the wait for a processor.
namespace ProcessorTime {

// The calling thread's.
double threadMs();
// All threads of the process together.
double processMs();

} // namespace ProcessorTime
