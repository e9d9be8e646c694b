#pragma once

#include <memory>

namespace pinewood {

template <auto Free>
struct Freeing {
    template <typename T>
    void operator()(T* handle) const {
        Free(handle);
    }
};

/// Owns something of a C library, and frees it with that library's function.
template <typename T, auto Free>
using Handle = std::unique_ptr<T, Freeing<Free>>;

}  // namespace pinewood
