#pragma once

#include "modGlobals.h"

#include <exception>

// How a shared look-up ends when the database fails, for the look-ups whose rule is not to let the
// error reach the caller.
namespace core {

// The error is swallowed and `fallback` given.
template<class T, class Read>
T quietly(Read read, T fallback)
{
    try {
        return read();
    } catch (const std::exception &) {
        return fallback;
    }
}

// The common error box is shown and `fallback` given.
template<class T, class Read>
T withErrorBox(Read read, T fallback)
{
    try {
        return read();
    } catch (const std::exception &e) {
        ShowErrorMessage(e);
        return fallback;
    }
}

} // namespace core
