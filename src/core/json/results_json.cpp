// SPDX-License-Identifier: MIT
// The result store as one JSON object.
#include "core/json/results_json.h"

#include "core/json/json_values.h"
#include "core/store/record_fields.h"
#include "core/store/result_checks.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <memory>

namespace ambo {

namespace {

using json_detail::ordered_json;
using Json = nlohmann::json;

// Declared first: the overloads call each other for nested lists of records.
template <class R> ordered_json ToJson(const R& record);
template <class R> bool FromJson(const Json& j, R& record, const std::string& key, std::string& error);
// A non-template overload wins over the record template for the same argument, so frame results
// take their own trimmed form wherever they occur, also as elements of the lists below.
ordered_json ToJson(const FrameResultRecord& r);
bool FromJson(const Json& j, FrameResultRecord& r, const std::string& key, std::string& error);

// ---- writing ----

ordered_json ToJson(double v) { return json_detail::RealValue(v); }
// Stays a JSON integer, which ReadInt demands when the file is read back.
ordered_json ToJson(std::int32_t v) { return v; }

// Recurses through the overloads: an element may be a number, a record or another array, so a
// double[3][2] becomes a list of three lists of two numbers.
template <class T, std::size_t N> ordered_json ToJson(const T (&values)[N])
{
    ordered_json j = ordered_json::array();
    for (const auto& v : values)
        j.push_back(ToJson(v));
    return j;
}

template <class T, std::size_t N> ordered_json ToJson(const std::array<T, N>& values)
{
    ordered_json j = ordered_json::array();
    for (const auto& v : values)
        j.push_back(ToJson(v));
    return j;
}

// The count bounds loops over tables of fixed size, so it must lie between 0 and
// kFramePointCapacity. The assert states this precondition; the reader refuses counts outside that
// range.
int UsedPoints(const FrameResultRecord& r, int slot)
{
    assert(PointCountFits(r.pointCount[slot]));
    return r.pointCount[slot];
}

ordered_json ToJson(const FrameResultRecord& r)
{
    // Ends as the index of the last used slot plus one. Counts of 2, 0, 5 and 0 give 3: each table
    // then holds lists of 2, 0 and 5 numbers. The empty list in the middle keeps the later members
    // at their index.
    int slots = 0;
    for (int i = 0; i < kFrameMemberSlots; ++i)
        if (UsedPoints(r, i) > 0)
            slots = i + 1;
    ordered_json j = ordered_json::object();
    // Written with all its slots, unlike the tables, because the reader insists on the full length
    // here.
    j["pointCount"] = ToJson(r.pointCount);
    auto table = [&](const double(&values)[kFrameMemberSlots][kFramePointCapacity]) {
        ordered_json t = ordered_json::array();
        for (int i = 0; i < slots; ++i) {
            ordered_json member = ordered_json::array();
            for (int k = 0; k < UsedPoints(r, i); ++k)
                member.push_back(ToJson(values[i][k]));
            t.push_back(member);
        }
        return t;
    };
    j["x"] = table(r.x);
    j["N"] = table(r.N);
    j["S"] = table(r.S);
    j["M"] = table(r.M);
    return j;
}

// Handles any record that Fields can walk; the overload for each field is picked by its type at
// compile time, so nested records and lists need no code of their own.
template <class R> ordered_json ToJson(const R& record)
{
    // The visitor walks a copy that is not const, leaving the caller's record alone.
    R copy = record;
    ordered_json j = ordered_json::object();
    Fields(copy, [&](const char* name, const auto& field) { j[name] = ToJson(field); });
    return j;
}

// ---- reading ----

bool FromJson(const Json& j, double& v, const std::string& key, std::string& error)
{
    return json_detail::ReadReal(j, v, key, error);
}

bool FromJson(const Json& j, std::int32_t& v, const std::string& key, std::string& error)
{
    return json_detail::ReadInt(j, v, key, error);
}

// The store's arrays have a fixed size, so a list that is too short is refused just like one that
// is too long; no element is silently left at its old value.
bool ListOfLength(const Json& j, std::size_t n, const std::string& key, std::string& error)
{
    if (j.is_array() && j.size() == n)
        return true;
    error = json_detail::TypeError(key, ("要素 " + std::to_string(n) + " 個の配列").c_str());
    return false;
}

// Each level appends its index to the key, so a message names the exact element, such as "[1][0]"
// behind the member's name. Elements before a failing one have already been written;
// ResultsFromJson guards against that with its copy.
template <class T, std::size_t N>
bool FromJson(const Json& j, T (&values)[N], const std::string& key, std::string& error)
{
    if (!ListOfLength(j, N, key, error))
        return false;
    for (std::size_t i = 0; i < N; ++i)
        if (!FromJson(j[i], values[i], key + "[" + std::to_string(i) + "]", error))
            return false;
    return true;
}

template <class T, std::size_t N>
bool FromJson(const Json& j, std::array<T, N>& values, const std::string& key, std::string& error)
{
    if (!ListOfLength(j, N, key, error))
        return false;
    for (std::size_t i = 0; i < N; ++i)
        if (!FromJson(j[i], values[i], key + "[" + std::to_string(i) + "]", error))
            return false;
    return true;
}

// Reads into a fresh record that replaces r as a whole at the end. Unlike the record template, it
// does not merge: points of an earlier calculation do not linger behind shorter lists.
bool FromJson(const Json& j, FrameResultRecord& r, const std::string& key, std::string& error)
{
    if (!j.is_object()) {
        error = json_detail::TypeError(key, "オブジェクト");
        return false;
    }
    FrameResultRecord out;
    for (const auto& [name, value] : j.items()) {
        const std::string fieldKey = key + "." + name;
        if (name == "pointCount") {
            if (!FromJson(value, out.pointCount, fieldKey, error))
                return false;
            const std::string range = "0 から " + std::to_string(kFramePointCapacity) + " までの整数";
            // Checked on reading because UsedPoints and the loops built on it take the counts as
            // valid indexes into the tables.
            for (int i = 0; i < kFrameMemberSlots; ++i)
                if (!PointCountFits(out.pointCount[i])) {
                    error = json_detail::TypeError(fieldKey + "[" + std::to_string(i) + "]", range.c_str());
                    return false;
                }
            continue;
        }
        // A pointer to the rows of the chosen table, so one piece of code below fills all four.
        // Null marks a name that is none of them.
        double(*table)[kFramePointCapacity] = name == "x"   ? out.x
                                              : name == "N" ? out.N
                                              : name == "S" ? out.S
                                              : name == "M" ? out.M
                                                            : nullptr;
        if (!table) {
            error = json_detail::UnknownKey(fieldKey);
            return false;
        }
        const char* shape = "最大 4 個の、最大 50 個の数値の配列の配列";
        // Shorter lists are fine, since the writer leaves out unused slots and points; only the
        // upper limits are checked. Both checks must precede the element reads, which index the
        // fixed table directly.
        if (!value.is_array() || value.size() > kFrameMemberSlots) {
            error = json_detail::TypeError(fieldKey, shape);
            return false;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Json& member = value[i];
            if (!member.is_array() || member.size() > kFramePointCapacity) {
                error = json_detail::TypeError(fieldKey, shape);
                return false;
            }
            for (std::size_t k = 0; k < member.size(); ++k)
                if (!FromJson(member[k], table[i][k],
                              fieldKey + "[" + std::to_string(i) + "][" + std::to_string(k) + "]", error))
                    return false;
        }
    }
    r = out;
    return true;
}

// Walks the names in the file and not the fields of the record, so an unknown name is noticed,
// while a field that the file omits keeps the value it had.
template <class R> bool FromJson(const Json& j, R& record, const std::string& key, std::string& error)
{
    if (!j.is_object()) {
        error = json_detail::TypeError(key, "オブジェクト");
        return false;
    }
    for (const auto& item : j.items()) {  // no structured binding: clang 14 cannot capture one
        const std::string& name = item.key();
        const auto& value = item.value();
        bool known = false, ok = true;
        // The comparison runs at run time but FromJson is chosen per field at compile time, which
        // is why every name is tried inside the visitor.
        Fields(record, [&](const char* fieldName, auto& field) {
            if (!known && name == fieldName) {
                known = true;
                ok = FromJson(value, field, key + "." + name, error);
            }
        });
        // Tested before ok, which is still true when no field matched.
        if (!known) {
            error = json_detail::UnknownKey(key + "." + name);
            return false;
        }
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

std::string ResultsToJson(const CalcResults& results)
{
    // The copy is made on the heap, so the whole result store does not have to fit on the stack.
    auto copy = std::make_unique<CalcResults>(results);
    ordered_json j = ordered_json::object();
    Members(*copy, [&](const char* name, const auto& member) { j[name] = ToJson(member); });
    return j.dump(1) + "\n";
}

bool ResultsFromJson(const std::string& text, CalcResults& results, std::string& error)
{
    Json j;
    if (!json_detail::Parse(text, j, error))
        return false;
    // Starts from the caller's results, not from an empty store: this is what lets a file with a
    // few members update just those.
    auto out = std::make_unique<CalcResults>(results);
    for (const auto& item : j.items()) {  // no structured binding: clang 14 cannot capture one
        const std::string& name = item.key();
        const auto& value = item.value();
        bool known = false, ok = true;
        // The member's name alone starts the key; the nested FromJson calls extend it with field
        // names and indexes.
        Members(*out, [&](const char* memberName, auto& member) {
            if (!known && name == memberName) {
                known = true;
                ok = FromJson(value, member, name, error);
            }
        });
        if (!known) {
            error = json_detail::UnknownKey(name);
            return false;
        }
        if (!ok)
            return false;
    }
    // Reached only when every member was read, so a refused file changes nothing for the caller.
    results = *out;
    return true;
}

}  // namespace ambo
