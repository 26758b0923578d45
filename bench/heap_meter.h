// Counts the bytes the program holds on the heap, and the peak since the
// last reset, by replacing the global operator new and delete.
#pragma once

#include <cstddef>

namespace parivo::bench {

void ResetHeapPeak();
std::size_t HeapInUse();
std::size_t HeapPeak();

}  // namespace parivo::bench
