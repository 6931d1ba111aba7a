/*
 * Turns a report template and its query results into finished pages. The data is read in full
 * first: prepare fetches the rows, finds where the groups change and computes the totals, so a
 * header can already show its group's final sum. A Runner then walks the rows and places bands
 * downwards; a sub-report gets a Runner of its own, and all of them share one Context with the
 * current page and y position. When a band does not fit, the Context closes the page and opens the
 * next through two callbacks, which draw page footers, page headers and repeated group headers.
 * The page count is filled in last.
 */
#include "ReportLayout.h"

#include "DataTable.h"
#include "LineChart.h"
#include "ReportError.h"
#include "ReportScope.h"
#include "ReportTemplate.h"
#include "ResultSet.h"

#include <QFontMetricsF>
#include <functional>
#include <memory>
#include <vector>

namespace reports {

namespace {

using Section = ReportTemplate::Section;
using Band = ReportTemplate::Band;
using Bands = ReportTemplate::Bands;
using Element = ReportTemplate::Element;
using Item = PageDocument::Item;

qreal wrappedHeight(const PageDocument::TextStyle &style, qreal width, const QString &text)
{
    // Measured at 72 dots per inch, so the size comes out in points.
    const QFontMetricsF metrics(PageDocument::font(style), &PageDocument::pointDevice());
    // The height of 1e6 is practically no limit, so the text wraps by the width alone and its full
    // height comes back.
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | int(style.align), text).height();
}

// Adds up one total over the rows of its scope.
class Accumulator
{
public:
    explicit Accumulator(ReportTemplate::TotalFunction fn) : m_fn(fn) {}

    // With countRows the value is ignored and each row counts, Null or not; otherwise a Null
    // changes nothing.
    void add(const QVariant &v, bool countRows)
    {
        if (countRows) {
            ++m_count;
            return;
        }
        if (v.isNull())
            return;
        // A count of values passes over empty text as it passes over a Null.
        if (m_fn == ReportTemplate::TotalFunction::Count && v.typeId() == QMetaType::QString && v.toString().isEmpty())
            return;
        ++m_count;
        const double d = db::value::number(v);
        m_sum += d;
        // The first value sets both bounds, as the initial 0 would otherwise win: for 5 and 8 the
        // minimum is 5, not 0.
        m_min = m_count == 1 ? d : qMin(m_min, d);
        m_max = m_count == 1 ? d : qMax(m_max, d);
    }

    // Without any value a sum is 0 and a count is 0, while an average, a minimum and a maximum are
    // Null, which also avoids a division by zero.
    QVariant result() const
    {
        using Fn = ReportTemplate::TotalFunction;
        switch (m_fn) {
        case Fn::Count:
            return qint64(m_count);
        case Fn::Sum:
            return m_sum;
        case Fn::Average:
            return m_count ? QVariant(m_sum / m_count) : QVariant();
        case Fn::Minimum:
            return m_count ? QVariant(m_min) : QVariant();
        case Fn::Maximum:
            return m_count ? QVariant(m_max) : QVariant();
        }
        return {};
    }

    void reset() { *this = Accumulator(m_fn); }

private:
    ReportTemplate::TotalFunction m_fn;
    qint64 m_count = 0;
    double m_sum = 0;
    double m_min = 0;
    double m_max = 0;
};

// The data of one (sub-)report as it prints: its rows, where its groups change, its totals.
struct Prepared
{
    const Section *section = nullptr;
    QString name;
    ParameterValues parameters;
    DataTable table;
    QList<int> firstChange; // per row: the outermost group whose key changes there
    // One list per row, with one key for each group from the outermost inwards.
    QList<QStringList> keys;
    QHash<QString, TotalValues> totals;
    bool isMain = false; // the report itself: it has the heading and fills the group tree
};

class Runner;

// The printing position shared by the report and its sub-reports, so a sub-report goes on exactly
// where its parent stopped and the parent where the sub-report ended. Both callbacks must be set
// before the first openPage.
struct Context
{
    Context(const ReportLayout::Input &in, db::Connection &c, PageDocument &d) : input(in), connection(c), doc(d) {}

