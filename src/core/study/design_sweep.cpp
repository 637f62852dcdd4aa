// SPDX-License-Identifier: MIT
// The parameter study: field names resolved through the record field list, designs by row, rows by workers.
#include "core/study/design_sweep.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

#include "core/design/design_defaults.h"
#include "core/document/trial_calculation.h"
#include "core/numeric/number_text.h"
#include "core/store/record_fields.h"
#include "core/store/result_checks.h"

namespace ambo {
namespace {

constexpr int kMaxDecimals = 15;  // beyond this a typed value has no exact decimal form to round to
constexpr double kCountTolerance = 1e-9;
constexpr std::size_t kRowsPerBlock = 256;
constexpr int kMaxIntegerValue = 999'999'999;  // an integer field's values stay well inside int32

struct FieldRef {
    std::size_t offset = 0;
    bool integer = false;
    bool found = false;
    bool derived = false;  // filled by the calculation, not an input
    const char* record = "";
};

FieldRef FindField(std::string_view name)
{
    FieldRef ref;
    DesignData d;
    Records(d, [&](const char* recordName, auto& record) {
        const std::size_t length = std::strlen(recordName);
        if (ref.found || name.size() <= length || name.compare(0, length, recordName) != 0 || name[length] != '.')
            return;
        const std::string_view fieldName = name.substr(length + 1);
        Fields(record, [&](const char* candidate, auto& field) {
            if (ref.found || fieldName != candidate)
                return;
            ref.found = true;
            ref.offset =
                static_cast<std::size_t>(reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&d));
            ref.integer = std::is_same_v<std::remove_reference_t<decltype(field)>, std::int32_t>;
            ref.derived = KindOf(record, fieldName) == FieldKind::CalcDerived;
            ref.record = recordName;
        });
    });
    return ref;
}

double FieldValue(const DesignData& d, std::size_t offset, bool integer)
{
    const char* at = reinterpret_cast<const char*>(&d) + offset;
    if (integer) {
        std::int32_t v;
        std::memcpy(&v, at, sizeof v);
        return v;
    }
    double v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void SetFieldValue(DesignData& d, std::size_t offset, bool integer, double value)
{
    char* at = reinterpret_cast<char*>(&d) + offset;
    if (integer) {
        const auto v = static_cast<std::int32_t>(value);
        std::memcpy(at, &v, sizeof v);
    } else {
        std::memcpy(at, &value, sizeof value);
    }
}

// The dialog's OK after a change of the shape inputs.
void UpdateShape(DesignData& d)
{
    UpdateShapeSums(d);
    UpdateShapeDerived(d);
}

// A field that the shape dialog's OK computes from others (a sum, a water level from the top) cannot be set.
bool FollowsOthers(const DesignData& design, const FieldRef& ref)
{
    DesignData probe = design;
    const double changed = FieldValue(probe, ref.offset, ref.integer) + 1;
    SetFieldValue(probe, ref.offset, ref.integer, changed);
    UpdateShape(probe);
    return FieldValue(probe, ref.offset, ref.integer) != changed;
}

// Digits after the point as written, less the exponent: "0.05" 2, "1e-3" 3, "250" 0.
int DecimalsOf(std::string_view text)
{
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    long decimals = point == std::string_view::npos ? 0 : static_cast<long>(mantissa.size() - point - 1);
    long exponent = 0;
    if (e != std::string_view::npos && ParseWholeInt(text.substr(e + 1), exponent))
        decimals -= exponent;
    return static_cast<int>(std::clamp<long>(decimals, 0, kMaxDecimals + 1));
}

bool IsWhole(double v) { return std::floor(v) == v; }

// The exact input values in their shortest form.
void AppendNumber(std::string& out, double v)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, ec == std::errc{} ? end : buffer);
}

// Calculated values to 12 significant digits: the rounded values of the calculation without the last-bit tails
// of their rounding (0.058, not 0.05800000000000002).
void AppendResult(std::string& out, double v) { AppendGeneral(out, v, 12); }

