// SPDX-License-Identifier: MIT
// Code page 932 through glibc iconv ("CP932": unlike SHIFT_JIS it keeps '\' and has "～", "①", "－", "∑").
#include "core/text/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <utility>

namespace ambo {
namespace {

// The encoders run their text through Normalise and then a Converter, the decoders go straight to
// a Converter; each call opens its own iconv descriptor and closes it on return. Run carries both
// the strict and the lossy forms: without a replacement the first unconvertible sequence ends the
// conversion with nullopt, with one it is written and the loop goes on behind it.
struct Normalisation {
    std::string_view from, to;
};

// No target is also a source, so the order of the entries does not matter and normalising twice
// changes nothing.
constexpr Normalisation kNormalisations[] = {
    {"\u301C", "\uFF5E"},
    {"\u2212", "\uFF0D"},
    {"\u2014", "\u2015"},
    {"\u2016", "\u2225"},
};

std::string Normalise(std::string_view utf8)
{
    std::string out(utf8);
    for (const auto& n : kNormalisations) {
        for (std::size_t pos = out.find(n.from); pos != std::string::npos; pos = out.find(n.from, pos + n.to.size()))
            out.replace(pos, n.from.size(), n.to);
    }
    return out;
}

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        // iconv_open reports failure as -1 cast to iconv_t, not as null, and such a value must not
        // be closed.
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of `in`; on an unconvertible sequence either fails or writes `replacement` and skips
    // one input byte (a whole UTF-8 character when the input is UTF-8).
    std::optional<std::string> Run(std::string_view in, const std::string* replacement, bool inputIsUtf8)
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            return std::nullopt;
        std::string out;
        char buffer[1024];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        while (true) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            // Empty input takes the null source: iconv then only resets its state and returns 0,
            // and the loop ends with an empty string.
            const std::size_t rc = iconv(cd_, srcLeft ? &src : nullptr, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst);
            if (rc != static_cast<std::size_t>(-1)) {
                if (srcLeft == 0)
                    break;
                continue;
            }
            // The buffer is full but its bytes are already in `out`, so the next pass goes on with
            // an empty one.
            if (errno == E2BIG)
                continue;
            if (!replacement)
                return std::nullopt;
            out += *replacement;
            std::size_t skip = 1;
            if (inputIsUtf8) {
                const auto lead = static_cast<unsigned char>(*src);
                // The lead byte gives the length of the character, so a three-byte character the
                // code page lacks becomes one '?', not three.
                skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            } else if (errno == EINVAL) {
                skip = srcLeft;  // truncated multibyte sequence at the end
            }
            // A character cut off at the end claims more bytes than are left; unclamped, the
            // unsigned srcLeft would wrap.
            if (skip > srcLeft)
                skip = srcLeft;
            src += skip;
            srcLeft -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            if (srcLeft == 0)
                break;
        }
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::optional<std::string> ToCp932(std::string_view utf8)
{
    return Converter("CP932", "UTF-8").Run(Normalise(utf8), nullptr, true);
}

std::string ToCp932Lossy(std::string_view utf8)
{
    const std::string question = "?";
    // With a replacement Run gives nullopt only when iconv_open failed, which ends here as an
    // empty string.
    return Converter("CP932", "UTF-8").Run(Normalise(utf8), &question, true).value_or(std::string());
}

std::optional<std::string> FromCp932(std::string_view cp932)
{
    return Converter("UTF-8", "CP932").Run(cp932, nullptr, false);
}

std::string FromCp932Lossy(std::string_view cp932)
{
    const std::string replacement = "\uFFFD";
    return Converter("UTF-8", "CP932").Run(cp932, &replacement, false).value_or(std::string());
}

}  // namespace ambo
