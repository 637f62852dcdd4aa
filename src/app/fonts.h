// SPDX-License-Identifier: MIT
// The Japanese font names of the dialogs and the report, mapped to the IPA fonts installed here.
#pragma once

namespace ambo::app {

void InstallFontSubstitutions();

}  // namespace ambo::app
