#pragma once

#include "FieldCondition.h"
#include "FieldText.h"
#include "PageDocument.h"

#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace reports {

// A report template as read from its file: parameter fields, data, layout and sub-reports. Sizes and
// positions are in points (1/72 inch); a band's elements stand relative to the band's top left corner
// inside the page margins. The format is described in reports/README.md.
class ReportTemplate
{
public:
    enum class ParamType { Text, Number, Integer, Date, DateTime, Boolean };

    struct Parameter
    {
        QString name;
        ParamType type = ParamType::Text;
    };
    using ParameterList = QList<Parameter>;

    // `wrap` is the template's "grow": the text wraps and its band grows to hold it.
    using TextStyle = PageDocument::TextStyle;

    struct Link
    {
        QString parameter;
        FieldText value;
    };

    struct Element
    {
        enum class Kind { Text, Line, Box, Subreport, LineChart };
        Kind kind = Kind::Text;
        QRectF rect;          // text, box, sub-report (its height unused)
        QLineF line;          // line
        qreal pen = 0.5;      // line and box
        bool fill = false;    // box
        FieldText text;
        TextStyle style;
        FieldCondition visible;
        QString subreport;
        QList<Link> links;
        // line chart: one point per row of the (sub-)report whose value is a number, in row order,
        // labelled below by `label`; `range` is a normal range as laboratories write it ("3.5 - 5.0",
        // "< 200", "> 60"), drawn as its bounds.
        FieldText chartValue;
        FieldText chartLabel;
        FieldText chartRange;
    };

    struct Band
    {
        qreal height = 0;
        FieldCondition visible;
        QList<Element> elements;
    };
    using Bands = QList<Band>;

    struct Group
    {
        QString name;
        FieldText key;
        FieldText label;       // shown in the group tree; the key when empty
        bool repeatHeader = false;
        bool newPage = false;
        Bands header;
        Bands footer;
    };

    enum class TotalFunction { Count, Sum, Average, Minimum, Maximum };

    struct Total
    {
        QString name;
        TotalFunction function = TotalFunction::Count;
        FieldText value;       // empty for a count of rows
        QString reset;         // a group's name; empty for the whole report
        bool running = false;
    };

    // The rows a (sub-)report prints: one query, or one stored procedure, with the parameter fields
    // bound in the places of their references. Without either the report prints one row of nothing.
    struct DataSource
    {
        QString sql;                // with `?` markers, in the order of `bindings`
        QList<Reference> bindings;  // parameter references, the format "endOfDay" moving a date to its last moment
        QString procedure;
        QList<FieldText> arguments;
        bool isEmpty() const { return sql.isEmpty() && procedure.isEmpty(); }
    };

    // The report itself or one of its sub-reports.
    struct Section
    {
        QString name;
        QList<ParameterList> parameterLists; // alternatives, chosen by the number of values
        DataSource data;
        QList<Total> totals;
        QList<Group> groups;
        Bands reportHeader;
        Bands pageHeader;
        Bands detail;
        Bands reportFooter;
        Bands pageFooter;
    };

    QString fileName;
    QSizeF pageSize;
    QMarginsF margins;
    TextStyle defaultStyle;
    Section main;
    QList<Section> subreports;

    // Reads and checks a template file; throws ReportError naming the file, line and fault.
    static ReportTemplate read(const QString &path);
    const Section *subreport(const QString &name) const;
};

} // namespace reports
