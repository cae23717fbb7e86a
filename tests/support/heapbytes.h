#pragma once
// The heap a piece of code leaves in use, for tests that check that an
// object allocates its large storage only when it is used.
#include <malloc.h>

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
