#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <span>

class QWidget;

namespace results {

// A heart-station result report: the request's form type, for the treadmill form its protocol (0
// for any), the report file and the viewer's caption.
struct HeartReport
{
    const char *formType;
    int treadmillType;
    const char *file;
    const char *caption;
};

// The reports by form type, in the order they are tried.
std::span<const HeartReport> heartReports();
// The report of a log-book row; none for a form type outside the table (compared exactly, a Null
// matching nothing) or a treadmill test of another protocol.
std::optional<HeartReport> heartReportFor(const QVariant &formType, const QVariant &treadmillType);

// Shows the heart station's result report of a request, chosen by its form type in the log book.
class clsHeartViewer
{
public:
    // Nothing for a request the log book does not hold or a form without a report; an error in the
    // error box over `parent`, no viewer opened.
    void ViewHeartResult(const QString &RequestNum, QWidget *parent = nullptr);
};

// The one viewer, made at its first use.
clsHeartViewer &HeartViewer();

} // namespace results
