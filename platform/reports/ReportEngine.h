#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class QMdiArea;

namespace db {
class Connection;
}

// The report engine every screen prints through: LoadReport opens a template and fills its parameter
// fields by position, LoadSubreport fills one of its sub-reports, ShowReport prints it or shows it.
// One report is open at a time, CurrentReport. Failures throw (ReportError, db::DbError); the caller
// shows them in the common error box.
namespace reports {

class PageDocument;
class Report;

enum class GroupTree { Hidden, Shown };
// Where ShowReport sends the report: a new child viewer of the main window, the modal medication-sheet
// viewer, or straight to the default printer.
enum class Output { Viewer, MedicationSheet, Printer };
enum class PrintExport { Allowed, Disabled };

// Opens the template at `path` ("\Reports\X.RPT" or the program's folder followed by it; separators
// and letter case as Windows has them) and makes it the current report, its fields filled from `values`.
// When the template cannot be opened the current report stays as it was.
void LoadReport(const QString &path, const QVariantList &values);
// Fills the current report's sub-report of that name (its name inside the template).
void LoadSubreport(const QString &name, const QVariantList &values);
// Lays out the current report and prints it (then releases it) or shows it under `caption`. The
// medication-sheet viewer returns when closed and always offers printing; the child viewer returns at once.
void ShowReport(GroupTree groupTree, const QString &caption, Output output,
                PrintExport printExport = PrintExport::Allowed);

std::shared_ptr<Report> CurrentReport();
void ReleaseCurrentReport();

// What the engine needs of the running station, which the main window hands it at start-up: the
// connection reports read through, the hospital heading every page carries, and the area for child
// viewers (without one the active window's is used).
struct ReportContext
{
    db::Connection *connection = nullptr;
    QString hospitalName;
    QString hospitalAddress;
    QMdiArea *mdiArea = nullptr;
};
void setContext(const ReportContext &context);
const ReportContext &context();

// What printing directly does; by default the workstation's default printer. Tests put a recorder here.
using PrintHandler = std::function<void(const PageDocument &pages, const QString &caption)>;
void setPrintHandler(PrintHandler handler);

// Forgets the current report, the context and the print handler.
void resetEngine();

} // namespace reports
