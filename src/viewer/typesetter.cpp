// SPDX-License-Identifier: MIT
// Typesets inline texts and equation bodies (scripts, fractions, square roots) into fragments.
#include "viewer/typesetter.h"

#include <algorithm>
#include <cmath>

namespace lumo {

using ambo::markup::MathNode;

void Fragment::Append(const Fragment& other, QPointF offset) {
  for (TextItem t : other.texts) {
    t.baseline += offset;
    texts.push_back(std::move(t));
  }
  for (LineItem l : other.lines) {
    l.line.translate(offset);
    lines.push_back(l);
  }
  for (PathItem p : other.paths) {
    p.points.translate(offset);
    paths.push_back(std::move(p));
  }
}

int FontTable::Index(const QString& family, double pixelSize, int stretch, bool underline) {
  const int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
  const QString key = QStringLiteral("%1|%2|%3|%4").arg(family).arg(px).arg(stretch).arg(underline);
  if (auto it = byKey_.constFind(key); it != byKey_.constEnd()) return it.value();
  QFont font(family);
  font.setPixelSize(px);
  font.setStretch(stretch);
  font.setUnderline(underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  fonts_.push_back(font);
  metrics_.emplace_back(font);
  const int index = static_cast<int>(fonts_.size()) - 1;
  byKey_.insert(key, index);
  return index;
}

double FontTable::Advance(int index, const QString& text) const { return Metrics(index).horizontalAdvance(text); }

Fragment Typesetter::Plain(const QString& text, const TextStyle& style) {
  Fragment f;
  const int font = fonts_.Index(style.family, style.pixelSize, style.stretch, style.underline);
  const QFontMetricsF& m = fonts_.Metrics(font);
  f.ascent = m.ascent();
  f.descent = m.descent();
  if (!text.isEmpty()) {
    f.width = fonts_.Advance(font, text);
    f.texts.push_back(TextItem{QPointF(0, 0), font, text, f.width});
  }
  return f;
}

Fragment Typesetter::Set(const MathNode& node, const TextStyle& style) {
  switch (node.kind) {
    case MathNode::Kind::Text:
      return Plain(QString::fromStdString(node.text), style);
    case MathNode::Kind::Frac:
      return Fraction(node, style);
    case MathNode::Kind::Sqrt:
      return Root(node, style);
    default:
      return Row(node, style);
  }
}

Fragment Typesetter::Row(const MathNode& row, const TextStyle& style) {
  Fragment out;
  const int baseFont = fonts_.Index(style.family, style.pixelSize, style.stretch, style.underline);
  out.ascent = fonts_.Metrics(baseFont).ascent();
  out.descent = fonts_.Metrics(baseFont).descent();
  const double size = style.pixelSize;
  bool previousTall = false;
  double previousAscent = out.ascent;
  double previousDescent = out.descent;
  for (const MathNode& child : row.children) {
    Fragment f;
    double shift = 0.0;  // positive moves down
    if (child.kind == MathNode::Kind::Sub || child.kind == MathNode::Kind::Sup) {
      TextStyle small = style;
      small.pixelSize = std::max(size * 0.7, 1.0);
      small.underline = false;
      f = Row(child.children.empty() ? MathNode{} : child.children.front(), small);
      if (child.kind == MathNode::Kind::Sub) {
        shift = size * 0.22;
        if (previousTall) shift = std::max(shift, previousDescent - f.descent * 0.5);
      } else {
        shift = -size * 0.4;
        if (previousTall) shift = std::min(shift, -(previousAscent - f.ascent * 0.6));
      }
      previousTall = false;
    } else {
      f = Set(child, style);
      previousTall = child.kind == MathNode::Kind::Frac || child.kind == MathNode::Kind::Sqrt;
      previousAscent = f.ascent;
      previousDescent = f.descent;
    }
    out.Append(f, QPointF(out.width, shift));
    out.width += f.width;
    out.ascent = std::max(out.ascent, f.ascent - shift);
    out.descent = std::max(out.descent, f.descent + shift);
  }
  return out;
}

Fragment Typesetter::Fraction(const MathNode& node, const TextStyle& style) {
  const double size = style.pixelSize;
  Fragment num = node.children.size() > 0 ? Row(node.children[0], style) : Fragment{};
  Fragment den = node.children.size() > 1 ? Row(node.children[1], style) : Fragment{};
  const double pad = size * 0.15;
  const double gap = size * 0.12;
  const double axis = size * 0.3;  // height of the rule above the baseline, about the middle of a digit
  const double rule = std::max(size * 0.05, 1.0);
  Fragment out;
  out.width = std::max(num.width, den.width) + 2 * pad;
  const double numBaseline = -axis - rule / 2 - gap - num.descent;
  const double denBaseline = -axis + rule / 2 + gap + den.ascent;
  out.Append(num, QPointF((out.width - num.width) / 2, numBaseline));
  out.Append(den, QPointF((out.width - den.width) / 2, denBaseline));
  out.lines.push_back(LineItem{QLineF(pad * 0.5, -axis, out.width - pad * 0.5, -axis), rule});
  out.ascent = -numBaseline + num.ascent;
  out.descent = denBaseline + den.descent;
  return out;
}

Fragment Typesetter::Root(const MathNode& node, const TextStyle& style) {
  const double size = style.pixelSize;
  Fragment inner = node.children.empty() ? Fragment{} : Row(node.children.front(), style);
  const double rule = std::max(size * 0.05, 1.0);
  const double gap = size * 0.12;
  const double top = -(inner.ascent + gap + rule / 2);
  const double bottom = inner.descent;
  const double signWidth = size * 0.55;
  Fragment out;
  // The radical: a short rising tick, a stroke down to the bottom, the long stroke up to the bar.
  PathItem sign;
  sign.width = rule;
  const double mid = top + (bottom - top) * 0.62;
  sign.points << QPointF(0, mid + size * 0.05) << QPointF(signWidth * 0.22, mid) << QPointF(signWidth * 0.5, bottom)
              << QPointF(signWidth, top) << QPointF(signWidth + inner.width + size * 0.1, top);
  out.paths.push_back(sign);
  out.Append(inner, QPointF(signWidth + size * 0.05, 0));
  out.width = signWidth + inner.width + size * 0.15;
  out.ascent = -top + rule;
  out.descent = bottom + rule;
  return out;
}

}  // namespace lumo