    const ReportLayout::Input &input;
    db::Connection &connection;
    PageDocument &doc;
    qreal left = 0;
    qreal top = 0;
    qreal width = 0;
    qreal bottom = 0;
    qreal y = 0;
    // Headers placed by placeHeaders do not set it, so a page holding only those still counts as
    // empty and is not broken again.
    bool hasContent = false; // a band of the body stands on this page
    std::function<void()> pageStarted;
    std::function<void()> pageEnding;
    std::vector<Runner *> stack; // the report and the sub-report printing inside it

    int pageIndex() const { return int(doc.pages.size()) - 1; }
    PageDocument::Page &page() { return doc.pages.last(); }

    // The position is reset before the callback runs, because the callback places the headers at y
    // and moves it down.
    void openPage()
    {
        doc.pages.append(PageDocument::Page());
        y = top;
        hasContent = false;
        pageStarted();
    }
    void breakPage()
    {
        pageEnding();
        openPage();
    }
};

// A band evaluated for one row but not yet on a page, so its height can be checked before it is
// placed. Sub-reports are only listed here; emitBands runs them once the band has its place.
struct Rendered
{
    qreal height = 0;
    QList<Item> items; // relative to the band's top left corner
    QList<const Element *> subreports;
};

class Runner
{
public:
    Runner(Context &ctx, Prepared &data, qreal x, qreal width) : m_ctx(ctx), m_data(data), m_x(x), m_width(width) {}

    ReportScope scopeAt(int row) const
    {
        ReportScope s;
        s.table = &m_data.table;
        // A row past the end becomes the last one. With no rows at all the result is -1, the same
        // as run passes for the report footer of an empty report.
        s.row = row < m_data.table.rowCount() ? row : m_data.table.rowCount() - 1;
        s.parameters = &m_data.parameters;
        s.totals = &m_data.totals;
        s.page = m_ctx.pageIndex() + 1;
        s.printDate = m_ctx.input.printDate;
        s.reportName = m_data.name;
        if (m_data.isMain) {
            s.hospitalName = m_ctx.input.hospitalName;
            s.hospitalAddress = m_ctx.input.hospitalAddress;
        }
        return s;
    }
    int currentRow() const { return m_row; }
    int lastPrintedRow() const { return m_printed; }

    Rendered render(const Band &band, const ReportScope &scope) const
    {
        Rendered r;
        r.height = band.height;
        for (const Element &e : band.elements) {
            if (!e.visible.test(scope))
                continue;
            Item item;
            switch (e.kind) {
            case Element::Kind::Subreport:
                r.subreports.append(&e);
                continue;
            case Element::Kind::LineChart:
                r.items.append(lineChart(e, band, scope));
                continue;
            case Element::Kind::Line:
                item.kind = Item::Kind::Line;
                item.line = e.line;
                item.pen = e.pen;
                break;
            case Element::Kind::Box:
                item.kind = Item::Kind::Box;
                // A width or height of 0 or less in the template means up to the edge of the
                // printing area or of the band.
                item.rect = sized(e.rect, band);
                item.pen = e.pen;
                item.fill = e.fill;
                break;
            case Element::Kind::Text:
                item.kind = Item::Kind::Text;
                item.rect = sized(e.rect, band);
                item.text = e.text.evaluate(scope);
                item.textValue = e.text.isPlainReference() && e.text.value(scope).typeId() == QMetaType::QString;
                item.date = e.text.printedMoment(scope, &item.datePattern);
                item.style = e.style;
                if (e.style.wrap && !item.text.isEmpty()) {
                    // A wrapped text may grow beyond its box but never shrinks below it.
                    const qreal needed = wrappedHeight(item.style, item.rect.width(), item.text);
                    item.rect.setHeight(qMax(item.rect.height(), needed));
                    // The band keeps the room it had below the text.
                    r.height = qMax(r.height, item.rect.bottom() + qMax<qreal>(0, band.height - e.rect.bottom()));
                }
                break;
            }
            r.items.append(item);
        }
        return r;
    }

