// SPDX-License-Identifier: MIT
// Conversion between the UTF-8 the program holds and code page 932, the encoding of its text files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ambo {

// Characters whose code page 932 form decodes to another character are first replaced by that character
// (U+301C -> U+FF5E, U+2212 -> U+FF0D, U+2014 -> U+2015, U+2016 -> U+2225), so what is written reads back
// the same. Returns nothing when the text holds a character that code page 932 lacks.
std::optional<std::string> ToCp932(std::string_view utf8);
// Like ToCp932, but a character the code page lacks becomes '?'.
std::string ToCp932Lossy(std::string_view utf8);
// Returns nothing when the bytes are not valid code page 932.
std::optional<std::string> FromCp932(std::string_view cp932);
// Like FromCp932, but an invalid byte becomes U+FFFD.
std::string FromCp932Lossy(std::string_view cp932);

}  // namespace ambo
