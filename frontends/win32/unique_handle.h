// Owners of the kernel and search handles the services open, so that each is closed on every path.
#pragma once

#include "frontends/win32/win_api.h"

#include <utility>

namespace orlune {

// Holds a handle that Close releases. Both null and INVALID_HANDLE_VALUE mean "none".
template <BOOL(WINAPI* Close)(HANDLE)>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) noexcept : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    HANDLE get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    HANDLE release() noexcept { return std::exchange(handle_, nullptr); }
    void reset(HANDLE handle = nullptr) noexcept {
        if (*this) Close(handle_);
        handle_ = handle;
    }

private:
    HANDLE handle_ = nullptr;
};

// Files, snapshots, processes (CloseHandle).
using KernelHandle = UniqueHandle<&::CloseHandle>;
// Directory listings (FindFirstFileW, FindClose).
using FindHandle = UniqueHandle<&::FindClose>;

}  // namespace orlune
