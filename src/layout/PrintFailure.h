#pragma once

#include "document/Failure.h"
#include "print/PrinterSurface.h"

#include <type_traits>
#include <utility>

// Where a print command meets the printing code: the PrinterError a surface
// throws becomes a Failure of kind Printer, so the layers above see failures
// in one shape.
namespace PrintFailure {

template <typename R>
struct AsResult {
    using type = Result<R>;
};
template <typename T>
struct AsResult<Expected<T, Failure>> {
    using type = Expected<T, Failure>;
};

}  // namespace PrintFailure

// Runs `step`; what it returns (a Result of its own stays as it is), or the
// printer's failure.
template <typename F>
typename PrintFailure::AsResult<std::invoke_result_t<F>>::type Printed(F&& step)
{
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            std::forward<F>(step)();
            return {};
        } else {
            return std::forward<F>(step)();
        }
    } catch (const PrinterError& e) {
        return Failure{FailureKind::Printer, QString(), e.reason()};
    }
}
