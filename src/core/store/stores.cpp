// SPDX-License-Identifier: MIT
// The process-wide design and result stores.
#include "core/store/stores.h"

namespace ambo {

Stores& TheStores()
{
    static Stores stores;
    return stores;
}

void ResetStores() { TheStores() = Stores{}; }

}  // namespace ambo
