/*
 * Splits the text of a template's braces into a Reference and later looks up its value. parse
 * settles kind, name and format once and rejects empty or unknown special names; resolve then
 * reads the scope's current row, parameters, totals or heading values. The scope points to its
 * table, parameters and totals without owning them, so they must outlive its use.
 */
#include "ReportScope.h"

#include "DataTable.h"
#include "ParameterValues.h"
#include "ReportError.h"

namespace reports {

// Writes to error on failure alone, but the pointer must then be valid.
std::optional<Reference> Reference::parse(const QString &text, QString *error)
{
    Reference ref;
    QString body = text;
    // The first bar splits: "Transdate|MM/dd/yyyy" gives the name Transdate and the format
    // MM/dd/yyyy, and later bars stay in the format.
    const qsizetype bar = body.indexOf(u'|');
    if (bar >= 0) {
        ref.format = body.mid(bar + 1).trimmed();
        body = body.left(bar);
    }
    body = body.trimmed();
    if (body.startsWith(u'?'))
        ref.kind = Reference::Kind::Parameter;
    else if (body.startsWith(u'#'))
        ref.kind = Reference::Kind::Total;
    else if (body.startsWith(u'$'))
        ref.kind = Reference::Kind::Special;
    // The kind's sign is cut off, so "{?}" ends with an empty name and is refused.
    ref.name = (ref.kind == Reference::Kind::Column ? body : body.mid(1)).trimmed();
    if (ref.name.isEmpty()) {
        *error = QStringLiteral("\"{%1}\" names no field").arg(text);
        return std::nullopt;
    }
    if (ref.kind == Reference::Kind::Special && !ReportScope::specialNames().contains(ref.name, Qt::CaseInsensitive)) {
        QStringList names;
        for (const QString &name : ReportScope::specialNames())
            names.append(u'$' + name);
        *error = QStringLiteral("\"{%1}\" is not one of %2").arg(text, names.join(QStringLiteral(", ")));
        return std::nullopt;
    }
    return ref;
}

const QStringList &ReportScope::specialNames()
{
    // A name added here also needs a branch in resolve, or it yields a null value.
    static const QStringList names = {QStringLiteral("Page"),         QStringLiteral("Pages"),
                                      QStringLiteral("HospitalName"), QStringLiteral("HospitalAddress"),
                                      QStringLiteral("PrintDate"),    QStringLiteral("RecordNumber")};
    return names;
}

QVariant ReportScope::resolve(const Reference &ref) const
{
    switch (ref.kind) {
    case Reference::Kind::Column: {
        const int column = table ? table->columnIndex(ref.name) : -1;
        // A missing column throws even without a current row, whereas a known column without a row
        // gives a null value.
        if (column < 0)
            throw ReportError(QStringLiteral("The report \"%1\" prints the field \"%2\", which its data does not have.")
                                  .arg(reportName, ref.name));
        return row >= 0 ? table->value(row, column) : QVariant();
    }
    case Reference::Kind::Parameter:
        return parameters ? parameters->value(ref.name) : QVariant();
    case Reference::Kind::Total: {
        // Keys are lower case, so the name is lowered before the search.
        const auto it = totals ? totals->constFind(ref.name.toLower()) : QHash<QString, TotalValues>::const_iterator();
        if (!totals || it == totals->constEnd())
            return {};
        // Row -1, or a row beyond the list, takes the value for no rows.
        return row >= 0 && row < it->perRow.size() ? it->perRow.at(row) : it->empty;
    }
    case Reference::Kind::Special:
        break;
    }
    const QString name = ref.name.toLower();
    if (name == u"page")
        return page;
    if (name == u"pages")
        return QString(pageCountMarker());
    if (name == u"hospitalname")
        return hospitalName;
    if (name == u"hospitaladdress")
        return hospitalAddress;
    if (name == u"printdate")
        return printDate;
    // Rows count from 0, so row 0 prints as record 1.
    if (name == u"recordnumber")
        return row >= 0 ? QVariant(row + 1) : QVariant();
    return {};
}

} // namespace reports
