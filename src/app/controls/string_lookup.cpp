// SPDX-License-Identifier: MIT
// The installed string-table lookup of the controls.
#include "app/controls/string_lookup.h"

namespace ambo::app {

namespace {
std::function<QString(int)>& Lookup()
{
    static std::function<QString(int)> lookup;
    return lookup;
}
}  // namespace

void SetStringTableLookup(std::function<QString(int)> lookup) { Lookup() = std::move(lookup); }

QString StringTableEntry(int id)
{
    if (!Lookup() || id == 0)
        return {};
    return Lookup()(id);
}

}  // namespace ambo::app
