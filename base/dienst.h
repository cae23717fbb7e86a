#pragma once
// Calling a service hook that the shell may or may not have set.
#include <utility>

/// Calls the hook f with args when it is set; does nothing otherwise.
template <class F, class... A> void dienst(const F& f, A&&... args)
{
    if (f)
        f(std::forward<A>(args)...);
}
