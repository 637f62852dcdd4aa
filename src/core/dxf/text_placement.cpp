// SPDX-License-Identifier: MIT
// The placement pass of a drawing: texts moved off the lines and off each other before the drawing is saved.
#include "core/dxf/text_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace ambo {
namespace {

using Entity = DxfWriter::Entity;

constexpr double kPi = 3.14159265358979323846;
// How far a text may wander, in half text heights.
constexpr int kReach = 24;
// A line may touch a text box but not enter it by more than this share of the text height; texts keep this share
// apart.
constexpr double kInset = 0.01;
constexpr double kClearance = 0.1;

DxfPoint Add(DxfPoint a, DxfPoint b, double k) { return {a.x + k * b.x, a.y + k * b.y}; }
DxfPoint Sub(DxfPoint a, DxfPoint b) { return {a.x - b.x, a.y - b.y}; }
double Dot(DxfPoint a, DxfPoint b) { return a.x * b.x + a.y * b.y; }

struct Segment {
    DxfPoint a, b;
};

// A text's box: lower left corner, unit vectors along and up the text, width and height.
struct Box {
    DxfPoint origin, u, n;
    double width = 0, height = 0;

    std::array<DxfPoint, 4> Corners() const
    {
        return {origin, Add(origin, u, width), Add(Add(origin, u, width), n, height), Add(origin, n, height)};
    }
    // The point of the box nearest to p (p itself when inside).
    DxfPoint Nearest(DxfPoint p) const
    {
        const double a = std::clamp(Dot(Sub(p, origin), u), 0.0, width);
        const double b = std::clamp(Dot(Sub(p, origin), n), 0.0, height);
        return Add(Add(origin, u, a), n, b);
    }
};

Box TextBox(const Entity& t)
{
    const double r = t.rotation * kPi / 180.0;
    Box b;
    b.u = {std::cos(r), std::sin(r)};
    b.n = {-std::sin(r), std::cos(r)};
    b.width = DxfTextWidth(t.text, t.height);
    b.height = t.height;
    b.origin = t.hAlign == 1 && t.points.size() > 1 ? Add(t.points[1], b.u, -b.width / 2) : t.points[0];
    return b;
}

// Whether the segment runs through the box shrunk by inset on every side (Liang-Barsky in the box's frame).
bool Crosses(const Segment& s, const Box& box, double inset)
{
    const double lo[2] = {inset, inset}, hi[2] = {box.width - inset, box.height - inset};
    if (lo[0] >= hi[0] || lo[1] >= hi[1])
        return false;
    const DxfPoint a = Sub(s.a, box.origin), b = Sub(s.b, box.origin);
    const double p0[2] = {Dot(a, box.u), Dot(a, box.n)};
    const double d[2] = {Dot(b, box.u) - p0[0], Dot(b, box.n) - p0[1]};
    double t0 = 0, t1 = 1;
    for (int k = 0; k < 2; ++k) {
        for (const auto& [p, q] : {std::pair{-d[k], p0[k] - lo[k]}, std::pair{d[k], hi[k] - p0[k]}}) {
            if (p == 0) {
                if (q < 0)
                    return false;
                continue;
            }
            const double r = q / p;
            if (p < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
            if (t0 > t1)
                return false;
        }
    }
    return true;
}

// Whether two boxes come closer than gap (separating axes).
bool Near(const Box& a, const Box& b, double gap)
{
    const auto ca = a.Corners(), cb = b.Corners();
    for (const DxfPoint axis : {a.u, a.n, b.u, b.n}) {
        double aMin = 1e300, aMax = -1e300, bMin = 1e300, bMax = -1e300;
        for (const DxfPoint& p : ca) {
            aMin = std::min(aMin, Dot(p, axis));
            aMax = std::max(aMax, Dot(p, axis));
        }
        for (const DxfPoint& p : cb) {
            bMin = std::min(bMin, Dot(p, axis));
            bMax = std::max(bMax, Dot(p, axis));
        }
        if (aMax + gap <= bMin || bMax + gap <= aMin)
            return false;
    }
    return true;
}

void AddSegments(const Entity& e, std::vector<Segment>& out)
{
    const auto& p = e.points;
    switch (e.kind) {
    case Entity::Kind::Line:
        if (p.size() >= 2)
            out.push_back({p[0], p[1]});
        break;
    case Entity::Kind::Polyline:
    case Entity::Kind::Solid:
        for (std::size_t i = 0; i + 1 < p.size(); ++i)
            out.push_back({p[i], p[i + 1]});
        if (p.size() > 2 && (e.closed || e.kind == Entity::Kind::Solid))
            out.push_back({p.back(), p.front()});
        break;
    case Entity::Kind::Text:
    case Entity::Kind::Dimension: break;
    }
}

// Whether a dimension text is no longer than the distance between its extension lines.
bool Fits(const Entity& text, const DxfWriter::DimensionText& d)
{
    return DxfTextWidth(text.text, text.height) <= d.hi - d.lo;
}

// Offsets of a free text in half heights, nearest first.
const std::vector<std::pair<int, int>>& Offsets()
{
    static const std::vector<std::pair<int, int>> offsets = [] {
        std::vector<std::pair<int, int>> v;
        for (int i = -kReach; i <= kReach; ++i) {
            for (int j = -kReach; j <= kReach; ++j)
                v.emplace_back(i, j);
        }
        std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
            return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
        });
        return v;
    }();
    return offsets;
}

