#pragma once
// The coroutine types the sequence scheduler uses. The browser toolchain's library still keeps
// them in std::experimental: they are brought into std under the standard names.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
