#pragma once

#include "ReportEngine.h"

#include <QString>
#include <QVariantList>

class QWidget;

// Printing one report template from a menu command: the template under Reports/ beside the program,
// its parameter values in the template's order, the viewer's caption, and which viewer shows it.
namespace shell {

enum class ReportWindow {
    Viewer, // a new child viewer of the main window; returns at once
    Modal,  // the modal medication-sheet viewer; returns when the user closes it
};

struct ReportRequest
{
    QString templateFile; // the file name, "ScheduleofOperation.rpt"
    QVariantList values;
    QString caption;
    ReportWindow window = ReportWindow::Viewer;
    reports::GroupTree groupTree = reports::GroupTree::Hidden;
};

// Opens the template with the values and shows it, printing and export allowed. Throws what the engine
// throws (a missing template, a database error); the caller shows the common error box.
void printReport(const ReportRequest &request);

// Where printReport sends its requests: the report engine, or what a test installs in its place.
class ReportOutput
{
public:
    virtual ~ReportOutput() = default;
    virtual void show(const ReportRequest &request) = 0;
};
// nullptr puts the engine back.
void installReportOutput(ReportOutput *output);

// Runs the Reports menu's command of that menu item from the catalogue: the right, the date dialog,
// the values, the report and its viewer. Failures show the common error box over `parent`.
void runReportCommand(const QString &menu, QWidget *parent);

} // namespace shell
