// SPDX-License-Identifier: MIT
// Lays the blocks of a report out onto A4 pages: contents, headings, texts, equations, tables, figures.
#include "viewer/page_layout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "viewer/drawing.h"
#include "viewer/dxf_figure.h"
#include "viewer/typesetter.h"

namespace lumo {

namespace markup = ambo::markup;
using markup::Block;
using markup::BlockKind;

namespace {

// A line that will not fit even at this fraction of its size is wrapped as plain text instead.
constexpr double kMinShrink = 0.5;
// Aspect of the frame drawn in place of a figure whose file cannot be read.
constexpr double kMissingFigureAspect = 0.5;

QString Q(const std::string& s) { return QString::fromStdString(s); }

class Layouter {
 public:
  Layouter(const markup::Document& doc, const ViewerSettings& settings, const FigureLoader& loader)
      : doc_(doc), settings_(settings), loader_(loader), typesetter_(fonts_) {
    left_ = settings.marginLeftMm * kUnitsPerMm;
    right_ = kPageWidth - settings.marginRightMm * kUnitsPerMm;
    top_ = settings.marginTopMm * kUnitsPerMm;
    bottom_ = kPageHeight - settings.marginBottomMm * kUnitsPerMm;
    if (right_ - left_ < 50 * kUnitsPerMm) {
      left_ = 25 * kUnitsPerMm;
      right_ = kPageWidth - 20 * kUnitsPerMm;
    }
    if (bottom_ - top_ < 80 * kUnitsPerMm) {
      top_ = 25 * kUnitsPerMm;
      bottom_ = kPageHeight - 20 * kUnitsPerMm;
    }
  }

  ReportLayout Run() {
    NewPage();
    for (size_t i = 0; i < doc_.blocks.size(); ++i) {
      const Block& b = doc_.blocks[i];
      switch (b.kind) {
        case BlockKind::Text:
          PlaceText(b.font, markup::ParseInlineText(b.text), Q(b.text));
          break;
        case BlockKind::Heading:
          PlaceHeading(b, i + 1 < doc_.blocks.size() ? &doc_.blocks[i + 1] : nullptr);
          break;
        case BlockKind::Equation:
          PlaceEquation(b);
          break;
        case BlockKind::PageBreak:
          if (!PageEmpty()) NewPage();
          break;
        case BlockKind::Figure:
          PlaceFigure(*b.figure);
          break;
        case BlockKind::Table:
          PlaceTable(*b.table);
          break;
        case BlockKind::Unknown:
          PlaceUnknown(Q(b.text));
          break;
      }
    }
    for (size_t i = 0; i < pages_.size(); ++i) pages_[i].number = static_cast<int>(i) + 1;
    if (doc_.contents.declared) BuildContents();
    AddFooters();
    ReportLayout out;
    out.fonts = fonts_.Fonts();
    out.contentsPages = contentsPages_;
    out.pages = std::move(pages_);
    out.headings = std::move(headings_);
    return out;
  }

 private:
  TextStyle StyleOf(const markup::RecordFont& f, bool title = false) const {
    TextStyle s;
    const QString face = f.faceName.empty() && title ? settings_.titleFace : Q(f.faceName);
    s.family = ResolveFamily(settings_, face);
    const double pt = f.pointSize > 0 ? f.pointSize : title ? settings_.titlePointSize : settings_.defaultPointSize;
    s.pixelSize = pt * kUnitsPerPoint;
    s.stretch = std::clamp(static_cast<int>(std::lround(f.scale * 100)), 10, 400);
    s.underline = f.underline != 0;
    return s;
  }
  double LeadingOf(const markup::RecordFont& f) const {
    return (f.externalLeading >= 0 ? f.externalLeading : settings_.defaultLeading) * settings_.leadingUnitMm * kUnitsPerMm;
  }
  // Width of one half-width character: the unit of left margins and column widths.
  static double HalfWidth(const TextStyle& s) { return s.pixelSize * 0.5 * s.stretch / 100.0; }
  double LineHeight(const TextStyle& s, double leading) {
    const auto& m = fonts_.Metrics(fonts_.Index(s.family, s.pixelSize, s.stretch));
    return m.ascent() + m.descent() + leading;
  }

  Page& Current() { return pages_.back(); }
  bool PageEmpty() const { return y_ <= top_ + 0.5; }
  void NewPage() {
    pages_.emplace_back();
    y_ = top_;
  }
  void EnsureRoom(double height) {
    if (y_ + height > bottom_ + 0.5 && !PageEmpty()) NewPage();
  }