    void place(const Rendered &r, qreal y)
    {
        for (Item item : r.items) {
            // The rectangle serves texts and boxes, the line serves lines; moving both saves
            // asking for the kind.
            item.rect.translate(m_x, y);
            item.line.translate(m_x, y);
            m_ctx.page().items.append(item);
        }
    }

    // Header bands at the top of a page: they never break it.
    void placeHeaders(const Bands &bands, const ReportScope &scope)
    {
        for (const Band &band : bands) {
            if (!band.visible.test(scope))
                continue;
            const Rendered r = render(band, scope);
            place(r, m_ctx.y);
            m_ctx.y += r.height;
        }
    }

    // Repeats the headers of the groups open at this moment, outermost first. m_open is kept so
    // that a header just being printed is not among them, while a group whose footer is being
    // printed still is.
    void drawRepeatedHeaders()
    {
        const ReportScope scope = scopeAt(m_row);
        for (int level = 0; level < m_open; ++level)
            if (m_data.section->groups.at(level).repeatHeader)
                placeHeaders(m_data.section->groups.at(level).header, scope);
    }

    // Prints the whole section: report header, then for each row the footers of the groups that
    // ended, the headers of those that begin and the detail, and at last the remaining footers and
    // the report footer. Without rows only the report header and footer are printed.
    void run()
    {
        const Section &s = *m_data.section;
        const int rows = m_data.table.rowCount();
        emitBands(s.reportHeader, scopeAt(0));
        if (m_afterReportHeader)
            m_afterReportHeader();
        for (int row = 0; row < rows; ++row) {
            // Footers close on the row before, so a header repeated above them is still theirs.
            if (row > 0)
                closeGroups(m_data.firstChange.at(row), row - 1);
            // Set before the groups open, so a page break from here on shows the new row in its
            // headers, while m_printed still gives the page footer the last row that stands on the
            // old page.
            m_row = row;
            // The first row opens all groups. Later, a change at level 1 of three opens levels 1
            // and 2, and a row with no change gives the number of groups, so nothing closes or
            // opens.
            openGroups(row == 0 ? 0 : m_data.firstChange.at(row), row);
            emitBands(s.detail, scopeAt(row));
            m_printed = row;
        }
        if (rows > 0)
            closeGroups(0, rows - 1);
        emitBands(s.reportFooter, scopeAt(rows - 1));
    }

    void setAfterReportHeader(std::function<void()> f) { m_afterReportHeader = std::move(f); }

private:
    // Every row of the report's data is a point; a value that is no number is left out.
    QList<Item> lineChart(const Element &e, const Band &band, const ReportScope &scope) const
    {
        QList<ChartPoint> points;
        for (int row = 0; row < m_data.table.rowCount(); ++row) {
            const ReportScope at = scopeAt(row);
            bool ok = false;
            const double v = e.chartValue.evaluate(at).trimmed().toDouble(&ok);
            if (ok)
                points.append({v, e.chartLabel.evaluate(at)});
        }
        return drawLineChart(sized(e.rect, band), e.style, points, parseChartRange(e.chartRange.evaluate(scope)));
    }

    QRectF sized(const QRectF &r, const Band &band) const
    {
        return QRectF(r.x(), r.y(), r.width() > 0 ? r.width() : qMax<qreal>(0, m_width - r.x()),
                      r.height() > 0 ? r.height() : qMax<qreal>(0, band.height - r.y()));
    }

