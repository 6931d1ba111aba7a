/*
 * Holds one report between opening and output. Opening reads the template and sets up the layout
 * input, the setters change that input and drop any pages already made, and asking for the pages
 * runs the layout once and keeps the result.
 */
#include "Report.h"

#include "Connection.h"
#include "ReportError.h"

namespace reports {

std::shared_ptr<Report> Report::open(const QString &path)
{
    auto report = std::make_shared<Report>();
    report->m_template = std::make_shared<const ReportTemplate>(ReportTemplate::read(path));
    // A plain pointer into the template, valid because this report holds the template for as long
    // as the input.
    report->m_input.report = report->m_template.get();
    report->m_input.parameters = ParameterValues::fill(report->m_template->main, {}, report->fileName());
    return report;
}

void Report::setParameters(const QVariantList &values)
{
    // A refused value throws before anything is assigned, so the earlier values and pages stay.
    m_input.parameters = ParameterValues::fill(m_template->main, values, fileName());
    m_pages.reset();
}

void Report::setSubreportParameters(const QString &name, const QVariantList &values)
{
    const ReportTemplate::Section *section = m_template->subreport(name);
    if (!section)
        throw ReportError(QStringLiteral("The report \"%1\" has no sub-report named \"%2\".").arg(fileName(), name));
    // Stored under the template's own spelling in lower case, not the caller's.
    m_input.subreportParameters.insert(section->name.toLower(), ParameterValues::fill(*section, values, section->name));
    m_pages.reset();
}

void Report::setHeading(const QString &hospitalName, const QString &hospitalAddress)
{
    m_input.hospitalName = hospitalName;
    m_input.hospitalAddress = hospitalAddress;
    m_pages.reset();
}

std::shared_ptr<const PageDocument> Report::pages(db::Connection &connection)
{
    if (!m_pages) {
        m_input.printDate = connection.serverNow();
        m_pages = std::make_shared<const PageDocument>(ReportLayout::run(m_input, connection));
    }
    return m_pages;
}

} // namespace reports
