#pragma once
// The one place that reaches the coroutine header, so a toolchain that only ships the
// experimental one can be served here.
#if __has_include(<coroutine>)
#include <coroutine>
namespace vlco = std;
#else
#include <experimental/coroutine>
namespace vlco = std::experimental;
#endif
