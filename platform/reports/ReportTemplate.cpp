/*
 * Turns an XML report description into a ReportTemplate, or throws a ReportError that carries the
 * file name and a line. ReportTemplate::read loads the bytes and hands them to a Reader, which
 * walks the elements once: the page attributes first, then the main section, with sub-reports
 * going through the same routine. Names used in fields and conditions are collected per section
 * during the walk, because their declarations may stand further down, and are checked against the
 * finished template at the end. Malformed XML ends the element loops and is tested for after the
 * walk.
 */
#include "ReportTemplate.h"

#include "ReportError.h"
#include "SqlText.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace reports {

namespace {

// The forms in which a query may bind a date field (or a text field holding a day): the day's first or
// last moment, or its month's first day or last moment, for reports asked for one day of a month.
bool isBindingFormat(const QString &format)
{
    // Case is ignored, so {?To|ENDOFDAY} passes as well; readData refuses any other format in a
    // query.
    for (const char *f : {"startOfDay", "endOfDay", "startOfMonth", "endOfMonth"})
        if (format.compare(QLatin1String(f), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

using Section = ReportTemplate::Section;
using Band = ReportTemplate::Band;
using Element = ReportTemplate::Element;

// A reference with the line it was read on, so that a check made after the parser has reached the
// end can still point to its place.
struct Use
{
    Reference reference;
    qint64 line;
};

// Reads one template file. Every fault names its line, so whoever keeps the templates finds it.
class Reader
{
public:
    Reader(const QString &path, const QByteArray &content) : m_path(path), m_xml(content) {}

    ReportTemplate read()
    {
        m_template.fileName = QFileInfo(m_path).fileName();
        // An empty file also ends here, since the parser then finds no element at all.
        if (!m_xml.readNextStartElement() || m_xml.name() != u"report")
            fail(QStringLiteral("the file does not begin with <report>"));
        // The default font has to be known before the bands are read, because readBand copies it
        // into each element as its starting style.
        readReportAttributes();
        // Drops the last extension alone, so "labs.v2.xml" gives "labs.v2". The checks quote this
        // name when the fault lies in the main report.
        m_template.main.name = QFileInfo(m_path).completeBaseName();
        readSection(m_template.main, -1);
        // The element loops stop alike at a closing tag and at malformed XML, so this test is what
        // tells a complete file from one that breaks off.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        // Waiting for the whole file lets a detail band use a total, or an object name a
        // sub-report, that is declared further down.
        for (const Pending &p : m_pending)
            checkSection(p);
        return m_template;
    }

private:
    // The references a section uses, checked once the whole file is read. Sections are kept by index
    // (-1 the report itself), since the lists that hold them grow while reading.
    struct Pending
    {
        int section;
        bool isSub;
        QList<Use> uses;
    };

    // Looked up by index on each call instead of being held as a reference, since reading a
    // sub-report appends to m_pending and may move its items.
    Pending &current() { return m_pending[m_current]; }
    const Section &sectionAt(int index) const { return index < 0 ? m_template.main : m_template.subreports.at(index); }

    // Does not return, so callers go on to use a parsed value without an else branch. When no line
    // is given the parser's present line is reported. A full stop at the end of the reason is cut
    // off because the message adds its own.
    [[noreturn]] void fail(const QString &why, qint64 line = -1) const
    {
        throw ReportError(QStringLiteral("The report \"%1\" cannot be read: line %2: %3.")
                              .arg(QFileInfo(m_path).fileName())
                              .arg(line >= 0 ? line : m_xml.lineNumber())
                              .arg(why.endsWith(u'.') ? why.chopped(1) : why));
    }

    // Refuses attributes outside the list, so a misspelt one is reported instead of quietly giving
    // way to a default. It looks at the opening tag the parser stands on, and so has to run before
    // the parser moves into the content.
    void allow(std::initializer_list<const char *> names)
    {
        for (const QXmlStreamAttribute &a : m_xml.attributes()) {
            bool known = false;
            for (const char *n : names)
                known = known || a.name() == QLatin1String(n);
            if (!known)
                fail(QStringLiteral("<%1> has no attribute \"%2\"").arg(m_xml.name(), a.name()));
        }
    }

    // An absent attribute and an empty one both give an empty string; where the difference counts,
    // has() is asked first.
    QString attr(const char *name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }
    bool has(const char *name) const { return m_xml.attributes().hasAttribute(QLatin1String(name)); }

    // The fallback applies only when the attribute is absent. A present but empty or negative
    // value is a fault: height="" and height="-3" both fail, while height=" 12.5 " gives 12.5.
    qreal number(const char *name, qreal fallback)
    {
        if (!has(name))
            return fallback;
        bool ok = false;
        const qreal v = attr(name).trimmed().toDouble(&ok);
        if (!ok || v < 0)
            fail(QStringLiteral("%1=\"%2\" is not a size in points").arg(QLatin1String(name), attr(name)));
        return v;
    }

    // Accepts true, 1 or yes and false, 0 or no in any case. Other spellings fail rather than
    // count as false, so a typing error cannot silently switch something off.
    bool flag(const char *name, bool fallback)
    {
        if (!has(name))
            return fallback;
        const QString v = attr(name).trimmed().toLower();
        if (v == u"true" || v == u"1" || v == u"yes")
            return true;
        if (v == u"false" || v == u"0" || v == u"no")
            return false;
        fail(QStringLiteral("%1=\"%2\" is neither true nor false").arg(QLatin1String(name), attr(name)));
    }

    // Parses text with embedded references and notes them under the section being read, for
    // checkSection to look up later. Calling FieldText::parse directly would leave those
    // references unchecked.
    FieldText fieldText(const QString &text)
    {
        QString why;
        const auto parsed = FieldText::parse(text, &why);
        if (!parsed)
            fail(why);
        for (const Reference &r : parsed->references())
            current().uses.append({r, m_xml.lineNumber()});
        return *parsed;
    }

    // Works like fieldText for a condition, which has at most one reference to note. An absent
    // attribute reaches the parser as an empty string.
    FieldCondition condition(const char *name)
    {
        QString why;
        const auto parsed = FieldCondition::parse(attr(name), &why);
        if (!parsed)
            fail(why);
        if (parsed->reference())
            current().uses.append({*parsed->reference(), m_xml.lineNumber()});
        return *parsed;
    }

    void readReportAttributes()
    {
        allow({"paper", "orientation", "width", "height", "margins", "font", "size"});
        const QString paper = attr("paper").trimmed().toLower();
        static const QHash<QString, QSizeF> papers = {{QStringLiteral("letter"), {612, 792}},
                                                      {QStringLiteral("legal"), {612, 1008}},
                                                      {QStringLiteral("folio"), {612, 936}},
                                                      {QStringLiteral("a4"), {595, 842}}};
        // No paper attribute means Letter. An unknown name yields a default QSizeF, whose sides
        // are -1, and that is what the isEmpty() test below recognises.
        QSizeF size = papers.value(paper.isEmpty() ? QStringLiteral("letter") : paper);
        // A custom size with a side left out gets 0 there and fails at the one-inch test further
        // down.
        if (paper == u"custom")
            size = QSizeF(number("width", 0), number("height", 0));
        else if (size.isEmpty())
            fail(QStringLiteral("paper=\"%1\" is none of Letter, Legal, Folio, A4, Custom").arg(attr("paper")));
        const QString orientation = attr("orientation").trimmed().toLower();
        // Swaps the sides, so Letter becomes 792 by 612. A custom size is swapped too, which means
        // its width and height are given as for portrait.
        if (orientation == u"landscape")
            size.transpose();
        else if (!orientation.isEmpty() && orientation != u"portrait")
            fail(QStringLiteral("orientation=\"%1\" is neither portrait nor landscape").arg(attr("orientation")));
        if (size.width() < 72 || size.height() < 72)
            fail(QStringLiteral("the page is smaller than an inch"));
        m_template.pageSize = size;

        QList<qreal> m;
        for (const QString &part : attr("margins").split(u' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            m.append(part.toDouble(&ok));
            if (!ok || m.last() < 0)
                fail(QStringLiteral("margins=\"%1\" are not sizes in points").arg(attr("margins")));
        }
        // No margins attribute, or a blank one, means half an inch on all sides; a single size is
        // then spread over the four sides.
        if (m.isEmpty())
            m = {36};
        if (m.size() == 1)
            m = {m[0], m[0], m[0], m[0]};
        if (m.size() != 4)
            fail(QStringLiteral("margins take one size or four (top right bottom left)"));
        // The file lists top, right, bottom, left, but QMarginsF takes left, top, right, bottom.
        // So "36 20 30 40" becomes left 40, top 36, right 20, bottom 30.
        m_template.margins = QMarginsF(m[3], m[0], m[1], m[2]);
        // Margins that exactly use up the page are refused too: on Letter, 306 left and 306 right
        // make 612 and leave a width of zero.
        if (m_template.margins.left() + m_template.margins.right() >= size.width()
            || m_template.margins.top() + m_template.margins.bottom() >= size.height())
            fail(QStringLiteral("the margins leave no room on the page"));

        m_template.defaultStyle.family = has("font") ? attr("font") : QStringLiteral("DejaVu Sans");
        m_template.defaultStyle.size = number("size", 9);
    }

    // Reads the children of the report or of one sub-report, in any order; repeated band elements
    // add further bands to the same list. Page headers, page footers and nested sub-reports fall
    // through to the fault when a sub-report is being read, so sub-reports are one level deep.
    void readSection(Section &section, int index)
    {
        const bool isSub = index >= 0;
        // The entry has to exist before the first child is read, because fieldText and condition
        // write into it through current().
        m_pending.append({index, isSub, {}});
        m_current = m_pending.size() - 1;
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            if (name == u"parameters")
                readParameters(section);
            else if (name == u"data")
                readData(section);
            else if (name == u"total")
                readTotal(section);
            else if (name == u"group")
                readGroup(section);
            else if (name == u"report-header")
                section.reportHeader.append(readBand(isSub));
            else if (name == u"page-header" && !isSub)
                section.pageHeader.append(readBand(isSub));
            else if (name == u"detail")
                section.detail.append(readBand(isSub));
            else if (name == u"report-footer")
                section.reportFooter.append(readBand(isSub));
            else if (name == u"page-footer" && !isSub)
                section.pageFooter.append(readBand(isSub));
            else if (name == u"subreport" && !isSub)
                readSubreport();
            else
                fail(QStringLiteral("<%1> has no place here").arg(name));
        }
    }

    void readSubreport()
    {
        allow({"name"});
        if (attr("name").trimmed().isEmpty())
            fail(QStringLiteral("a <subreport> needs a name"));
        // Names are compared without regard to case, as ReportTemplate::subreport does, so a
        // lookup cannot meet two candidates.
        for (const Section &s : m_template.subreports)
            if (s.name.compare(attr("name").trimmed(), Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("two sub-reports are named \"%1\"").arg(s.name));
        m_template.subreports.append(Section());
        // The reference stays valid during readSection because a sub-report cannot contain another
        // one, so nothing is appended to this list meanwhile.
        Section &sub = m_template.subreports.last();
        sub.name = attr("name").trimmed();
        // readSection moves m_current to the new entry. Without putting it back, references in the
        // rest of the main report would be checked against the sub-report's parameters and totals.
        const qsizetype outer = m_current;
        readSection(sub, int(m_template.subreports.size() - 1));
        m_current = outer;
    }

    // Reads one of the alternative parameter lists. A name must be unique within its list,
    // ignoring case, but may come back in another list.
    void readParameters(Section &section)
    {
        allow({});
        ReportTemplate::ParameterList list;
        QSet<QString> names;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"field")
                fail(QStringLiteral("<parameters> holds only <field> elements"));
            allow({"name", "type"});
            ReportTemplate::Parameter p;
            p.name = attr("name").trimmed();
            if (p.name.isEmpty() || names.contains(p.name.toLower()))
                fail(QStringLiteral("a parameter field needs a name of its own"));
            names.insert(p.name.toLower());
            static const QHash<QString, ReportTemplate::ParamType> types = {
                {QStringLiteral("text"), ReportTemplate::ParamType::Text},
                {QStringLiteral("number"), ReportTemplate::ParamType::Number},
                {QStringLiteral("integer"), ReportTemplate::ParamType::Integer},
                {QStringLiteral("date"), ReportTemplate::ParamType::Date},
                {QStringLiteral("datetime"), ReportTemplate::ParamType::DateTime},
                {QStringLiteral("boolean"), ReportTemplate::ParamType::Boolean}};
            const QString type = attr("type").trimmed().toLower();
            if (!type.isEmpty() && !types.contains(type))
                fail(QStringLiteral("type=\"%1\" is none of text, number, integer, date, datetime, boolean").arg(attr("type")));
            p.type = types.value(type, ReportTemplate::ParamType::Text);
            list.append(p);
            // Moves past the closing tag of the field. Without it the loop's next step would meet
            // that tag, take it for the end of the list and drop the fields that follow.
            m_xml.skipCurrentElement();
        }
        // The list is picked by how many values are supplied, so lengths must differ: lists of two
        // and three fields can stand together, a second list of two cannot.
        for (const ReportTemplate::ParameterList &other : section.parameterLists)
            if (other.size() == list.size())
                fail(QStringLiteral("two parameter lists have %1 fields; the number of values could not choose").arg(list.size()));
        section.parameterLists.append(list);
    }

    // Fills the section's source from either a procedure with its arguments in file order or a
    // query. In the query, parameter references become "?" markers, and the checks that follow
    // make sure the markers and the bindings match one to one.
    void readData(Section &section)
    {
        allow({"procedure"});
        if (!section.data.isEmpty())
            fail(QStringLiteral("a report reads one <data>"));
        if (has("procedure")) {
            section.data.procedure = attr("procedure").trimmed();
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() != u"argument")
                    fail(QStringLiteral("<data procedure> holds only <argument> elements"));
                allow({});
                section.data.arguments.append(fieldText(m_xml.readElementText()));
            }
            return;
        }
        // Taken before the text is read, because reading it carries the parser to the closing tag,
        // which for a long query lies many lines lower.
        const qint64 line = m_xml.lineNumber();
        const QString sql = m_xml.readElementText().trimmed();
        if (sql.isEmpty())
            fail(QStringLiteral("<data> holds no query"), line);
        static const QRegularExpression braces(QStringLiteral("\\{([^{}]*)\\}"));
        QString why;
        // The callback receives the parts of the query outside quotes and returns their
        // replacement. For example "day <= {?To|endOfDay}" becomes "day <= ?" and To with its
        // format joins the bindings. Faults are kept in why and raised after the rewriting.
        const QString bound = db::sqltext::rewriteCode(sql, [&](const QString &code) {
            QString out;
            qsizetype last = 0;
            auto it = braces.globalMatch(code);
            while (it.hasNext()) {
                const auto m = it.next();
                out += code.mid(last, m.capturedStart() - last);
                last = m.capturedEnd();
                const auto ref = Reference::parse(m.captured(1), &why);
                if (!ref || ref->kind != Reference::Kind::Parameter
                    || (!ref->format.isEmpty() && !isBindingFormat(ref->format))) {
                    if (why.isEmpty())
                        why = QStringLiteral("a query binds only parameter fields, as {?Name} or {?Name|endOfDay}, {?Name|startOfMonth}, {?Name|endOfMonth}, not \"%1\"")
                                  .arg(m.captured(0));
                    continue;
                }
                // The binding and its marker are added together, in reading order, so the nth "?"
                // belongs to the nth binding.
                section.data.bindings.append(*ref);
                current().uses.append({*ref, line});
                out += u'?';
            }
            return out + code.mid(last);
        });
        // A reference inside quotes would be sent as it stands, never bound.
        const QString literals = db::sqltext::rewriteCode(sql, [](const QString &code) { return QString(code.size(), u' '); });
        static const QRegularExpression parameterInQuotes(QStringLiteral("\\{\\s*\\?[^{}]*\\}"));
        if (const auto quoted = parameterInQuotes.match(literals); why.isEmpty() && quoted.hasMatch())
            why = QStringLiteral("a query binds only parameter fields, as {?Name} or {?Name|endOfDay}, not \"%1\" inside quotes")
                      .arg(quoted.captured(0));
        if (!why.isEmpty())
            fail(why, line);
        // A "?" written by hand would shift the values after it. "a = ? AND b = {?B}" has two
        // markers but one binding, so B would land in the first place.
        if (db::sqltext::placeholderCount(bound) != section.data.bindings.size())
            fail(QStringLiteral("the query holds a bare \"?\"; name the parameter field as {?Name}"), line);
        if (db::sqltext::hasSecondStatement(bound))
            fail(QStringLiteral("<data> holds more than one statement"), line);
        section.data.sql = bound;
    }

    // Totals have unique names within their section, ignoring case, since {#Name} finds them by
    // name alone.
    void readTotal(Section &section)
    {
        allow({"name", "function", "value", "reset", "running"});
        ReportTemplate::Total t;
        t.name = attr("name").trimmed();
        if (t.name.isEmpty())
            fail(QStringLiteral("a <total> needs a name"));
        for (const ReportTemplate::Total &other : section.totals)
            if (other.name.compare(t.name, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("two totals are named \"%1\"").arg(t.name));
        static const QHash<QString, ReportTemplate::TotalFunction> functions = {
            {QStringLiteral("count"), ReportTemplate::TotalFunction::Count},
            {QStringLiteral("sum"), ReportTemplate::TotalFunction::Sum},
            {QStringLiteral("average"), ReportTemplate::TotalFunction::Average},
            {QStringLiteral("minimum"), ReportTemplate::TotalFunction::Minimum},
            {QStringLiteral("maximum"), ReportTemplate::TotalFunction::Maximum}};
        const QString fn = attr("function").trimmed().toLower();
        if (!functions.contains(fn))
            fail(QStringLiteral("function=\"%1\" is none of count, sum, average, minimum, maximum").arg(attr("function")));
        t.function = functions.value(fn);
        t.value = fieldText(attr("value"));
        // A count may go without a value, and then counts rows; the other functions have nothing
        // to work on without one.
        if (t.value.isEmpty() && t.function != ReportTemplate::TotalFunction::Count)
            fail(QStringLiteral("the total \"%1\" needs a value to add up").arg(t.name));
        // Kept as a plain name for now. The group may follow later in the file, so checkSection
        // looks it up.
        t.reset = attr("reset").trimmed();
        t.running = flag("running", false);
        section.totals.append(t);
        m_xml.skipCurrentElement();
    }

    // The key is required because it is what separates one group from the next. Header and footer
    // bands are read under the same section, so their references are checked against that
    // section's names.
    void readGroup(Section &section)
    {
        allow({"name", "key", "label", "repeat-header", "new-page"});
        ReportTemplate::Group g;
        g.name = attr("name").trimmed();
        if (g.name.isEmpty())
            fail(QStringLiteral("a <group> needs a name"));
        g.key = fieldText(attr("key"));
        if (g.key.isEmpty())
            fail(QStringLiteral("the group \"%1\" needs a key").arg(g.name));
        g.label = fieldText(attr("label"));
        g.repeatHeader = flag("repeat-header", false);
        g.newPage = flag("new-page", false);
        const bool isSub = current().isSub;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"header")
                g.header.append(readBand(isSub));
            else if (m_xml.name() == u"footer")
                g.footer.append(readBand(isSub));
            else
                fail(QStringLiteral("<group> holds only <header> and <footer>"));
        }
        section.groups.append(g);
    }

