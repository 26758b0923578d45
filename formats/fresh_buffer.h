// Readying a large buffer that is about to be filled.
#pragma once

#include <cstddef>

namespace parivo {

// Fresh memory is faulted in by the kernel page by page as it is first
// written, and each fault is a trap (a costly one under a hypervisor).
// This asks for huge pages where they fit and for every page of the buffer
// at once, before it is filled. Only hints: where the system takes neither,
// all still works as before.
void ReadyFreshBuffer(const void* data, size_t size);

}  // namespace parivo
