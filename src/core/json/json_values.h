// SPDX-License-Identifier: MIT
// Numbers between JSON and the records for the two JSON files; included by their sources only (nlohmann is
// slow to compile).
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <string>

namespace ambo::json_detail {

using ordered_json = nlohmann::ordered_json;

// Non-finite reals, which a damaged data file may hold, are written as strings that show what they were;
// ReadReal refuses them.
inline ordered_json RealValue(double v)
{
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

inline std::string TypeError(const std::string& key, const char* expected)
{
    return "キー \"" + key + "\" の値は" + expected + "でなければなりません。";
}

inline std::string UnknownKey(const std::string& key) { return "不明なキー \"" + key + "\" です。"; }

// Finite numbers only: the strings "NaN" and "Infinity" that RealValue writes are refused by name (the parser
// itself refuses numbers too large for a double).
template <class Json> bool ReadReal(const Json& j, double& out, const std::string& key, std::string& error)
{
    if (j.is_number()) {
        out = j.template get<double>();
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.template get_ref<const std::string&>();
        if (s == "NaN" || s == "Infinity" || s == "-Infinity") {
            error = "キー \"" + key + "\" の値 \"" + s + "\" は数値として使えません。有限の数値でなければなりません。";
            return false;
        }
    }
    error = TypeError(key, "数値");
    return false;
}

template <class Json> bool ReadInt(const Json& j, std::int32_t& out, const std::string& key, std::string& error)
{
    if (j.is_number_integer()) {
        const auto v = j.template get<std::int64_t>();
        if (j.is_number_unsigned() ? j.template get<std::uint64_t>() <= INT32_MAX : v >= INT32_MIN && v <= INT32_MAX) {
            out = static_cast<std::int32_t>(v);
            return true;
        }
    }
    error = TypeError(key, "32 ビット整数");
    return false;
}

template <class Json> bool Parse(const std::string& text, Json& out, std::string& error)
{
    try {
        out = Json::parse(text);
    } catch (const std::exception& e) {
        error = std::string("JSON として読めません: ") + e.what();
        return false;
    }
    if (!out.is_object()) {
        error = "JSON の最上位がオブジェクトではありません。";
        return false;
    }
    return true;
}

}  // namespace ambo::json_detail
