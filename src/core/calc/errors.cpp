// SPDX-License-Identifier: MIT
// The error list of a calculation run.
#include "core/calc/errors.h"

namespace ambo {

void AddError(CalcErrors& errors, int code)
{
    if (code < 0) {
        errors = CalcErrors{};
        return;
    }
    if (errors.count >= kErrorCapacity)
        return;
    errors.codes[errors.count++] = code;
}

bool HasErrors(const CalcErrors& errors) { return errors.count != 0 && errors.codes[1] != 0 && errors.count > 1; }

}  // namespace ambo
