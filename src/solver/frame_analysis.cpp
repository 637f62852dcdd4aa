// SPDX-License-Identifier: MIT
// Plane-frame direct stiffness: consistent nodal loads, a dense solve, and member forces by free-body sums.
#include "solver/frame_analysis.h"

#include <Eigen/Dense>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace trabex {
namespace {

using Vector6 = Eigen::Matrix<double, 6, 1>;
using Matrix6 = Eigen::Matrix<double, 6, 6>;

// Solves a plane frame with three unknowns per node (x, y, rotation) and recovers N, S and M at
// the stations of each member. AnalyseFrame clips the loads to pieces on their members, turns the
// pieces into nodal loads, assembles and solves the free unknowns, then walks the same pieces
// again to sum the forces up to each station. Local x runs from a member's start node to its end
// node, local y a quarter turn anticlockwise from it. FormatFrameOutput prints the result as text.
struct Geometry {
    double length = 0, c = 0, s = 0;
};

// The two nodes must lie apart, since the direction cosines divide by the length. From (0, 0) to
// (3, 4): length 5, c 0.6, s 0.8.
Geometry MemberGeometry(const FrameModel& model, const Member& m)
{
    const double dx = model.nodes[m.end].x - model.nodes[m.start].x;
    const double dy = model.nodes[m.end].y - model.nodes[m.start].y;
    const double length = std::hypot(dx, dy);
    return {length, dx / length, dy / length};
}

// Rows and columns run u, v, θ at the start node, then the same at the end node; Rotation,
// EquivalentLoads and the assembly rely on this order. Bending follows the slender-beam theory,
// without shear deformation.
Matrix6 LocalStiffness(const Member& m, double L)
{
    const double a = m.E * m.A / L;
    const double b = 12 * m.E * m.I / (L * L * L);
    const double c = 6 * m.E * m.I / (L * L);
    const double d = 4 * m.E * m.I / L;
    const double e = 2 * m.E * m.I / L;
    Matrix6 k;
    k << a, 0, 0, -a, 0, 0,   //
        0, b, c, 0, -b, c,    //
        0, c, d, 0, -c, e,    //
        -a, 0, 0, a, 0, 0,    //
        0, -b, -c, 0, b, -c,  //
        0, c, e, 0, -c, d;
    return k;
}

// Global to local: u = c·X + s·Y, v = −s·X + c·Y, θ unchanged.
Matrix6 Rotation(const Geometry& g)
{
    Matrix6 t = Matrix6::Zero();
    for (int n = 0; n < 2; ++n) {
        const int o = 3 * n;
        t(o, o) = g.c;
        t(o, o + 1) = g.s;
        t(o + 1, o) = -g.s;
        t(o + 1, o + 1) = g.c;
        t(o + 2, o + 2) = 1;
    }
    return t;
}

// A load reduced to its part on the member: linear intensity from qs at s to qe at e in local components
// (+x, +y), or a point force q at s.
struct Piece {
    bool point = false;
    bool axial = false;
    double s = 0, e = 0, qs = 0, qe = 0;
};

// False when no part of the load lies on the member. With L = 4, a load from x1 = -1 over len = 4
// rising from 0 to 8 is cut to 0..3, where its intensity runs from 2 to 8; the piece holds -2 and
// -8.
bool ClipLoad(const Load& load, double L, Piece& piece)
{
    const double sign = -1.0;  // positive input acts towards local -y, or towards the start node
    if (load.type == LoadType::Point) {
        // A point load up to 1e-9 outside the member still counts and is moved onto its end.
        if (load.x1 < -1e-9 || load.x1 > L + 1e-9)
            return false;
        piece = {true, false, std::clamp(load.x1, 0.0, L), 0, sign * load.p1, 0};
        return true;
    }
    const double from = load.x1, to = load.x1 + load.len;
    const double s = std::max(from, 0.0), e = std::min(to, L);
    // Also rejects a zero or negative len, so the division by load.len below is never by zero.
    if (!(e > s))
        return false;
    // Interpolates over the whole load as given, not over the clipped part, so clipping does not
    // change the slope.
    const auto at = [&](double x) { return load.p1 + (load.p2 - load.p1) * (x - from) / load.len; };
    piece = {false, load.type == LoadType::Axial, s, e, sign * at(s), sign * at(e)};
    return true;
}

// Consistent nodal loads of a piece in local components: Hermite cubics across, linear along the axis.
Vector6 EquivalentLoads(const Piece& p, double L)
{
    // out[0] and out[3] share an axial force between the ends, the other four give the end forces
    // and moments of a transverse one. At midspan the force splits into halves and the moments are
    // L/8 and -L/8 per unit load.
    const auto shape = [L](double x, double out[6]) {
        const double xi = x / L;
        out[0] = 1 - xi;
        out[1] = 1 - 3 * xi * xi + 2 * xi * xi * xi;
        out[2] = L * (xi - 2 * xi * xi + xi * xi * xi);
        out[3] = xi;
        out[4] = 3 * xi * xi - 2 * xi * xi * xi;
        out[5] = L * (xi * xi * xi - xi * xi);
    };
    Vector6 f = Vector6::Zero();
    const auto add = [&](double x, double qx, double qy, double weight) {
        double n[6];
        shape(x, n);
        f(0) += weight * n[0] * qx;
        f(3) += weight * n[3] * qx;
        f(1) += weight * n[1] * qy;
        f(2) += weight * n[2] * qy;
        f(4) += weight * n[4] * qy;
        f(5) += weight * n[5] * qy;
    };
    if (p.point) {
        // ClipLoad never marks a point load as axial, so it acts across the member.
        add(p.s, 0, p.qs, 1);
        return f;
    }
    // Three Gauss points integrate a linear load times a cubic exactly.
    static const double xg[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)};
    static const double wg[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    // Maps the Gauss points from -1..1 onto the piece; `half` also scales the weights to its
    // length.
    const double half = (p.e - p.s) / 2, mid = (p.e + p.s) / 2;
    for (int i = 0; i < 3; ++i) {
        const double x = mid + half * xg[i];
        const double q = p.qs + (p.qe - p.qs) * (x - p.s) / (p.e - p.s);
        add(x, p.axial ? q : 0, p.axial ? 0 : q, wg[i] * half);
    }
    return f;
}

// ∫ q and ∫ (x − a)·q over the part of the piece before x.
void PieceBefore(const Piece& p, double x, double& force, double& moment)
{
    force = moment = 0;
    if (p.point) {
        // A point load at the station itself is left out, so the shear printed there is the value
        // on the start side of the jump.
        if (p.s < x - 1e-9) {
            force = p.qs;
            moment = (x - p.s) * p.qs;
        }
        return;
    }
    // A station inside the piece takes only the part up to x.
    const double t = std::min(p.e, x);
    if (!(t > p.s))
        return;
    const double h = t - p.s, X = x - p.s, k = (p.qe - p.qs) / (p.e - p.s);
    force = p.qs * h + k * h * h / 2;
    // The integral of (X - u)(qs + k·u) for u from 0 to h. A uniform -2 from 0 to 4 seen from x =
    // 3 gives force -6 and moment -9.
    moment = p.qs * (X * h - h * h / 2) + k * (X * h * h / 2 - h * h * h / 3);
}

// Round-off below the last printed decimal would otherwise print as "-0.000000".
double Clean(double v) { return std::fabs(v) < 5e-7 ? 0.0 : v; }

// printf's "%.6f" whatever the locale; a non-finite value prints as printf would.
void AppendFixed6(std::string& out, double v)
{
    char buffer[400];  // a double's widest fixed form: 309 integer digits, the point and 6 decimals
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

}  // namespace

// Node and member indices in the model must be valid and count from 0. When the frame can move,
// `results` stays as it was; when forces overflow, it holds the stations finished before.
bool AnalyseFrame(const FrameModel& model, std::vector<MemberResult>& results, std::string& error)
{
    const int memberCount = static_cast<int>(model.members.size());
    const int dofs = 3 * static_cast<int>(model.nodes.size());
    std::vector<Geometry> geometry(memberCount);
    std::vector<std::vector<Piece>> pieces(memberCount);
    std::vector<Vector6> fixedLoads(memberCount, Vector6::Zero());
    Eigen::MatrixXd K = Eigen::MatrixXd::Zero(dofs, dofs);
    Eigen::VectorXd F = Eigen::VectorXd::Zero(dofs);

    for (int i = 0; i < memberCount; ++i)
        geometry[i] = MemberGeometry(model, model.members[i]);
    for (const Load& load : model.loads) {
        Piece piece;
        if (ClipLoad(load, geometry[load.member].length, piece)) {
            pieces[load.member].push_back(piece);
            fixedLoads[load.member] += EquivalentLoads(piece, geometry[load.member].length);
        }
    }
    for (int i = 0; i < memberCount; ++i) {
        const Member& m = model.members[i];
        const Matrix6 T = Rotation(geometry[i]);
        // The rotation is orthogonal, so its transpose takes local forces back to global axes.
        const Matrix6 k = T.transpose() * LocalStiffness(m, geometry[i].length) * T;
        const Vector6 f = T.transpose() * fixedLoads[i];
        // Node n owns the unknowns 3n to 3n + 2; the sums below add up the members that meet at a
        // node.
        const int at[6] = {3 * m.start, 3 * m.start + 1, 3 * m.start + 2, 3 * m.end, 3 * m.end + 1, 3 * m.end + 2};
        for (int r = 0; r < 6; ++r) {
            F(at[r]) += f(r);
            for (int c = 0; c < 6; ++c)
                K(at[r], at[c]) += k(r, c);
        }
    }

    std::vector<int> freeDofs;
    for (int n = 0; n < static_cast<int>(model.nodes.size()); ++n) {
        const Support support = model.nodes[n].support;
        // A pin holds x and y, any other support but Free holds only y, and the rotation is free
        // at every node.
        if (support != Support::Pin)
            freeDofs.push_back(3 * n);
        if (support == Support::Free)
            freeDofs.push_back(3 * n + 1);
        freeDofs.push_back(3 * n + 2);
    }
    const int nf = static_cast<int>(freeDofs.size());
    // Held displacements are zero, so their columns add nothing to the free equations and can be
    // dropped with their rows.
    Eigen::MatrixXd Kff(nf, nf);
    Eigen::VectorXd Ff(nf);
    for (int r = 0; r < nf; ++r) {
        Ff(r) = F(freeDofs[r]);
        for (int c = 0; c < nf; ++c)
            Kff(r, c) = K(freeDofs[r], freeDofs[c]);
    }
    // Full pivoting reveals the rank, so a mechanism is found here; a node without members also
    // ends here, as its rotation has no stiffness.
    Eigen::FullPivLU<Eigen::MatrixXd> lu(Kff);
    if (!lu.isInvertible()) {
        error = "the supports do not hold the frame: it can move without resistance";
        return false;
    }
    const Eigen::VectorXd df = lu.solve(Ff);
    Eigen::VectorXd d = Eigen::VectorXd::Zero(dofs);
    for (int r = 0; r < nf; ++r)
        d(freeDofs[r]) = df(r);

    results.assign(memberCount, MemberResult{});
    for (int i = 0; i < memberCount; ++i) {
        const Member& m = model.members[i];
        const double L = geometry[i].length;
        Vector6 de;
        de << d(3 * m.start), d(3 * m.start + 1), d(3 * m.start + 2), d(3 * m.end), d(3 * m.end + 1), d(3 * m.end + 2);
        // Forces the nodes exert on the member ends, in local components.
        const Vector6 end = LocalStiffness(m, L) * (Rotation(geometry[i]) * de) - fixedLoads[i];
        for (double x : m.stations) {
            // Equilibrium of the part between the start node and x: tension is positive in N, and
            // M takes moments about the section. For a simply supported span of 4 under a uniform
            // 2, end(1) is 4 and M at the middle is 2·4 - 4 = 4.
            double N = -end(0), S = end(1), M = -end(2) + x * end(1);
            for (const Piece& p : pieces[i]) {
                double force = 0, moment = 0;
                PieceBefore(p, x, force, moment);
                if (p.axial) {
                    N -= force;
                } else {
                    S += force;
                    M += moment;
                }
            }
            // Catches NaN as well as infinity, so the points handed on hold finite forces.
            if (!std::isfinite(N) || !std::isfinite(S) || !std::isfinite(M)) {
                error = "member " + std::to_string(i + 1) + ": the member forces overflow";
                return false;
            }
            results[i].points.push_back({x, N, S, M});
        }
    }
    return true;
}

std::string FormatFrameOutput(const std::vector<MemberResult>& results)
{
    std::string out;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Each member opens with its number from 1 and its station count; the station numbers
        // start again at 1 below it.
        out += std::to_string(i + 1) + " " + std::to_string(results[i].points.size()) + "\n";
        int number = 1;
        for (const StationResult& r : results[i].points) {
            out += std::to_string(number++);
            for (double v : {r.x, Clean(r.N), Clean(r.S), Clean(r.M)}) {
                out += ' ';
                AppendFixed6(out, v);
            }
            out += '\n';
        }
    }
    return out;
}

}  // namespace trabex
