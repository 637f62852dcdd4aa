// SPDX-License-Identifier: MIT
// Reads the DXF R12 subset that our writer produces (lines, polylines, texts, solids, dimensions, inserts) into plain
// records for the report viewer.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ambo {

struct DxfReadPoint {
    double x = 0, y = 0;
};

struct DxfRecord {
    enum class Kind { Line, Polyline, Text, Solid, Dimension, Insert, Circle, Arc };
    Kind kind = Kind::Line;
    std::string layer;
    std::string lineType;  // as written; empty is by layer
    int colour = 256;      // 256 is by layer, 0 by block
    // Line: 2 points; Polyline: the vertices; Text: insertion point, then the alignment point when aligned;
    // Solid: 3 or 4 corners in file order; Dimension: definition points 13 and 14, dimension line point 10, text
    // middle 11; Insert: insertion point; Circle and Arc: the centre.
    std::vector<DxfReadPoint> points;
    bool closed = false;
    std::string text;        // UTF-8
    double height = 0;       // text height
    double rotation = 0;     // degrees: text rotation, dimension angle, insert rotation
    double widthFactor = 1;  // text
    double radius = 0, startAngle = 0, endAngle = 360;
    double scaleX = 1, scaleY = 1;  // insert
    int hAlign = 0, vAlign = 0;     // text: 0 left/baseline, 1 centre/bottom, 2 right/middle, ...
    std::string block;              // dimension and insert: the block name
};

struct DxfLayer {
    std::string name;
    int colour = 7;
    std::string lineType = "CONTINUOUS";
};

struct DxfLineType {
    std::string name;
    std::vector<double> pattern;  // dash lengths, negative for gaps
};

struct DxfDrawing {
    std::string codePage;
    bool hasExtents = false;
    DxfReadPoint extMin, extMax;
    double lineTypeScale = 1;
    std::vector<DxfLayer> layers;
    std::vector<DxfLineType> lineTypes;
    std::map<std::string, std::vector<DxfRecord>> blocks;
    std::map<std::string, DxfReadPoint> blockBases;
    std::vector<DxfRecord> entities;
};

struct DxfReadResult {
    bool ok = false;
    std::string message;  // why the file was refused, for the user
    DxfDrawing drawing;
};

DxfReadResult ReadDxf(std::string_view bytes);
DxfReadResult ReadDxfFile(const std::string& path);

// The entities with every dimension and insert replaced by the entities of its block (nested up to a fixed depth),
// placed, rotated and scaled; a reference to a missing block draws nothing.
std::vector<DxfRecord> ExpandBlocks(const DxfDrawing& drawing);

}  // namespace ambo