    // Places visible bands in order; gives where the first of them landed (page, y).
    std::pair<int, qreal> emitBands(const Bands &bands, ReportScope scope)
    {
        // A page of -1 tells the caller that no band was visible.
        std::pair<int, qreal> first{-1, 0};
        for (const Band &band : bands) {
            if (!band.visible.test(scope))
                continue;
            scope.page = m_ctx.pageIndex() + 1;
            Rendered r = render(band, scope);
            // The tiny tolerance keeps rounding from breaking a band that just fits. A band taller
            // than the page is placed on an empty page and runs over, since another break would
            // not give it more room.
            if (m_ctx.y + r.height > m_ctx.bottom + 1e-6 && m_ctx.hasContent) {
                m_ctx.breakPage();
                scope.page = m_ctx.pageIndex() + 1;
                // Evaluated again because the page number in the scope has changed, and with it
                // perhaps texts and heights.
                r = render(band, scope);
            }
            if (first.first < 0)
                first = {m_ctx.pageIndex(), m_ctx.y};
            const qreal top = m_ctx.y;
            const int page = m_ctx.pageIndex();
            place(r, top);
            m_ctx.y += r.height;
            m_ctx.hasContent = true;
            for (qsizetype i = 0; i < r.subreports.size(); ++i) {
                const Element &e = *r.subreports.at(i);
                // The first sub-report starts at its own place in the band, later ones below the
                // one before if that reached further. With the band at 100, the first at 10 and
                // the second at 20, they start at 110 and, if the first ended at 150, at 150.
                // After a page break the offsets no longer apply and printing simply goes on.
                if (m_ctx.pageIndex() == page)
                    m_ctx.y = i == 0 ? top + e.rect.y() : qMax(m_ctx.y, top + e.rect.y());
                runSubreport(e, scope);
            }
            // The band keeps at least its own height when its sub-reports end higher up.
            if (!r.subreports.isEmpty() && m_ctx.pageIndex() == page)
                m_ctx.y = qMax(m_ctx.y, top + r.height);
        }
        return first;
    }

    void openGroups(int from, int row)
    {
        const auto &groups = m_data.section->groups;
        // True for a row where no key changes, and for a section without groups.
        if (from >= groups.size())
            return;
        const ReportScope scope = scopeAt(row);
        // Keep a group's header with its first row.
        qreal needed = 0;
        // Counts the template heights of all headers about to open and of the first visible detail
        // band; a text that wraps beyond its band is not foreseen here.
        for (int level = from; level < groups.size(); ++level)
            for (const Band &b : groups.at(level).header)
                needed += b.visible.test(scope) ? b.height : 0;
        for (const Band &b : m_data.section->detail)
            if (b.visible.test(scope)) {
                needed += b.height;
                break;
            }
        if (m_ctx.y + needed > m_ctx.bottom + 1e-6 && m_ctx.hasContent)
            m_ctx.breakPage();
        for (int level = from; level < groups.size(); ++level) {
            const ReportTemplate::Group &g = groups.at(level);
            if (g.newPage && m_ctx.hasContent)
                m_ctx.breakPage();
            // With no visible header the group still gets an entry in the tree, at the current
            // position.
            auto [page, y] = emitBands(g.header, scope);
            if (page < 0)
                std::tie(page, y) = std::pair<int, qreal>{m_ctx.pageIndex(), m_ctx.y};
            // Raised only after the header is printed, so a break within the header does not
            // repeat it above itself.
            m_open = level + 1;
            if (m_data.isMain)
                m_ctx.doc.groups.append(
                    {level, g.label.isEmpty() ? m_data.keys.at(row).at(level) : g.label.evaluate(scope), page, y});
        }
    }

    void closeGroups(int downTo, int row)
    {
        const auto &groups = m_data.section->groups;
        const ReportScope scope = scopeAt(row);
        // From the innermost group outwards. The level counts as open until its footer is printed,
        // so a footer that moves to a new page gets the repeated header above it.
        for (int level = int(groups.size()) - 1; level >= downTo; --level) {
            emitBands(groups.at(level).footer, scope);
            m_open = level;
        }
    }