// RFC 4180: a field with a comma, a quote or a line break is quoted, its quotes doubled.
void AppendText(std::string& out, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// One worker's rows: its own result store, and the texts of the limits it printed last, which rarely change
// from one design to the next.
class RowWriter {
public:
    RowWriter(const DesignSweep& sweep, const CalcOptions& options)
        : sweep_(sweep), options_(Cleared(options)), results_(std::make_unique<CalcResults>()),
          cleared_(std::make_unique<CalcResults>()), uType_(IsUType(sweep.base)), limits_(sweep.columns.size())
    {
    }

    void Append(std::size_t row, std::string& out)
    {
        for (std::size_t a = 0; a < sweep_.axes.size(); ++a) {
            AppendNumber(out, sweep_.ValueAt(row, a));
            out += ',';
        }

        // Every design starts from an empty store, so that no row depends on which worker ran it before. An
        // L-type run writes no U-type record: those stay as the worker's first store left them, zero.
        if (uType_)
            *results_ = *cleared_;
        else
            ClearLTypeResults(*results_);
        TryDesignInto(sweep_.DesignAt(row), *results_, options_, PageDetail::ValuesOnly, trial_);
        const Trial& trial = trial_;
        // The checks come without names: each is matched to its column by its key.
        const Check* governing = GoverningCheck(trial.checks);
        const Check* governingColumn = nullptr;
        auto checks = trial.checks.begin();
        for (std::size_t c = 0; c < sweep_.columns.size(); ++c) {
            const Check& column = sweep_.columns[c];
            if (checks == trial.checks.end() || checks->key != column.key) {
                out += ",,,";
                continue;
            }
            if (&*checks == governing)
                governingColumn = &column;
            AppendResult(out, checks->value);
            Limit& limit = limits_[c];
            if (limit.passing.empty() || std::memcmp(&limit.value, &checks->limit, sizeof limit.value) != 0) {
                limit.value = checks->limit;
                limit.passing = ",";
                AppendResult(limit.passing, limit.value);
                limit.failing = limit.passing + ",OUT,";
                limit.passing += ",OK,";
            }
            out += checks->passes ? limit.passing : limit.failing;
            ++checks;
        }
        // A check outside the columns would be a page that EveryCheck does not know.
        if (checks != trial.checks.end())
            std::abort();
        if (governing) {
            AppendText(out, governingColumn->name);
            out += ',';
            AppendResult(out, governing->utilisation);
            out += ',';
        } else {
            out += ",,";
        }
        if (trial.Done())
            out += trial.Passes() ? "OK" : "OUT";
        out += ',';
        AppendText(out, trial.message);
        out += '\n';
    }

private:
    static CalcOptions Cleared(CalcOptions options)
    {
        options.storeCleared = true;
        return options;
    }
    // A column's limit with the verdict after it, as the row writes them: ",1.2,OK," and ",1.2,OUT,".
    struct Limit {
        double value = 0;
        std::string passing, failing;
    };
    const DesignSweep& sweep_;
    const CalcOptions options_;  // with storeCleared: each design's store is cleared before its run
    std::unique_ptr<CalcResults> results_;
    const std::unique_ptr<const CalcResults> cleared_;
    const bool uType_;  // the wall type is the base design's: a sweep cannot vary it
    std::vector<Limit> limits_;
    Trial trial_;  // the last row's, its check list reused by the next
};

}  // namespace

double SweepAxis::Value(std::size_t i) const
{
    const double v = from + static_cast<double>(i) * step;
    if (decimals > kMaxDecimals)
        return v;
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::round(v * scale);
    // Both exact, so the quotient is the double nearest to the decimal number.
    return std::fabs(scaled) < 9007199254740992.0 ? scaled / scale : v;
}

bool ParseSweepAxis(std::string_view text, const DesignData& design, SweepAxis& axis, std::string& error)
{
    const std::string written(text);
    const std::size_t equals = text.find('=');
    const std::size_t colon1 = text.find(':', equals == std::string_view::npos ? 0 : equals);
    const std::size_t colon2 = colon1 == std::string_view::npos ? colon1 : text.find(':', colon1 + 1);
    if (equals == std::string_view::npos || colon2 == std::string_view::npos ||
        text.find(':', colon2 + 1) != std::string_view::npos) {
        error =
            "--vary は 項目=開始値:終了値:刻み の形で指定してください（例 lShape.heelLength=1.0:3.0:0.1）: " + written;
        return false;
    }
    SweepAxis a;
    a.field = std::string(text.substr(0, equals));
    const FieldRef ref = FindField(a.field);
    if (!ref.found) {
        error = a.field + ": 設計データにこの項目はありません（JSON の設計ファイルの 記録名.項目名 で指定します）。";
        return false;
    }
    if (ref.derived || FollowsOthers(design, ref)) {
        error = a.field + ": 他の入力から求まる値なので、変化させられません。";
        return false;
    }
    const bool lShape = std::strcmp(ref.record, "lShape") == 0, uShape = std::strcmp(ref.record, "uShape") == 0;
    if (a.field == "general.wallType" || (lShape && IsUType(design)) || (uShape && !IsUType(design))) {
        error = a.field + ": この設計の翼壁の型では使われない項目なので、変化させられません。";
        return false;
    }

    const std::string_view parts[] = {text.substr(equals + 1, colon1 - equals - 1),
                                      text.substr(colon1 + 1, colon2 - colon1 - 1), text.substr(colon2 + 1)};
    const char* names[] = {"開始値", "終了値", "刻み"};
    double values[3];
    for (int k = 0; k < 3; ++k) {
        if (!ParseWholeReal(parts[k], values[k])) {
            error = a.field + ": " + names[k] + "が数値ではありません: " + std::string(parts[k]);
            return false;
        }
        if (ref.integer && !(IsWhole(values[k]) && std::fabs(values[k]) <= kMaxIntegerValue)) {
            error = a.field + ": 整数の項目です。" + names[k] + "を " + std::to_string(kMaxIntegerValue) +
                    " 以内の整数にしてください: " + std::string(parts[k]);
            return false;
        }
    }
    a.from = values[0];
    a.to = values[1];
    a.step = values[2];
    if (!(a.step > 0)) {
        error = a.field + ": 刻みは正の値にしてください: " + std::string(parts[2]);
        return false;
    }
    if (a.from > a.to) {
        error = a.field + ": 開始値が終了値より大きくなっています: " + std::string(text.substr(equals + 1));
        return false;
    }
    const double steps = std::floor((a.to - a.from) / a.step + kCountTolerance);
    if (!(steps < static_cast<double>(kMaxSweepDesigns))) {
        error = a.field + ": 値が " + std::to_string(kMaxSweepDesigns) + " 通りを超えます。刻みを大きくしてください。";
        return false;
    }
    a.count = static_cast<std::size_t>(steps) + 1;
    a.decimals = std::max(DecimalsOf(parts[0]), DecimalsOf(parts[2]));
    a.offset = ref.offset;
    a.integer = ref.integer;
    a.shape = lShape || uShape;
    axis = a;
    return true;
}