    // Reads one band with its elements in file order. For each element the attributes are taken
    // before the parser goes on to the text or the closing tag, because they are no longer
    // available after that.
    Band readBand(bool isSub)
    {
        allow({"height", "visible"});
        Band band;
        band.height = number("height", 0);
        band.visible = condition("visible");
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            Element e;
            // Starts from the report's font and size, so a text needs to state only what differs.
            e.style = m_template.defaultStyle;
            if (name == u"text") {
                allow({"x", "y", "width", "height", "align", "font", "size", "bold", "italic", "underline", "grow",
                       "visible"});
                e.kind = Element::Kind::Text;
                e.rect = QRectF(number("x", 0), number("y", 0), number("width", 0), number("height", 0));
                readStyle(e.style);
                e.style.wrap = flag("grow", false);
                e.visible = condition("visible");
                // Has to come last, since it moves the parser past the closing tag. A child
                // element inside the text is an XML reader error, which read() reports.
                e.text = fieldText(m_xml.readElementText());
            } else if (name == u"line") {
                allow({"x1", "y1", "x2", "y2", "pen", "visible"});
                e.kind = Element::Kind::Line;
                e.line = QLineF(number("x1", 0), number("y1", 0), number("x2", 0), number("y2", 0));
                e.pen = number("pen", 0.5);
                e.visible = condition("visible");
                m_xml.skipCurrentElement();
            } else if (name == u"box") {
                allow({"x", "y", "width", "height", "pen", "fill", "visible"});
                e.kind = Element::Kind::Box;
                e.rect = QRectF(number("x", 0), number("y", 0), number("width", 0), number("height", 0));
                e.pen = number("pen", 0.5);
                e.fill = flag("fill", false);
                e.visible = condition("visible");
                m_xml.skipCurrentElement();
            } else if (name == u"line-chart") {
                allow({"x", "y", "width", "height", "value", "label", "range", "size", "visible"});
                e.kind = Element::Kind::LineChart;
                e.rect = QRectF(number("x", 0), number("y", 0), number("width", 0), number("height", 0));
                // A chart does not take over the report's text size: without a size attribute its
                // lettering is 7 points.
                e.style.size = number("size", 7);
                if (e.style.size <= 0)
                    fail(QStringLiteral("a text needs a size above 0"));
                e.chartValue = fieldText(attr("value"));
                if (e.chartValue.isEmpty())
                    fail(QStringLiteral("a <line-chart> needs a value"));
                e.chartLabel = fieldText(attr("label"));
                e.chartRange = fieldText(attr("range"));
                e.visible = condition("visible");
                m_xml.skipCurrentElement();
            } else if (name == u"subreport-object" && !isSub) {
                allow({"name", "x", "y", "width", "visible"});
                e.kind = Element::Kind::Subreport;
                e.subreport = attr("name").trimmed();
                e.rect = QRectF(number("x", 0), number("y", 0), number("width", 0), 0);
                e.visible = condition("visible");
                while (m_xml.readNextStartElement()) {
                    if (m_xml.name() != u"link")
                        fail(QStringLiteral("<subreport-object> holds only <link> elements"));
                    allow({"parameter", "value"});
                    // The two halves belong to different sections. The value is evaluated in the
                    // enclosing report, so its references are noted there, while the parameter
                    // must be declared by the sub-report and is checked in checkSection.
                    e.links.append({attr("parameter").trimmed(), fieldText(attr("value"))});
                    m_xml.skipCurrentElement();
                }
            } else {
                fail(QStringLiteral("<%1> has no place in a band").arg(name));
            }
            band.elements.append(e);
        }
        return band;
    }

    // Overrides the given style with the attributes that are present. Alignment is the exception:
    // without an align attribute it is set to left, whatever the style held before.
    void readStyle(ReportTemplate::TextStyle &style)
    {
        if (has("font"))
            style.family = attr("font");
        style.size = number("size", style.size);
        if (style.size <= 0)
            fail(QStringLiteral("a text needs a size above 0"));
        style.bold = flag("bold", style.bold);
        style.italic = flag("italic", style.italic);
        style.underline = flag("underline", style.underline);
        const QString align = attr("align").trimmed().toLower();
        if (align == u"center")
            style.align = Qt::AlignHCenter;
        else if (align == u"right")
            style.align = Qt::AlignRight;
        else if (align.isEmpty() || align == u"left")
            style.align = Qt::AlignLeft;
        else
            fail(QStringLiteral("align=\"%1\" is none of left, center, right").arg(attr("align")));
    }

    // True when at least one alternative list holds the name. Which list applies depends on the
    // number of values supplied, which is not known while the template is read.
    static bool declares(const Section &s, const QString &parameter)
    {
        for (const ReportTemplate::ParameterList &list : s.parameterLists)
            for (const ReportTemplate::Parameter &p : list)
                if (p.name.compare(parameter, Qt::CaseInsensitive) == 0)
                    return true;
        return false;
    }

    // Checks one section against the complete template: its parameter and total references, the
    // groups its totals reset on, and the sub-reports its bands place. References of other kinds
    // pass without a check here.
    void checkSection(const Pending &p) const
    {
        const Section &s = sectionAt(p.section);
        for (const Use &use : p.uses) {
            const Reference &r = use.reference;
            if (r.kind == Reference::Kind::Parameter && !declares(s, r.name))
                fail(QStringLiteral("{?%1} is not a parameter field of \"%2\"").arg(r.name, s.name), use.line);
            if (r.kind == Reference::Kind::Total) {
                bool found = false;
                for (const ReportTemplate::Total &t : s.totals)
                    found = found || t.name.compare(r.name, Qt::CaseInsensitive) == 0;
                if (!found)
                    fail(QStringLiteral("{#%1} is not a total of \"%2\"").arg(r.name, s.name), use.line);
            }
        }
        for (const ReportTemplate::Total &t : s.totals) {
            // An empty reset stands for the whole report and needs no group.
            bool found = t.reset.isEmpty();
            for (const ReportTemplate::Group &g : s.groups)
                found = found || g.name.compare(t.reset, Qt::CaseInsensitive) == 0;
            if (!found)
                fail(QStringLiteral("the total \"%1\" resets on \"%2\", which is not a group of \"%3\"")
                         .arg(t.name, t.reset, s.name));
        }
        // Looks only at sub-report objects. The repeated flag marks the page header and footer
        // bands, where such an object is refused outright, before its name is looked up.
        const auto checkBands = [&](const ReportTemplate::Bands &bands, bool repeated = false) {
            for (const Band &b : bands)
                for (const Element &e : b.elements) {
                    if (e.kind != Element::Kind::Subreport)
                        continue;
                    if (repeated)
                        fail(QStringLiteral("a page header or footer cannot hold the sub-report \"%1\"").arg(e.subreport));
                    const Section *sub = m_template.subreport(e.subreport);
                    if (!sub)
                        fail(QStringLiteral("no <subreport> is named \"%1\"").arg(e.subreport));
                    for (const ReportTemplate::Link &link : e.links)
                        if (!declares(*sub, link.parameter))
                            fail(QStringLiteral("the link to \"%1\" is not a parameter field of \"%2\"")
                                     .arg(link.parameter, sub->name));
                }
        };
        checkBands(s.reportHeader);
        checkBands(s.pageHeader, true);
        checkBands(s.detail);
        checkBands(s.reportFooter);
        checkBands(s.pageFooter, true);
        for (const ReportTemplate::Group &g : s.groups) {
            checkBands(g.header);
            checkBands(g.footer);
        }
    }

    QString m_path;
    QXmlStreamReader m_xml;
    ReportTemplate m_template;
    QList<Pending> m_pending;
    // Index into m_pending of the section being read; -1 until readSection adds the first entry.
    qsizetype m_current = -1;
};

} // namespace

// Loads the whole file into memory before parsing. Both a file that cannot be opened and one that
// cannot be understood end in a ReportError, so a returned template has passed the checks.
ReportTemplate ReportTemplate::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report \"%1\" cannot be opened: %2.")
                              .arg(QFileInfo(path).fileName(), file.errorString()));
    return Reader(path, file.readAll()).read();
}

// Finds a sub-report by name, ignoring case and surrounding spaces, or gives nullptr. The pointer
// leads into this template's list, so it must not outlive the template or a change to that list.
const ReportTemplate::Section *ReportTemplate::subreport(const QString &name) const
{
    for (const Section &s : subreports)
        if (s.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

} // namespace reports