    void runSubreport(const Element &e, const ReportScope &outer);

    Context &m_ctx;
    Prepared &m_data;
    qreal m_x;
    qreal m_width;
    int m_row = 0;
    int m_printed = 0;
    int m_open = 0;
    std::function<void()> m_afterReportHeader;
};

// Fetches the rows of a section and computes groups and totals before anything is printed. The
// result keeps a pointer to the section, which must outlive it.
std::unique_ptr<Prepared> prepare(const Section &section, const QString &name, ParameterValues parameters,
                                  db::Connection &connection, bool isMain)
{
    auto p = std::make_unique<Prepared>();
    p->section = &section;
    p->name = name;
    p->parameters = std::move(parameters);
    p->isMain = isMain;
    ReportScope scope;
    scope.parameters = &p->parameters;
    scope.reportName = name;
    // The query runs with the parameters alone; the scope gets its table only afterwards.
    p->table = DataTable::fetch(connection, section.data, scope);
    const int rows = p->table.rowCount();
    const int levels = int(section.groups.size());
    scope.table = &p->table;
    for (int row = 0; row < rows; ++row) {
        scope.row = row;
        QStringList keys;
        for (const ReportTemplate::Group &g : section.groups)
            keys.append(g.key.evaluate(scope));
        int change = 0;
        if (row > 0) {
            change = levels;
            // The outermost difference decides, since a change there also ends all groups inside.
            // For the keys (A,1), (A,2), (A,2), (B,2) the changes are 0, 1, 2, 0, where 2 means
            // none.
            for (int level = 0; level < levels; ++level)
                if (keys.at(level) != p->keys.at(row - 1).at(level)) {
                    change = level;
                    break;
                }
        }
        p->keys.append(keys);
        p->firstChange.append(change);
    }
    for (const ReportTemplate::Total &t : section.totals) {
        // Stays -1 when the total names no group of this section; no change is ever that low, so
        // the total runs over the whole report.
        int resetLevel = -1;
        for (int level = 0; level < levels; ++level)
            if (section.groups.at(level).name.compare(t.reset, Qt::CaseInsensitive) == 0)
                resetLevel = level;
        TotalValues values;
        const bool zeroWhenEmpty = t.function == ReportTemplate::TotalFunction::Count
                                   || t.function == ReportTemplate::TotalFunction::Sum;
        values.empty = zeroWhenEmpty ? (t.function == ReportTemplate::TotalFunction::Count ? QVariant(qint64(0)) : QVariant(0.0))
                                     : QVariant();
        values.perRow.resize(rows);
        Accumulator acc(t.function);
        int start = 0;
        // Gives each row of the finished range the final result, so group headers and footers read
        // the same total. With the values 2 and 3 in one group and 4 in the next, the rows hold 5,
        // 5, 4; a running total holds 2, 5, 4 and is written row by row below.
        const auto finish = [&](int end) {
            if (!t.running)
                for (int r = start; r < end; ++r)
                    values.perRow[r] = acc.result();
            acc.reset();
            start = end;
        };
        for (int row = 0; row < rows; ++row) {
            // The range is closed before the new row is added. A change at the reset level or at
            // any group outside it ends the range.
            if (row > 0 && p->firstChange.at(row) <= resetLevel)
                finish(row);
            scope.row = row;
            acc.add(t.value.isEmpty() ? QVariant() : t.value.value(scope), t.value.isEmpty());
            if (t.running)
                values.perRow[row] = acc.result();
        }
        finish(rows);
        // Stored under the lower-case name; a later total of the same name replaces an earlier
        // one.
        p->totals.insert(t.name.toLower(), values);
    }
    return p;
}

// Prepares and prints a sub-report at the current position, with a query of its own each time its
// band is printed.
void Runner::runSubreport(const Element &e, const ReportScope &outer)
{
    const ReportTemplate &report = *m_ctx.input.report;
    const Section *section = report.subreport(e.subreport);
    ParameterValues parameters = m_ctx.input.subreportParameters.contains(section->name.toLower())
                                     ? m_ctx.input.subreportParameters.value(section->name.toLower())
                                     : ParameterValues::fill(*section, {}, section->name);
    // Links fill only the parameters that have no value yet, from the row the outer report is
    // printing.
    for (const ReportTemplate::Link &link : e.links)
        if (!parameters.isFilled(link.parameter))
            parameters.setValue(link.parameter, link.value.value(outer), section->name);
    auto data = prepare(*section, section->name, parameters, m_ctx.connection, false);
    Runner sub(m_ctx, *data, m_x + e.rect.x(), e.rect.width() > 0 ? e.rect.width() : qMax<qreal>(0, m_width - e.rect.x()));
    // While it stands on the stack, a page break also repeats the sub-report's open group headers,
    // below those of the report around it.
    m_ctx.stack.push_back(&sub);
    sub.run();
    m_ctx.stack.pop_back();
}

qreal bandsHeight(const Bands &bands)
{
    qreal h = 0;
    for (const Band &b : bands)
        h += b.height;
    return h;
}

} // namespace