std::size_t DesignSweep::Count() const
{
    std::size_t count = 1;
    for (const SweepAxis& axis : axes)
        count *= axis.count;
    return count;
}

double DesignSweep::ValueAt(std::size_t row, std::size_t axis) const
{
    for (std::size_t a = axes.size() - 1; a > axis; --a)
        row /= axes[a].count;
    return axes[axis].Value(row % axes[axis].count);
}

DesignData DesignSweep::DesignAt(std::size_t row) const
{
    DesignData design = base;
    bool shape = false;
    for (std::size_t a = 0; a < axes.size(); ++a) {
        SetFieldValue(design, axes[a].offset, axes[a].integer, ValueAt(row, a));
        shape = shape || axes[a].shape;
    }
    if (shape)
        UpdateShape(design);
    return design;
}

bool MakeDesignSweep(const DesignData& base, std::vector<SweepAxis> axes, DesignSweep& sweep, std::string& error)
{
    double count = 1;
    for (std::size_t a = 0; a < axes.size(); ++a) {
        for (std::size_t b = 0; b < a; ++b) {
            if (axes[a].offset == axes[b].offset) {
                error = axes[a].field + ": 同じ項目が二度指定されています。";
                return false;
            }
        }
        count *= static_cast<double>(axes[a].count);
    }
    if (count > static_cast<double>(kMaxSweepDesigns)) {
        error = FormatC("設計が %.0f 通りになり、上限の %zu 通りを超えます。範囲を狭めるか刻みを大きくしてください。",
                        count, kMaxSweepDesigns);
        return false;
    }
    sweep.base = base;
    sweep.axes = std::move(axes);
    sweep.columns = EveryCheck(base);
    return true;
}

std::string SweepHeader(const DesignSweep& sweep)
{
    std::string header;
    for (const SweepAxis& axis : sweep.axes) {
        AppendText(header, axis.field);
        header += ',';
    }
    for (const Check& column : sweep.columns) {
        for (const char* part : {" 値", " 許容値", " 判定"}) {
            AppendText(header, column.name + part);
            header += ',';
        }
    }
    header += "決定照査,決定照査の利用率,総合判定,状態\n";
    return header;
}

bool RunDesignSweep(const DesignSweep& sweep, const CalcOptions& options, unsigned workers, const SweepWrite& write,
                    const SweepProgress& progress)
{
    if (!write(SweepHeader(sweep)))
        return false;
    const std::size_t total = sweep.Count();
    const std::size_t blocks = (total + kRowsPerBlock - 1) / kRowsPerBlock;
    const std::size_t threads = std::clamp<std::size_t>(workers, 1, std::max<std::size_t>(blocks, 1));
    // Blocks done ahead of the one being written wait in a ring of slots, so memory stays bounded.
    const std::size_t window = 4 * threads;
    std::vector<std::string> slots(window);
    std::vector<char> ready(window, 0);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0, written = 0;
    bool stop = false;

    auto work = [&] {
        RowWriter rows(sweep, options);
        std::string text;
        for (;;) {
            std::size_t block;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || next >= blocks || next < written + window; });
                if (stop || next >= blocks)
                    return;
                block = next++;
            }
            text.clear();
            const std::size_t end = std::min(total, (block + 1) * kRowsPerBlock);
            for (std::size_t row = block * kRowsPerBlock; row < end; ++row)
                rows.Append(row, text);
            std::lock_guard lock(mutex);
            slots[block % window].swap(text);
            ready[block % window] = 1;
            changed.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < threads; ++t)
        pool.emplace_back(work);

    bool ok = true;
    std::string text;
    while (ok && written < blocks) {
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return ready[written % window] != 0; });
            text.swap(slots[written % window]);
            ready[written % window] = 0;
        }
        ok = write(text);
        std::size_t done;
        {
            std::lock_guard lock(mutex);
            done = ++written;
            stop = !ok;
            changed.notify_all();
        }
        if (ok && progress)
            progress(std::min(total, done * kRowsPerBlock));
    }
    for (std::thread& thread : pool)
        thread.join();
    return ok;
}

}  // namespace ambo
