#pragma once
// The failure code a call throws, for tables of calls and their codes.

#include "toolkit/failure.h"

namespace zentrova::testing {

// The code of the toolkit::Failure the call throws; 0 when it throws none.
template <typename Call> int failureCode(Call call) {
    try {
        call();
    } catch (const toolkit::Failure& f) {
        return f.code();
    }
    return 0;
}

} // namespace zentrova::testing