  void Put(const Fragment& f, QPointF origin) {
    Page& p = Current();
    for (TextItem t : f.texts) {
      t.baseline += origin;
      p.texts.push_back(std::move(t));
    }
    for (LineItem l : f.lines) {
      l.line.translate(origin);
      p.lines.push_back(l);
    }
    for (PathItem path : f.paths) {
      path.points.translate(origin);
      p.paths.push_back(std::move(path));
    }
  }

  // Typesets the node, shrinking it to the width when it is too wide; false when even that fails.
  bool Fit(const markup::MathNode& node, TextStyle style, double width, Fragment& out) {
    out = typesetter_.Set(node, style);
    if (out.width <= width) return true;
    const double factor = width / out.width;
    if (factor < kMinShrink) return false;
    style.pixelSize *= factor * 0.999;
    out = typesetter_.Set(node, style);
    return out.width <= width;
  }

  // Places one line of material whose ascent and descent may exceed the font's.
  void PlaceLine(const Fragment& f, double x, const TextStyle& style, double leading) {
    const auto& m = fonts_.Metrics(fonts_.Index(style.family, style.pixelSize, style.stretch));
    const double ascent = std::max(m.ascent(), f.ascent);
    const double descent = std::max(m.descent(), f.descent);
    const double height = ascent + descent + leading;
    EnsureRoom(height);
    Put(f, QPointF(x, y_ + leading / 2 + ascent));
    y_ += height;
  }

