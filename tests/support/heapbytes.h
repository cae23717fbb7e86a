#pragma once
// The heap a piece of code leaves in use, for tests that check that an
// object allocates its large storage only when it is used.
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define QUOR_HEAP_UNCOUNTED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUOR_HEAP_UNCOUNTED 1
#endif
#endif

/// Whether glibc's malloc serves the heap, so that the counts below answer.
/// Under AddressSanitizer they stay 0: a test may then only check that
/// nothing grew, not that storage was given back.
#ifdef QUOR_HEAP_UNCOUNTED
inline constexpr bool kHeapbytesGezaehlt = false;
#else
inline constexpr bool kHeapbytesGezaehlt = true;
#endif

/// Bytes of heap in use (glibc's count of small blocks and mapped large
/// ones); 0 where another allocator serves malloc (AddressSanitizer).
inline long long heapbytesinuse()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks) + static_cast<long long>(m.hblkhd);
}

/// The heap bytes `f` leaves in use.
template <class F> long long heapbytesleft(F f)
{
    const long long vorher = heapbytesinuse();
    f();
    return heapbytesinuse() - vorher;
}
