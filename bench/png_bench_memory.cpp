/*
 * Counts heap use by replacing the allocation functions with wrappers around glibc's own, each
 * adding or subtracting a block's usable size in one atomic live total and raising an atomic peak.
 * HeapPeak resets that peak to the live total when constructed, so Bytes gives the growth since
 * then. Under AddressSanitizer the wrappers are left out and HeapCounting reports false.
 */
#include "bench/png_bench_memory.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define PNGBENCH_NO_COUNTING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PNGBENCH_NO_COUNTING 1
#endif
#endif

namespace {

std::atomic<std::int64_t> gLive{0};
std::atomic<std::int64_t> gPeak{0};

void Count(void* p) {
    if (!p) return;
    // The usable size, the same figure free later subtracts, so the totals balance.
    const auto size = static_cast<std::int64_t>(malloc_usable_size(p));
    // now is the total after this block; a failed exchange reloads peak, so the loop ends once the
    // stored peak is at least now.
    const std::int64_t now = gLive.fetch_add(size) + size;
    std::int64_t peak = gPeak.load();
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
}

void Uncount(void* p) {
    if (p) gLive.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)));
}

}  // namespace

namespace pngbench {

#ifdef PNGBENCH_NO_COUNTING
bool HeapCounting() { return false; }
#else
bool HeapCounting() { return true; }
#endif

// One shared peak: constructing a HeapPeak resets it for any other HeapPeak still alive.
HeapPeak::HeapPeak() : fBase(gLive.load()) { gPeak.store(fBase); }

std::int64_t HeapPeak::Bytes() const { return gPeak.load() - fBase; }

}  // namespace pngbench

#ifndef PNGBENCH_NO_COUNTING
// glibc's own entry points; the program's definitions below take the place of the public ones
// for every library it loads.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
    void* p = __libc_malloc(size);
    Count(p);
    return p;
}

void* calloc(std::size_t count, std::size_t size) {
    void* p = __libc_calloc(count, size);
    Count(p);
    return p;
}

void* realloc(void* old, std::size_t size) {
    // Measured before the call, while the old block can still be queried.
    const auto before = old ? static_cast<std::int64_t>(malloc_usable_size(old)) : 0;
    void* p = __libc_realloc(old, size);
    // A failure with nonzero size leaves the old block, so nothing changes; with size 0 the old
    // block is subtracted and a null result adds nothing.
    if (p || size == 0) {
        gLive.fetch_sub(before);
        Count(p);
    }
    return p;
}

void free(void* p) {
    Uncount(p);
    __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t size) {
    void* p = __libc_memalign(alignment, size);
    Count(p);
    return p;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* p = memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
#endif