class Placer {
public:
    Placer(std::vector<Entity>& entities, std::vector<std::vector<Entity>>& blocks)
        : entities_(entities), blocks_(blocks)
    {
        for (const Entity& e : entities)
            AddSegments(e, segments_);
        for (const auto& block : blocks) {
            for (const Entity& e : block)
                AddSegments(e, segments_);
        }
    }

    void Dimension(const DxfWriter::DimensionText& d)
    {
        Entity& dim = entities_[d.entity];
        if (dim.block < 0 || blocks_[static_cast<std::size_t>(dim.block)].empty())
            return;
        std::vector<Entity>& block = blocks_[static_cast<std::size_t>(dim.block)];
        Entity& text = block.back();
        Box box = TextBox(text);
        const double h = box.height, w = box.width;
        const double now = Dot(Sub(box.origin, d.base), d.u);
        const bool fits = Fits(text, d);
        const double beyond = d.arrowLength + 0.5 * h;
        const double sides[2] = {d.gap, -d.gap - h};
        struct Candidate {
            double along, gap;
        };
        // Where it was drawn; a text that fits between its extension lines then on the other side of its line, one
        // that does not beyond either arrow; then the rest of these; then further along the line.
        std::vector<Candidate> candidates = {{now, sides[0]}};
        if (fits)
            candidates.push_back({now, sides[1]});
        for (const double gap : sides) {
            candidates.push_back({d.hi + beyond, gap});
            candidates.push_back({d.lo - beyond - w, gap});
        }
        if (!fits)
            candidates.push_back({now, sides[1]});
        for (int k = 1; k <= kReach; ++k) {
            for (const double gap : sides) {
                candidates.push_back({now + k * 0.5 * h, gap});
                candidates.push_back({now - k * 0.5 * h, gap});
            }
        }
        for (const Candidate& c : candidates) {
            Box b = box;
            b.origin = Add(Add(d.base, d.u, c.along), d.n, c.gap);
            // A text beyond the end of its dimension line gets the line drawn on under it.
            std::optional<Segment> extension;
            if (c.along + w > d.hi + 1e-9)
                extension = Segment{Add(d.base, d.u, d.hi), Add(d.base, d.u, c.along + w)};
            else if (c.along < d.lo - 1e-9)
                extension = Segment{Add(d.base, d.u, c.along), Add(d.base, d.u, d.lo)};
            if (!Free(b, extension ? &*extension : nullptr))
                continue;
            placed_.push_back(b);
            if (c.along == now && c.gap == d.gap)
                return;  // free where it was drawn
            text.hAlign = 0;
            text.points = {b.origin};
            dim.hAlign = 0;
            if (dim.points.size() > 3)
                dim.points[3] = Add(Add(b.origin, b.u, w / 2), b.n, h / 2);
            if (extension) {
                Entity line;
                line.kind = Entity::Kind::Line;
                line.layer = "0";
                line.points = {extension->a, extension->b};
                block.insert(block.end() - 1, line);
                segments_.push_back(*extension);
            }
            return;
        }
        placed_.push_back(box);
    }

