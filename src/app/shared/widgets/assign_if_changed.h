#pragma once

// Setters of view state change nothing, and announce nothing, when the value stays the same.
#include <utility>

template<typename T, typename U> bool assignIfChanged(T &member, U &&value)
{
    if (member == value)
        return false;
    member = std::forward<U>(value);
    return true;
}