  // Splits text into pieces no wider than the width, character by character.
  void PlaceWrapped(const QString& text, const TextStyle& style, double x, double leading) {
    const int font = fonts_.Index(style.family, style.pixelSize, style.stretch, style.underline);
    const double width = right_ - x;
    QString piece;
    double pieceWidth = 0.0;
    const auto flush = [&] {
      PlaceLine(typesetter_.Plain(piece, style), x, style, leading);
      piece.clear();
      pieceWidth = 0.0;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
      QString ch = text.mid(i, text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
      i += ch.size() - 1;
      const double w = fonts_.Advance(font, ch);
      if (pieceWidth + w > width && !piece.isEmpty()) flush();
      piece += ch;
      pieceWidth += w;
    }
    if (!piece.isEmpty() || text.isEmpty()) flush();
  }

  // A left margin in the settings' unit, else in half-width characters of the record's font.
  double MarginWidth(int margin, const TextStyle& style) const {
    return margin * (settings_.leftMarginUnitMm > 0 ? settings_.leftMarginUnitMm * kUnitsPerMm : HalfWidth(style));
  }
  double Indent(const markup::RecordFont& f, const TextStyle& style) const {
    return std::min(left_ + MarginWidth(f.leftMargin, style), right_ - (right_ - left_) * 0.25);
  }

  void PlaceText(const markup::RecordFont& font, const markup::MathNode& node, const QString& raw, bool title = false) {
    const TextStyle style = StyleOf(font, title);
    const double x = Indent(font, style);
    Fragment f;
    if (Fit(node, style, right_ - x, f))
      PlaceLine(f, x, style, LeadingOf(font));
    else
      PlaceWrapped(Q(markup::PlainText(node)).isEmpty() ? raw : Q(markup::PlainText(node)), style, x,
                   LeadingOf(font));
  }

  void PlaceUnknown(const QString& line) {
    markup::RecordFont font;
    const TextStyle style = StyleOf(font);
    PlaceWrapped(line, style, left_, LeadingOf(font));
  }

  QString NextHeadingNumber(int level) {
    counters_[level - 1] += 1;
    for (int i = level; i < 3; ++i) counters_[i] = 0;
    QString number;
    for (int i = 0; i < level; ++i) {
      if (counters_[i] == 0) counters_[i] = 1;
      number += (i ? QStringLiteral(".") : QString()) + QString::number(counters_[i]);
    }
    return number;
  }

  void PlaceHeading(const Block& b, const Block* next) {
    const TextStyle style = StyleOf(b.font, true);
    const double leading = LeadingOf(b.font);
    const double lineHeight = LineHeight(style, leading);
    // A heading is not left alone at the foot of a page.
    double following = lineHeight;
    if (next && (next->kind == BlockKind::Text || next->kind == BlockKind::Heading)) following *= 2;
    // A heading over a centred figure, a few blank lines apart, goes to the page the figure goes to.
    const size_t index = static_cast<size_t>(next ? next - doc_.blocks.data() : 0);
    double blanks = 0.0;
    for (size_t k = index; next && k < doc_.blocks.size() && k < index + 6; ++k) {
      const Block& b2 = doc_.blocks[k];
      if (b2.kind == BlockKind::Text && b2.text.empty()) {
        blanks += LineHeight(StyleOf(b2.font), LeadingOf(b2.font));
        continue;
      }
      if (b2.kind == BlockKind::Figure && !b2.figure->positioned)
        following = std::max(following, blanks + CentredFigureHeight(*b2.figure));
      break;
    }
    if (lineHeight + following <= bottom_ - top_) EnsureRoom(lineHeight + following);

    HeadingEntry entry;
    entry.level = b.level;
    entry.number = NextHeadingNumber(b.level);
    entry.text = Q(markup::PlainText(markup::ParseInlineText(b.text)));
    const markup::MathNode numbered =
        markup::ParseInlineText((entry.number + QStringLiteral("　")).toStdString() + b.text);
    entry.page = static_cast<int>(pages_.size()) - 1;
    entry.y = y_;
    PlaceText(b.font, numbered, Q(b.text), true);
    headings_.push_back(entry);
  }

  void PlaceEquation(const Block& b) {
    PlaceText(b.font, markup::ParseEquation(b.text), Q(b.text));
  }

  std::shared_ptr<const Drawing> Load(const QString& name, QString* problem) {
    auto it = cache_.find(name);
    if (it != cache_.end()) {
      *problem = it->second.second;
      return it->second.first;
    }
    QString why;
    std::shared_ptr<const Drawing> d = loader_ ? loader_(name, &why) : nullptr;
    if (!d && why.isEmpty()) why = QStringLiteral("図を読み込めません");
    cache_[name] = {d, why};
    *problem = why;
    return d;
  }

  static double Aspect(const std::shared_ptr<const Drawing>& d) {
    if (!d || d->extents.width() <= 0 || d->extents.height() <= 0) return kMissingFigureAspect;
    return std::clamp(d->extents.height() / d->extents.width(), 0.02, 50.0);
  }

  double CentredFigureHeight(const markup::Figure& f) {
    QString problem;
    const double aspect = Aspect(Load(Q(f.fileName), &problem));
    const TextStyle style = StyleOf(markup::RecordFont{});
    const double areaLeft = std::min(left_ + MarginWidth(f.leftMargin, style), right_ - (right_ - left_) * 0.25);
    double width = std::min(f.width * 10.0 * kUnitsPerMm, right_ - areaLeft);
    if (width <= 0) width = (right_ - areaLeft) * 0.5;
    if (const auto d = Load(Q(f.fileName), &problem)) return FigureSizeOnPage(*d, QSizeF(width, bottom_ - top_)).height();
    return std::min(width * aspect, bottom_ - top_);
  }

  void PlaceFigure(const markup::Figure& f) {
    FigureItem item;
    item.fileName = Q(f.fileName);
    item.family = ResolveFamily(settings_, Q(f.fontName));
    item.drawing = Load(item.fileName, &item.problem);
    const double aspect = Aspect(item.drawing);
    const double pageHeight = bottom_ - top_;
    const double leading = f.externalLeading * settings_.leadingUnitMm * kUnitsPerMm;
    QRectF box;
    if (!f.positioned) {
      const TextStyle style = StyleOf(markup::RecordFont{});
      const double areaLeft = std::min(left_ + MarginWidth(f.leftMargin, style), right_ - (right_ - left_) * 0.25);
      double width = std::min(f.width * 10.0 * kUnitsPerMm, right_ - areaLeft);
      if (width <= 0) width = (right_ - areaLeft) * 0.5;
      double height = width * aspect;
      if (height > pageHeight) {
        height = pageHeight;
        width = height / aspect;
      }
      if (item.drawing) {
        const QSizeF fit = FigureSizeOnPage(*item.drawing, QSizeF(width, height));
        width = fit.width();
        height = fit.height();
      }
      EnsureRoom(height);
      box = QRectF(areaLeft + (right_ - areaLeft - width) / 2, y_, width, height);
      y_ += height + leading;
    } else {
      const double x = std::clamp(left_ + f.left * kUnitsPerMm, left_, right_ - 10 * kUnitsPerMm);
      double width = f.width > 0 ? std::min(f.width * kUnitsPerMm, right_ - x) : right_ - x;
      double height = f.height > 0 ? f.height * kUnitsPerMm : width * aspect;
      height = std::min(height, pageHeight);
      const double offset = std::clamp(f.top * kUnitsPerMm, 0.0, pageHeight - height);
      EnsureRoom(offset + height);
      box = QRectF(x, y_ + offset, width, height);
      // The drawing keeps its proportions inside the box, placed by the alignment words.
      const QSizeF fit = item.drawing ? FigureSizeOnPage(*item.drawing, QSizeF(width, height))
                                      : QSizeF(std::min(width, height / aspect), std::min(width, height / aspect) * aspect);
      const double fitW = fit.width();
      const double fitH = fit.height();
      double fx = box.left();
      if (f.align == "center") fx += (width - fitW) / 2;
      if (f.align == "right") fx += width - fitW;
      double fy = box.top();
      if (f.valign == "middle" || f.valign == "center") fy += (height - fitH) / 2;
      if (f.valign == "bottom") fy += height - fitH;
      if (f.nextPos != 0) y_ = std::min(box.bottom() + leading, bottom_);
      box = QRectF(fx, fy, fitW, fitH);
    }
    item.box = box;
    Current().figures.push_back(std::move(item));
  }

  void PlaceTable(const markup::Table& t) {
    const size_t columns = t.widths.size();
    const size_t rows = t.rows.size();
    if (columns == 0) return;
    TextStyle style = StyleOf(t.font);
    const double leading = LeadingOf(t.font);
    const double x0 = Indent(t.font, style);
    std::vector<double> xs(columns + 1, x0);
    double total = 0;
    for (int w : t.widths) total += std::max(w, 0) * HalfWidth(style);
    const double scale = total > right_ - x0 ? (right_ - x0) / total : 1.0;
    for (size_t c = 0; c < columns; ++c) xs[c + 1] = xs[c] + std::max(t.widths[c], 0) * HalfWidth(style) * scale;
    const double rowHeight = LineHeight(style, leading);
    const double frameWidth = std::max(t.tableBorder * kUnitsPerPoint, 1.0);
    const double ruleWidth = std::max(t.cellBorder * kUnitsPerPoint, 1.0);

    // Which spanning cell owns each grid position; a position is owned by itself unless covered.
    std::vector<std::vector<std::pair<size_t, size_t>>> owner(rows, std::vector<std::pair<size_t, size_t>>(columns));
    std::vector<std::vector<bool>> covered(rows, std::vector<bool>(columns, false));
    for (size_t r = 0; r < rows; ++r)
      for (size_t c = 0; c < columns; ++c) owner[r][c] = {r, c};
    for (size_t r = 0; r < rows; ++r) {
      for (size_t c = 0; c < columns; ++c) {
        if (covered[r][c]) continue;
        const auto& cell = t.rows[r][c];
        const size_t rEnd = std::min(rows, r + static_cast<size_t>(cell.rowSpan));
        const size_t cEnd = std::min(columns, c + static_cast<size_t>(cell.colSpan));
        for (size_t rr = r; rr < rEnd; ++rr)
          for (size_t cc = c; cc < cEnd; ++cc)
            if ((rr != r || cc != c) && !covered[rr][cc]) {
              covered[rr][cc] = true;
              owner[rr][cc] = {r, c};
            }
      }
    }
    // Row boundaries that no spanning cell crosses; a table is split across pages only there.
    std::vector<bool> breakAfter(rows, true);
    for (size_t r = 0; r + 1 < rows; ++r)
      for (size_t c = 0; c < columns; ++c)
        if (owner[r][c] == owner[r + 1][c]) breakAfter[r] = false;

    size_t r = 0;
    while (r < rows) {
      size_t bandEnd = r;
      while (bandEnd < rows && !breakAfter[bandEnd]) ++bandEnd;
      bandEnd = std::min(bandEnd + 1, rows);
      // Rows as many as fit, in whole bands, on this page.
      if (y_ + (bandEnd - r) * rowHeight > bottom_ + 0.5 && !PageEmpty()) NewPage();
      size_t pieceEnd = bandEnd;
      while (pieceEnd < rows) {
        size_t next = pieceEnd;
        while (next < rows && !breakAfter[next]) ++next;
        next = std::min(next + 1, rows);
        if (y_ + (next - r) * rowHeight > bottom_ + 0.5) break;
        pieceEnd = next;
      }
      if (y_ + (pieceEnd - r) * rowHeight > bottom_ + 0.5) {
        // One band taller than a page: cut it where the page ends.
        pieceEnd = r + std::max<size_t>(1, static_cast<size_t>((bottom_ - y_) / rowHeight));
      }
      PlaceTablePiece(t, r, pieceEnd, xs, rowHeight, owner, covered, style, frameWidth, ruleWidth);
      r = pieceEnd;
    }
  }

  void PlaceTablePiece(const markup::Table& t, size_t first, size_t end, const std::vector<double>& xs,
                       double rowHeight, const std::vector<std::vector<std::pair<size_t, size_t>>>& owner,
                       const std::vector<std::vector<bool>>& covered, const TextStyle& style, double frameWidth,
                       double ruleWidth) {
    const size_t columns = xs.size() - 1;
    const double top = y_;
    const double bottom = top + (end - first) * rowHeight;
    Page& page = Current();
    page.lines.push_back(LineItem{QLineF(xs.front(), top, xs.back(), top), frameWidth});
    page.lines.push_back(LineItem{QLineF(xs.back(), top, xs.back(), bottom), frameWidth});
    for (size_t r = first; r < end; ++r) {
      const double y = top + (r - first) * rowHeight;
      for (size_t c = 0; c < columns; ++c) {
        const auto& cell = t.rows[r][c];
        if (cell.leftRule && (c == 0 || owner[r][c] != owner[r][c - 1]))
          page.lines.push_back(LineItem{QLineF(xs[c], y, xs[c], y + rowHeight), c == 0 ? frameWidth : ruleWidth});
        const bool lastOfPiece = r + 1 == end;
        const bool sameOwnerBelow = r + 1 < t.rows.size() && owner[r][c] == owner[r + 1][c];
        if ((cell.bottomRule && !sameOwnerBelow) || lastOfPiece) {
          const bool frame = lastOfPiece;
          page.lines.push_back(
              LineItem{QLineF(xs[c], y + rowHeight, xs[c + 1], y + rowHeight), frame ? frameWidth : ruleWidth});
        }
      }
    }
    for (size_t r = first; r < end; ++r) {
      for (size_t c = 0; c < columns; ++c) {
        const auto& cell = t.rows[r][c];
        if (cell.text.empty()) continue;
        size_t rEnd = r + 1;
        size_t cEnd = c + 1;
        if (!covered[r][c]) {
          rEnd = std::min({t.rows.size(), r + static_cast<size_t>(cell.rowSpan), end});
          cEnd = std::min(columns, c + static_cast<size_t>(cell.colSpan));
        }
        const QRectF rect(xs[c], top + (r - first) * rowHeight, xs[cEnd] - xs[c], (rEnd - r) * rowHeight);
        PlaceCellText(cell, rect, style);
      }
    }
    y_ = bottom;
  }

  void PlaceCellText(const markup::TableCell& cell, const QRectF& rect, TextStyle style) {
    const double pad = HalfWidth(style) * 0.5;
    const double width = std::max(rect.width() - 2 * pad, 1.0);
    markup::MathNode node = markup::ParseInlineText(cell.text);
    Fragment f = typesetter_.Set(node, style);
    if (f.width > width) {
      style.pixelSize *= width / f.width * 0.999;
      f = typesetter_.Set(node, style);
    }
    double x = rect.left() + pad;
    if (cell.align == 1) x = rect.left() + (rect.width() - f.width) / 2;
    if (cell.align == 2) x = rect.right() - pad - f.width;
    const auto& m = fonts_.Metrics(fonts_.Index(style.family, style.pixelSize, style.stretch));
    const double baseline = rect.center().y() + (m.ascent() - m.descent()) / 2;
    Put(f, QPointF(x, baseline));
  }

  void BuildContents() {
    const markup::Contents& c = doc_.contents;
    std::vector<Page> body = std::move(pages_);
    pages_.clear();
    NewPage();
    markup::RecordFont headFont;
    headFont.faceName = c.headFont.faceName;
    headFont.pointSize = c.headFont.pointSize;
    const TextStyle headStyle = StyleOf(headFont);
    const double leading = settings_.defaultLeading * settings_.leadingUnitMm * kUnitsPerMm;
    Fragment head = typesetter_.Set(markup::ParseInlineText(c.head), headStyle);
    PlaceLine(head, left_ + std::max(0.0, (right_ - left_ - head.width) / 2), headStyle, leading);
    y_ += LineHeight(headStyle, leading);

    for (const HeadingEntry& h : headings_) {
      const markup::ContentsFont& cf = c.sections[std::clamp(h.level, 1, 3) - 1];
      markup::RecordFont rf;
      rf.faceName = cf.faceName;
      rf.pointSize = cf.pointSize;
      const TextStyle style = StyleOf(rf);
      if (h.level == 1 && &h != &headings_.front()) y_ += leading;
      const double x = left_ + (h.level - 1) * 2 * HalfWidth(style) * 2;
      const QString number = QString::number(body[static_cast<size_t>(h.page)].number);
      Fragment numberText = typesetter_.Plain(number, style);
      const double numberX = right_ - numberText.width;
      const double gap = HalfWidth(style);
      Fragment text = typesetter_.Plain(h.number + QStringLiteral("　") + h.text, style);
      if (text.width > numberX - gap - x) {
        TextStyle smaller = style;
        smaller.pixelSize *= std::max((numberX - gap - x) / text.width, 0.3);
        text = typesetter_.Plain(h.number + QStringLiteral("　") + h.text, smaller);
      }
      const double lineHeight = LineHeight(style, leading);
      EnsureRoom(lineHeight);
      const auto& m = fonts_.Metrics(fonts_.Index(style.family, style.pixelSize, style.stretch));
      const double baseline = y_ + leading / 2 + m.ascent();
      Put(text, QPointF(x, baseline));
      Put(numberText, QPointF(numberX, baseline));
      const double from = x + text.width + gap;
      const double to = numberX - gap;
      if (cf.line > 0 && to > from) {
        const double ly = baseline - style.pixelSize * 0.25;
        Current().lines.push_back(LineItem{QLineF(from, ly, to, ly), std::max(style.pixelSize * 0.04, 1.0), cf.line != 1});
      }
      y_ += lineHeight;
    }
    contentsPages_ = static_cast<int>(pages_.size());
    for (Page& p : pages_) p.number = 0;
    for (HeadingEntry& h : headings_) h.page += contentsPages_;
    for (Page& p : body) pages_.push_back(std::move(p));
  }

  void AddFooters() {
    markup::RecordFont font;
    const TextStyle style = StyleOf(font);
    const double baseline = kPageHeight - settings_.footerMm * kUnitsPerMm;
    for (Page& p : pages_) {
      if (p.number <= 0 || !settings_.pageNumbers) continue;
      Fragment f = typesetter_.Plain(settings_.pageNumberFormat.arg(p.number), style);
      const double x = (kPageWidth - f.width) / 2;
      for (TextItem t : f.texts) {
        t.baseline += QPointF(x, baseline);
        p.texts.push_back(std::move(t));
      }
    }
  }

  const markup::Document& doc_;
  const ViewerSettings& settings_;
  const FigureLoader& loader_;
  FontTable fonts_;
  Typesetter typesetter_;
  std::vector<Page> pages_;
  std::vector<HeadingEntry> headings_;
  std::map<QString, std::pair<std::shared_ptr<const Drawing>, QString>> cache_;
  int counters_[3] = {0, 0, 0};
  int contentsPages_ = 0;
  double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  double y_ = 0;
};

}  // namespace

ReportLayout LayoutReport(const markup::Document& document, const ViewerSettings& settings,
                          const FigureLoader& loadFigure) {
  return Layouter(document, settings, loadFigure).Run();
}

QRectF ContentBounds(const ReportLayout& layout, const Page& page) {
  QRectF r;
  const auto unite = [&r](const QRectF& b) { r = r.isNull() ? b : r.united(b); };
  for (const TextItem& t : page.texts) {
    const QFont& f = layout.fonts[static_cast<size_t>(t.font)];
    const double size = f.pixelSize();
    unite(QRectF(t.baseline.x(), t.baseline.y() - size * 0.88, t.width, size));
  }
  for (const LineItem& l : page.lines) {
    const double h = l.width / 2;
    unite(QRectF(l.line.p1(), l.line.p2()).normalized().adjusted(-h, -h, h, h));
  }
  for (const PathItem& p : page.paths) {
    const double h = p.width / 2;
    unite(p.points.boundingRect().adjusted(-h, -h, h, h));
  }
  for (const FigureItem& f : page.figures) unite(f.box);
  return r;
}

}  // namespace lumo
