/*
 * Counts heap allocations by replacing the C allocation functions and operator new. A replacement
 * calls Count, which raises a process-wide and a per-thread total and, with tracing on, writes the
 * call stack to stderr; then it forwards to glibc's own allocator under an internal name, so one
 * request is not counted twice. Memory is released by glibc's free, which the operator deletes
 * call. Under the address sanitizer the replacements are left out and the totals stay at 0.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ALLOCCOUNT_ACTIVE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ALLOCCOUNT_ACTIVE 0
#endif
#endif
#ifndef ALLOCCOUNT_ACTIVE
#define ALLOCCOUNT_ACTIVE 1
#endif

namespace alloccount {

namespace {

std::atomic<long long> g_allocations{0};
// Needs no atomic, since each thread has its own copy.
thread_local long long t_allocations = 0;
std::atomic<bool> g_trace{false};
// Set while a stack is written, so the tracer's own allocations are not traced.
thread_local bool t_tracing = false;

void TraceStack() {
    // Count calls this function again when the code below allocates; the flag ends that recursion
    // at once.
    if (t_tracing) return;
    t_tracing = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    // Sent with plain write, as stdio might allocate a buffer; the minus 1 below leaves out the
    // terminating zero.
    static const char kHeader[] = "--- heap allocation\n";
    (void)!write(2, kHeader, sizeof kHeader - 1);
    // This variant writes straight to the descriptor, where backtrace_symbols would return a block
    // from malloc.
    backtrace_symbols_fd(frames, n, 2);
    t_tracing = false;
}

}  // namespace

bool Active() { return ALLOCCOUNT_ACTIVE != 0; }

long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

long long ThreadAllocations() { return t_allocations; }

void SetTrace(bool on) {
    if (on) {
        // The first backtrace loads the unwinder, which allocates: do that now, untraced.
        void* frame;
        backtrace(&frame, 1);
    }
    g_trace.store(on, std::memory_order_relaxed);
}

// Called by every replaced allocator.
inline void Count() {
    // Relaxed order is enough: the total is only a number and orders no other data.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    // The tracer's own allocations come back through here and are counted, though not traced.
    if (g_trace.load(std::memory_order_relaxed)) TraceStack();
}

}  // namespace alloccount

#if ALLOCCOUNT_ACTIVE

// glibc's own allocator under its exported internal names; free stays glibc's.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void* __libc_valloc(std::size_t size) noexcept;
void* __libc_pvalloc(std::size_t size) noexcept;

// Forwarding to the internal name keeps this function from calling itself without end.
void* malloc(std::size_t size) noexcept {
    alloccount::Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    alloccount::Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    alloccount::Count();
    return __libc_realloc(p, size);
}
void* reallocarray(void* p, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes;
    // When the product does not fit, the call fails before it is counted and the old block stays
    // valid. With a 64-bit size_t, 2^61 items of 16 bytes would otherwise wrap to 0 bytes.
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    alloccount::Count();
    return __libc_realloc(p, bytes);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    alloccount::Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    alloccount::Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    // Accepts only powers of two from the size of a pointer up, and returns the error without
    // setting out. 24 is refused because 24 & 23 is 16; 32 passes because 32 & 31 is 0.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    alloccount::Count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(std::size_t size) noexcept {
    alloccount::Count();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
    alloccount::Count();
    return __libc_pvalloc(size);
}
}  // extern "C"

// operator new counts once and goes straight to glibc; delete pairs with free.
namespace {

void* NewBlock(std::size_t size) {
    alloccount::Count();
    // A request for 0 bytes must still give a pointer that is not null, so the size is raised to
    // 1. Calling malloc here instead of the internal name would count one new twice.
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* NewAligned(std::size_t size, std::align_val_t alignment) {
    alloccount::Count();
    if (void* p = __libc_memalign(static_cast<std::size_t>(alignment), size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return NewBlock(size); }
void* operator new[](std::size_t size) { return NewBlock(size); }
// The nothrow forms hand a null from glibc to the caller instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    alloccount::Count();
    return __libc_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    alloccount::Count();
    return __libc_malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return NewAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return NewAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    alloccount::Count();
    return __libc_memalign(static_cast<std::size_t>(alignment), size ? size : 1);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    alloccount::Count();
    return __libc_memalign(static_cast<std::size_t>(alignment), size ? size : 1);
}

// Blocks from the plain and the aligned forms both come from glibc's heap, so free takes either
// kind and the size and alignment arguments are not needed.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

#endif  // ALLOCCOUNT_ACTIVE
