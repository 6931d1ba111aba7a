#pragma once

#include "PageDocument.h"
#include "ReportLayout.h"
#include "ReportTemplate.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace db {
class Connection;
}

namespace reports {

// One opened report: its template, the values of its parameter fields and of its sub-reports, and
// once laid out, its pages.
class Report
{
public:
    // Reads the template at `path` (already resolved); throws ReportError when it is missing or broken.
    static std::shared_ptr<Report> open(const QString &path);

    const ReportTemplate &reportTemplate() const { return *m_template; }
    QString fileName() const { return m_template->fileName; }

    // Fills the parameter fields by position; throws ReportError for a value a field does not take.
    void setParameters(const QVariantList &values);
    // Fills the named sub-report's parameter fields; throws ReportError when there is no such sub-report.
    void setSubreportParameters(const QString &name, const QVariantList &values);
    void setHeading(const QString &hospitalName, const QString &hospitalAddress);

    // Reads the data and lays out the pages the first time; the same pages after that.
    std::shared_ptr<const PageDocument> pages(db::Connection &connection);

private:
    std::shared_ptr<const ReportTemplate> m_template;
    ReportLayout::Input m_input;
    std::shared_ptr<const PageDocument> m_pages;
};

} // namespace reports
