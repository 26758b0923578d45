#include "formats/fresh_buffer.h"

#include <cstdint>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace parivo {
namespace {

// The stretch [data, data + size) trimmed inward to whole units.
struct Stretch {
  uintptr_t begin;
  uintptr_t end;
};
[[maybe_unused]] Stretch Inside(const void* data, size_t size, uintptr_t unit) {
  const uintptr_t start = reinterpret_cast<uintptr_t>(data);
  return {(start + unit - 1) & ~(unit - 1), (start + size) & ~(unit - 1)};
}

}  // namespace

void ReadyFreshBuffer(const void* data, size_t size) {
#if defined(MADV_HUGEPAGE)
  if (const Stretch huge = Inside(data, size, uintptr_t{2} << 20); huge.end > huge.begin)
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the address rounded to a page
    madvise(reinterpret_cast<void*>(huge.begin), huge.end - huge.begin, MADV_HUGEPAGE);
#endif
#if defined(MADV_POPULATE_WRITE)
  // Linux 5.14 and later; older kernels refuse it and the pages fault in
  // one by one as before.
  if (const Stretch pages = Inside(data, size, 4096); pages.end > pages.begin)
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the address rounded to a page
    madvise(reinterpret_cast<void*>(pages.begin), pages.end - pages.begin, MADV_POPULATE_WRITE);
#endif
  (void)data;
  (void)size;
}

}  // namespace parivo
