// SPDX-License-Identifier: MIT
// The comparison of two designs field by field.
#include "core/store/design_snapshot.h"

#include "core/numeric/numeric.h"
#include "core/store/record_fields.h"

namespace ambo {

bool InputsDiffer(const DesignData& before, const DesignData& after)
{
    DesignData a = before;  // the field lists take records they could write to
    bool differ = false;
    Records(a, [&](const char*, auto& record) {
        FieldPairs(record, Counterpart(a, after, record), [&](const char* name, const auto& x, const auto& y) {
            if (KindOf(record, name) != FieldKind::Input)
                return;
            if constexpr (std::is_floating_point_v<std::remove_cvref_t<decltype(x)>>)
                differ = differ || !IsEqual(x, y);
            else
                differ = differ || x != y;
        });
    });
    return differ;
}

}  // namespace ambo