    void Label(std::size_t index)
    {
        Entity& text = entities_[index];
        const Box box = TextBox(text);
        const double step = box.height / 2;
        for (const auto& [i, j] : Offsets()) {
            Box b = box;
            b.origin = {box.origin.x + i * step, box.origin.y + j * step};
            const bool moved = std::hypot(i * step, j * step) > box.height;
            std::optional<Segment> leader;
            if (moved && text.leaderTo) {
                const DxfPoint end = b.Nearest(*text.leaderTo);
                if (std::hypot(end.x - text.leaderTo->x, end.y - text.leaderTo->y) > 1e-9)
                    leader = Segment{*text.leaderTo, end};
            }
            if (!Free(b, leader ? &*leader : nullptr))
                continue;
            const DxfPoint shift = Sub(b.origin, box.origin);
            for (DxfPoint& p : text.points)
                p = Add(p, shift, 1);
            if (leader) {
                Entity line;
                line.kind = Entity::Kind::Line;
                line.layer = kDxfLeaderLayer;
                line.points = {leader->a, leader->b};
                leaders_.push_back(line);
                segments_.push_back(*leader);
            }
            placed_.push_back(b);
            return;
        }
        placed_.push_back(box);
    }

    std::vector<Entity> TakeLeaders() { return std::move(leaders_); }

private:
    // No line through the box and no placed text near it; the extra line (a leader, a dimension line drawn on)
    // through no placed text.
    bool Free(const Box& b, const Segment* extra) const
    {
        const double inset = kInset * b.height;
        for (const Segment& s : segments_) {
            if (Crosses(s, b, inset))
                return false;
        }
        for (const Box& p : placed_) {
            if (Near(b, p, kClearance * std::min(b.height, p.height)))
                return false;
            if (extra && Crosses(*extra, p, kInset * p.height))
                return false;
        }
        return true;
    }

    std::vector<Entity>& entities_;
    std::vector<std::vector<Entity>>& blocks_;
    std::vector<Segment> segments_;
    std::vector<Box> placed_;
    std::vector<Entity> leaders_;
};

}  // namespace

void PlaceTexts(std::vector<DxfWriter::Entity>& entities, std::vector<std::vector<DxfWriter::Entity>>& blocks,
                const std::vector<DxfWriter::DimensionText>& dimensions)
{
    Placer placer(entities, blocks);
    // Texts that fit between their extension lines first, so that the others go where those leave room.
    std::vector<const DxfWriter::DimensionText*> order;
    for (const auto& d : dimensions) {
        if (d.entity < entities.size())
            order.push_back(&d);
    }
    auto fits = [&](const DxfWriter::DimensionText* d) {
        const Entity& dim = entities[d->entity];
        return dim.block >= 0 && !blocks[static_cast<std::size_t>(dim.block)].empty() &&
               Fits(blocks[static_cast<std::size_t>(dim.block)].back(), *d);
    };
    std::stable_partition(order.begin(), order.end(), fits);
    for (const auto* d : order)
        placer.Dimension(*d);
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (entities[i].kind == Entity::Kind::Text)
            placer.Label(i);
    }
    for (Entity& leader : placer.TakeLeaders())
        entities.push_back(std::move(leader));
}

}  // namespace ambo
