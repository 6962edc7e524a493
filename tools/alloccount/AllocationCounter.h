#pragma once

// A whole-process heap allocation counter for benchmarks and tests. Linking the
// allocation_counter object library into a program replaces malloc, calloc, realloc,
// reallocarray, the aligned allocators and every operator new with counting forwarders to the C
// library's own allocator, for every thread and every library of the process.
namespace alloccount {

// Whether this program counts: false under the address sanitizer, whose allocator stays.
bool Active();
// Heap allocations made by the whole process so far (a realloc counts as one).
long long Allocations();
// Heap allocations made by the calling thread so far.
long long ThreadAllocations();
// While on, every counted allocation writes its call stack to stderr (resolve the frames with
// addr2line -f -C -e PROGRAM).
void SetTrace(bool on);

}  // namespace alloccount