PageDocument ReportLayout::run(const Input &input, db::Connection &connection)
{
    const ReportTemplate &report = *input.report;
    PageDocument doc;
    doc.pageSize = report.pageSize;
    Context ctx{input, connection, doc};
    ctx.left = report.margins.left();
    ctx.top = report.margins.top();
    ctx.width = report.pageSize.width() - report.margins.left() - report.margins.right();
    // Room is reserved for all page footer bands, even those a condition hides, so the body ends
    // at the same height on each page.
    const qreal footerTop = report.pageSize.height() - report.margins.bottom() - bandsHeight(report.main.pageFooter);
    ctx.bottom = footerTop;

    auto data = prepare(report.main, report.main.name, input.parameters, connection, true);
    Runner main(ctx, *data, ctx.left, ctx.width);
    ctx.stack.push_back(&main);

    // The report header stands above the first page header.
    bool pageHeaderPending = !report.main.reportHeader.isEmpty();
    // On the first page nothing is drawn while the report header is still to come;
    // m_afterReportHeader makes up for it. If the report header runs on to a second page, that
    // page gets its page header here as usual.
    ctx.pageStarted = [&] {
        if (pageHeaderPending && ctx.pageIndex() == 0)
            return;
        main.placeHeaders(report.main.pageHeader, main.scopeAt(main.currentRow()));
        for (Runner *r : ctx.stack)
            r->drawRepeatedHeaders();
    };
    ctx.pageEnding = [&] {
        // The footer is placed at its fixed height; the body's position is put back afterwards.
        const qreal y = ctx.y;
        ctx.y = footerTop;
        main.placeHeaders(report.main.pageFooter, main.scopeAt(main.lastPrintedRow()));
        ctx.y = y;
    };
    main.setAfterReportHeader([&] {
        // When the report header has already broken the page, the page header was drawn at that
        // break and only the flag is cleared.
        if (pageHeaderPending && ctx.pageIndex() == 0) {
            pageHeaderPending = false;
            main.placeHeaders(report.main.pageHeader, main.scopeAt(0));
        }
        pageHeaderPending = false;
    });

    ctx.openPage();
    main.run();
    // The last page is never broken, so its footer is drawn here.
    ctx.pageEnding();

    // The count is known only now, so texts carry a marker until the end. Wrapped texts were
    // measured with the marker in place, not with the number.
    const QString marker(ReportScope::pageCountMarker());
    const QString count = QString::number(doc.pageCount());
    for (PageDocument::Page &page : doc.pages)
        for (Item &item : page.items)
            if (item.kind == Item::Kind::Text)
                item.text.replace(marker, count);
    return doc;
}

} // namespace reports
