// SPDX-License-Identifier: MIT
// The JSON design file.
#include "core/json/design_json.h"

#include "core/design/design_defaults.h"
#include "core/json/json_values.h"
#include "core/store/record_fields.h"
#include "core/units/unit_system.h"

#include <cstring>
#include <set>
#include <type_traits>
#include <utility>

namespace ambo {

namespace {

using json_detail::ordered_json;
using Json = nlohmann::json;

// Bytes of each reserved text that go into the file. The arrays are char[31], and the 31st byte is
// neither written nor read, so one text is 60 hex digits.
constexpr int kReservedTextBytes = 30;

// Writes two lower-case digits per byte, high half first: a byte of 0x4A becomes "4a". The whole
// array is walked even after a zero byte, so bytes behind an embedded zero survive the round trip.
std::string ReservedTextHex(const char (&text)[31])
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    bool any = false;
    for (int i = 0; i < kReservedTextBytes; ++i) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise be negative
        // and give a negative index into digits.
        const auto b = static_cast<unsigned char>(text[i]);
        any = any || b != 0;
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return any ? hex : std::string();
}

// The inverse of ReservedTextHex, taking digits of either case. On failure text may already be
// cleared or partly filled, which is harmless only because DesignFromJson reads into a local
// design.
bool ReadReservedText(const Json& j, char (&text)[31], const std::string& key, std::string& error)
{
    auto nibble = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    const char* expected = "空文字列か 60 桁の 16 進数字列";
    if (!j.is_string()) {
        error = json_detail::TypeError(key, expected);
        return false;
    }
    const auto& s = j.get_ref<const std::string&>();
    // Clears all 31 bytes: an empty string thereby means all zeros, and the last byte, which the
    // loop below never reaches, stays zero.
    std::memset(text, 0, sizeof text);
    if (s.empty())
        return true;
    if (s.size() != 2 * kReservedTextBytes) {
        error = json_detail::TypeError(key, expected);
        return false;
    }
    for (int i = 0; i < kReservedTextBytes; ++i) {
        // For "4a" hi is 4 and lo is 10, giving 4 * 16 + 10 = 74 or 0x4A. The length check above
        // guarantees that both indexes exist.
        const int hi = nibble(s[2 * i]), lo = nibble(s[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            error = json_detail::TypeError(key, expected);
            return false;
        }
        text[i] = static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// Keys come out in the order in which Fields visits the record, since ordered_json keeps insertion
// order. The record is taken by value, so the caller's const record is out of reach of the mutable
// references.
template <class R> ordered_json RecordToJson(R record)
{
    ordered_json j = ordered_json::object();
    Fields(record, [&](const char* name, auto& field) {
        // Doubles go through RealValue because JSON has no number for NaN or infinity. The other
        // visited fields are assigned as they are.
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, double>)
            j[name] = json_detail::RealValue(field);
        else
            j[name] = field;
        // The reserved texts are added by hand as hex, directly after reservedCode, so that the
        // three stand together in the file. The constexpr test keeps the member names out of the
        // instantiations for other record types.
        if constexpr (std::is_same_v<R, SpecRecord>) {
            if (std::strcmp(name, "reservedCode") == 0) {
                j["reservedText1"] = ReservedTextHex(record.reservedText1);
                j["reservedText2"] = ReservedTextHex(record.reservedText2);
            }
        }
    });
    return j;
}

// Reads the fields present in j into record; present collects their names.
template <class R>
bool RecordFromJson(const Json& j, R& record, const std::string& recordKey, std::set<std::string>& present,
                    std::string& error)
{
    if (!j.is_object()) {
        error = json_detail::TypeError(recordKey, "オブジェクト");
        return false;
    }
    for (const auto& item : j.items()) {  // no structured binding: clang 14 cannot capture one
        const std::string& name = item.key();
        const auto& value = item.value();
        const std::string key = recordKey + "." + name;
        bool known = false, ok = true;
        // Must come before the field walk: setting known here makes the walk below skip the two
        // texts, which need the hex reader and not ReadReal or ReadInt.
        if constexpr (std::is_same_v<R, SpecRecord>) {
            if (name == "reservedText1" || name == "reservedText2") {
                known = true;
                ok = ReadReservedText(value, name == "reservedText1" ? record.reservedText1 : record.reservedText2, key,
                                      error);
            }
        }
        // A return inside the lambda only ends the visit of one field, so the outcome is carried
        // out in known and ok and judged after the walk.
        Fields(record, [&](const char* fieldName, auto& field) {
            if (known || name != fieldName)
                return;
            known = true;
            // The field's type decides what is accepted: a double field takes 2 as well as 2.5,
            // while an integer field refuses even 2.0.
            if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, double>)
                ok = json_detail::ReadReal(value, field, key, error);
            else
                ok = json_detail::ReadInt(value, field, key, error);
        });
        if (!known) {
            error = json_detail::UnknownKey(key);
            return false;
        }
        if (!ok)
            return false;
        // Recorded only after a successful read. ComputeAbsentShapeFields relies on these names to
        // tell a value given in the file from a default.
        present.insert(name);
    }
    return true;
}

// Fills the totals, the base width and the derived water levels that the file leaves out, as the shape
// inputs give them.
void ComputeAbsentShapeFields(DesignData& d, const std::set<std::string>& l, const std::set<std::string>& u)
{
    auto absent = [](const std::set<std::string>& s, const char* name) { return s.count(name) == 0; };
    // The sums are computed on a copy, and only the absent ones are taken over, so a total or base
    // width given in the file stands even if it differs from the computed one.
    DesignData sums = d;
    UpdateShapeSums(sums);
    if (absent(l, "totalHeight"))
        d.lShape.totalHeight = sums.lShape.totalHeight;
    if (absent(l, "baseWidth"))
        d.lShape.baseWidth = sums.lShape.baseWidth;
    if (absent(u, "totalHeight"))
        d.uShape.totalHeight = sums.uShape.totalHeight;

    // Copied after the totals and the base width are settled, so the derived fields are computed
    // from the values that the design will really hold.
    DesignData derived = d;
    UpdateShapeDerived(derived);
    auto fillAbsent = [&](auto& record, const auto& from, const std::set<std::string>& present) {
        FieldPairs(record, from, [&](const char* name, auto& field, const auto& value) {
            // Only fields of the kind ShapeDerived are filled. Any other absent field keeps its
            // new-design default.
            if (KindOf(record, name) == FieldKind::ShapeDerived && absent(present, name))
                field = value;
        });
    };
    fillAbsent(d.lShape, derived.lShape, l);
    fillAbsent(d.uShape, derived.uShape, u);
}

}  // namespace

std::string DesignToJson(const DesignData& design)
{
    ordered_json j;
    j["general"] = RecordToJson(design.general);
    j["lShape"] = RecordToJson(design.lShape);
    j["uShape"] = RecordToJson(design.uShape);
    j["spec"] = RecordToJson(design.spec);
    j["rebarWall"] = RecordToJson(design.rebarWall);
    j["rebarBaseTop"] = RecordToJson(design.rebarBaseTop);
    j["rebarBaseBottom"] = RecordToJson(design.rebarBaseBottom);
    j["allowNormal"] = RecordToJson(design.allowNormal);
    j["allowSeismic"] = RecordToJson(design.allowSeismic);
    j["condition"] = RecordToJson(design.condition);
    // An indent of one space puts each field on its own line, which keeps line-based comparisons
    // of two files readable.
    return j.dump(1) + "\n";
}

bool DesignFromJson(const std::string& text, DesignData& design, std::string& error)
{
    Json j;
    if (!json_detail::Parse(text, j, error))
        return false;

    // Everything is read into this local design, which starts from the defaults, so a field that
    // the file leaves out already has its value.
    DesignData d;
    ResetDesignDefaults(d);
    // The unit system is read ahead of the loop because it selects the defaults; applied later,
    // they could overwrite values read from the file. A condition that is not an object is passed
    // over here and refused in the loop.
    if (j.contains("condition") && j["condition"].is_object() && j["condition"].contains("unitSystem")) {
        if (!json_detail::ReadInt(j["condition"]["unitSystem"], d.condition.unitSystem, "condition.unitSystem", error))
            return false;
        ApplyUnitDefaultValues(d);
    }

    // Only the names of the two shape records are used later; ignored just satisfies the parameter
    // for the other records.
    std::set<std::string> lPresent, uPresent, ignored;
    for (const auto& [key, value] : j.items()) {
        bool ok = true;
        // Skipped at the top level only: inside a record a name beginning with "_" is refused like
        // any unknown one.
        if (key.starts_with("_"))
            continue;
        else if (key == "general")
            ok = RecordFromJson(value, d.general, key, ignored, error);
        else if (key == "lShape")
            ok = RecordFromJson(value, d.lShape, key, lPresent, error);
        else if (key == "uShape")
            ok = RecordFromJson(value, d.uShape, key, uPresent, error);
        else if (key == "spec")
            ok = RecordFromJson(value, d.spec, key, ignored, error);
        else if (key == "rebarWall")
            ok = RecordFromJson(value, d.rebarWall, key, ignored, error);
        else if (key == "rebarBaseTop")
            ok = RecordFromJson(value, d.rebarBaseTop, key, ignored, error);
        else if (key == "rebarBaseBottom")
            ok = RecordFromJson(value, d.rebarBaseBottom, key, ignored, error);
        else if (key == "allowNormal")
            ok = RecordFromJson(value, d.allowNormal, key, ignored, error);
        else if (key == "allowSeismic")
            ok = RecordFromJson(value, d.allowSeismic, key, ignored, error);
        else if (key == "condition")
            ok = RecordFromJson(value, d.condition, key, ignored, error);
        else {
            error = json_detail::UnknownKey(key);
            return false;
        }
        if (!ok)
            return false;
    }
    // Has to wait until the loop is done, because the computation needs the inputs of both shapes,
    // whatever order the keys came in.
    ComputeAbsentShapeFields(d, lPresent, uPresent);
    // The only assignment to the caller's design; every failure returns before it.
    design = d;
    return true;
}

}  // namespace ambo
