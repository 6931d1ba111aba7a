/*
 * Lists results waiting to be printed in four tabs, laboratory and three radiology kinds, and
 * prints either the current row or a whole list. The constructor loads the lists; SetTabStates
 * then enables the tabs that have rows, or announces that there are none and closes the dialog.
 * Both print buttons go through printRow, which hands laboratory rows to the laboratory viewer and
 * the others to the radiology print. A successful print is marked in the database, and the lists
 * are read again afterwards. One list number indexes the widgets, the layouts and the tabs alike.
 */
#include "frmAutoPrint.h"

#include "ClientCodes.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "LabViewerSource.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "RadiologyPrint.h"
#include "Session.h"
#include "ValueConversion.h"
#include "clsLabViewer.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace results {

namespace {

// The hourglass for the time of a print, the normal pointer however it ends.
class WaitPointer
{
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so a copy would restore once more than was set.
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;
};

struct TabLayout
{
    const char *caption;
    const char *frame;
    const char *grid;
    const char *status;
    const char *bar;
    const char *printTagged;
    const char *printAll;
    const char *close;
};

// The order is that of the list numbers: laboratory 0, X-ray 1, CT 2, ultrasound 3. Besides the
// captions, the strings are the object names given to the widgets.
const TabLayout tabLayouts[4] = {
    {"Laboratory", "Patients with Results", "grdResults", "lblStatus", "pbarPrint", "cmdPrint", "cmdAll", "cmdClose"},
    {"Xray", "List of Patients With Results", "mshflexRadiology0", "lblXray", "pbarXray", "cmdPrintTag", "cmdXrayPrintAll",
     "cmdXrayExit"},
    {"CT-Scan", "List of Patients With Results", "mshflexRadiology1", "lblCT", "pbarCT", "cmdPrintCT", "cmdPrintAllCT",
     "cmdCTExit"},
    {"Ultrasound", "List of Patients With Results", "mshflexRadiology2", "lblUltra", "pbarUltra", "cmdPrintUltra",
     "cmdPrintAllUltra", "cmdUltraExit"}};

// What the three radiology prints differ in.
struct RadiologyRoute
{
    RadiologyKind kind;
    const char *section;
    const char *caption;
    const char *markingCode;
};

// Indexed by list number less one, as the laboratory has no entry: CT, list 2, takes entry 1.
const RadiologyRoute radiologyRoutes[3] = {{RadiologyKind::Xray, "X-RAY SECTION", "Xray Result", "XR"},
                                           {RadiologyKind::CT, "CT-SCAN SECTION", "CT Result", "CT"},
                                           {RadiologyKind::Ultrasound, "ULTRASOUND SECTION", "Ultrasound Result", "US"}};

const char *const noResults = "No results are available for printing.";

// A list's date and time, as the lists show it: the first 19 characters read as a date and time; a
// text that is none stays as it is.
QString listDateTime(const QString &text)
{
    // Nineteen characters are the length of yyyy-MM-dd hh:mm:ss, so a fraction of a second behind
    // it is cut off before the conversion. A time of 14:07:09 is shown as 02:07:09 PM.
    const std::optional<QDateTime> t = convert::dateTime(QVariant(text.left(19)));
    return t && t->isValid() ? QLocale(QLocale::English).toString(*t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : text;
}

void markPrinted(const QString &requestNum, const QString &revenue)
{
    core::connection().call(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"), {requestNum, revenue});
}

} // namespace

// The lists are loaded while the dialog is still hidden, so when all are empty it cannot be closed
// yet; SetTabStates leaves that to showEvent.
frmAutoPrint::frmAutoPrint(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAutoPrint"));
    setWindowTitle(QStringLiteral("Verified Results"));
    createControls();
    buildLayout();
    connectSignals();
    for (ListTab &tab : m_tabs)
        tab.hasRows = false;
    LoadAllLists();
}

void frmAutoPrint::createControls()
{
    tabViewResults = new QTabWidget(this);
    tabViewResults->setObjectName(QStringLiteral("tabViewResults"));
    for (int i = 0; i < 4; ++i) {
        const TabLayout &l = tabLayouts[i];
        ListTab &t = m_tabs[i];
        auto *page = new QWidget(tabViewResults);
        auto *frame = new QGroupBox(QString::fromLatin1(l.frame), page);
        t.grid = new controls::FlexGrid(frame);
        t.grid->setObjectName(QString::fromLatin1(l.grid));
        t.grid->setFixedCols(1);
        t.status = new QLabel(frame);
        t.status->setObjectName(QString::fromLatin1(l.status));
        t.status->hide();
        t.bar = new QProgressBar(page);
        t.bar->setObjectName(QString::fromLatin1(l.bar));
        t.bar->hide();
        t.printTagged = new QPushButton(QStringLiteral("&Print Tagged"), page);
        t.printTagged->setObjectName(QString::fromLatin1(l.printTagged));
        t.printTagged->setEnabled(false);
        t.printAll = new QPushButton(QStringLiteral("Print &All"), page);
        t.printAll->setObjectName(QString::fromLatin1(l.printAll));
        t.close = new QPushButton(QStringLiteral("&Close"), page);
        t.close->setObjectName(QString::fromLatin1(l.close));

        auto *frameLayout = new QVBoxLayout(frame);
        frameLayout->addWidget(t.grid, 1);
        frameLayout->addWidget(t.status);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(t.bar, 1);
        buttons->addWidget(t.printTagged);
        buttons->addWidget(t.printAll);
        buttons->addWidget(t.close);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(frame, 1);
        pageLayout->addLayout(buttons);
        tabViewResults->addTab(page, QString::fromLatin1(l.caption));
    }
}

void frmAutoPrint::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabViewResults);
    resize(900, 520);
}

void frmAutoPrint::connectSignals()
{
    for (int i = 0; i < 4; ++i) {
        const auto list = List(i);
        ListTab &t = m_tabs[i];
        // A click in the grid is what makes Print Tagged available; it starts disabled and
        // PrintTagged disables it again, so a further print needs a new click.
        connect(t.grid, &QAbstractItemView::clicked, t.printTagged, [b = t.printTagged] { b->setEnabled(true); });
        connect(t.printTagged, &QPushButton::clicked, this, [this, list] { PrintTagged(list); });
        connect(t.printAll, &QPushButton::clicked, this, [this, list] { PrintAll(list); });
        connect(t.close, &QPushButton::clicked, this, &QDialog::reject);
    }
}

// Closes a dialog whose first load found nothing. The zero timer puts the reject off until control
// is back in the event loop, after the show has finished; the flag is cleared first so that this
// happens once.
void frmAutoPrint::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_closeWhenShown) {
        m_closeWhenShown = false;
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

// Works on the four grids together, whichever list is being loaded. A grid with fewer than 11
// columns is widened to 11 first, so that columns 0 to 10 exist; columns 4 to 10 get 1000, and any
// beyond 10 keep their width.
void frmAutoPrint::setColumnWidths()
{
    for (ListTab &t : m_tabs) {
        if (t.grid->Cols() < 11)
            t.grid->setCols(11);
        const int widths[4] = {300, 3000, 4000, 2000};
        for (int col = 0; col <= 10; ++col)
            t.grid->setColWidth(col, col < 4 ? widths[col] : 1000);
    }
}

// Reads one list again. hasRows is cleared first and set only after the grid is filled, so an
// empty result or an error leaves the tab disabled. The laboratory procedure takes the station
// code alone; the radiology one also takes the list number, which tells it the kind wanted.
void frmAutoPrint::LoadList(List list)
{
    ListTab &t = m_tabs[list];
    t.hasRows = false;
    try {
        db::ResultSet rows = list == Laboratory
                                 ? core::connection().call(QStringLiteral("STATION..sp_Nurse_Get_LabAutoPrint"),
                                                           {core::session().StationCode})
                                 : core::connection().call(QStringLiteral("STATION..sp_Nurse_Get_RadiologyAutoPrint"),
                                                           {core::session().StationCode, int(list)});
        t.grid->Clear();
        t.grid->setRows(2);
        setColumnWidths();
        // Every record read before the list is touched; an empty result leaves the list cleared.
        QStringList columns;
        for (int i = 0; i < rows.columnCount(); ++i)
            columns.append(rows.columnName(i));
        QList<QVariantList> records;
        while (rows.next()) {
            QVariantList record;
            for (int i = 0; i < columns.size(); ++i)
                record.append(rows.value(i));
            records.append(record);
        }
        if (!records.isEmpty()) {
            // The stored records are wrapped as a result set again because that is what the grid's
            // fill takes.
            db::ResultSet bound = db::ResultSet::fromRows(columns, records);
            t.grid->fill(bound, 1);
            t.hasRows = true;
        }
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
    }
    tabViewResults->setTabEnabled(list, t.hasRows);
    // Column 3 is rewritten for display once the grid is filled; row 0 holds the headings and is
    // left out.
    const int count = t.grid->Rows();
    for (int row = 1; row < count; ++row)
        t.grid->setTextMatrix(row, 3, listDateTime(t.grid->TextMatrix(row, 3)));
}

// SetTabStates needs hasRows of the four lists, so it follows the last load. `reads` has to stay
// alive across the loop for the reads to be shared.
void frmAutoPrint::LoadAllLists()
{
    // The lists read the clock and the catalogues once between them.
    db::RepeatedReads reads(core::connection());
    for (List list : {Laboratory, Xray, CT, Ultrasound})
        LoadList(list);
    SetTabStates();
}

// Enables the tabs with rows and opens the first of them: with rows in CT and ultrasound alone,
// tab 2 is chosen. With none, a visible dialog closes after the message, while one still under
// construction sets m_closeWhenShown instead.
void frmAutoPrint::SetTabStates()
{
    for (int i = 0; i < 4; ++i)
        tabViewResults->setTabEnabled(i, false);
    int first = -1;
    for (int i = 0; i < 4; ++i)
        if (m_tabs[i].hasRows) {
            tabViewResults->setTabEnabled(i, true);
            if (first < 0)
                first = i;
        }
    if (first < 0) {
        ui::showMessage(this, QString::fromLatin1(noResults), QStringLiteral("Notification"), ui::Icon::Information);
        if (isVisible())
            reject();
        else
            m_closeWhenShown = true;
        return;
    }
    tabViewResults->setCurrentIndex(first);
}

// Prints one row, the grid's current one. The inner block ends the hourglass before the lists are
// read again. After a laboratory print the four lists reload, which can close the dialog when
// nothing is left; after a radiology print that list alone reloads, and an empty one merely
// disables its tab.
void frmAutoPrint::PrintTagged(List list)
{
    ListTab &t = m_tabs[list];
    {
        const WaitPointer wait;
        if (list == Laboratory)
            PrintingAll = false;
        printRow(list, t.grid->Row());
    }
    t.printTagged->setEnabled(false);
    if (list == Laboratory)
        LoadAllLists();
    else
        LoadList(list);
}

// The lists are read again after the loop, not within it, so the row numbers stay valid while
// printing. With 6 grid rows, heading included, the bar runs from 0 to 5 and ends full. A row that
// could not be printed still moves the bar on and does not stop those after it.
void frmAutoPrint::PrintAll(List list)
{
    ListTab &t = m_tabs[list];
    {
        const WaitPointer wait;
        if (list == Laboratory)
            PrintingAll = true;
        const int count = t.grid->Rows();
        t.status->show();
        t.bar->show();
        t.bar->setRange(0, std::max(0, count - 1));
        t.bar->setValue(0);
        const QString lead = list == Laboratory ? QStringLiteral("  Printing : ") : QStringLiteral("Printing : ");
        for (int row = 1; row < count; ++row) {
            t.grid->setRow(row);
            t.status->setText(lead + u' ' + t.grid->TextMatrix(row, 1) + QStringLiteral("'s ") + t.grid->TextMatrix(row, 2)
                              + QStringLiteral(" result."));
            t.bar->setValue(t.bar->value() + 1);
            // Shown as the loop goes, without letting other events in.
            t.status->repaint();
            t.bar->repaint();
            printRow(list, row);
        }
        t.status->hide();
        t.bar->hide();
    }
    LoadAllLists();
}

// Row 0 is the heading and a negative row means no selection; neither is printed.
void frmAutoPrint::printRow(List list, int row)
{
    if (row < 1)
        return;
    if (list == Laboratory)
        PrintLabResult(row);
    else
        PrintRadiologyResult(list, row);
}

void frmAutoPrint::PrintLabResult(int row)
{
    const controls::FlexGrid &g = *m_tabs[Laboratory].grid;
    ui::attempt(this, [&] {
        const std::unique_ptr<components::clsLabViewer> viewer = newLabViewer();
        const QString requestNum = g.TextMatrix(row, 5).trimmed();
        viewer->sqlconnection = &core::connection();
        viewer->RequestNum = requestNum;
        viewer->IDNumber = g.TextMatrix(row, 6);
        viewer->UserID = core::session().CurrentUser.EmployeeCode;
        viewer->CSNumber = g.TextMatrix(row, 4);
        // A single print for this client opens the result for viewing, with AutoPrint off and
        // ViewMode 0; Print All, and any print for other clients, uses AutoPrint on and ViewMode
        // 1. PrintingAll must therefore be set before printRow is called.
        const bool showOnly = core::ClientCodes::IsClient(core::ClientCodes::VEQ) && !PrintingAll;
        viewer->AutoPrint = !showOnly;
        viewer->ViewMode = showOnly ? 0 : 1;
        const bool printed = viewer->Show_Results();
        // A result meant to be printed counts only once it printed; one meant to be shown once shown.
        if (printed || !viewer->printsAtOnce())
            markPrinted(requestNum, QStringLiteral("LB"));
    });
}

// The row is marked as printed only when printRadiologyResult gives true. An exception leaves the
// lambda before the marking, so such a result is not marked either.
void frmAutoPrint::PrintRadiologyResult(List list, int row)
{
    const controls::FlexGrid &g = *m_tabs[list].grid;
    const RadiologyRoute &route = radiologyRoutes[list - 1];
    const auto cell = [&](int col) { return g.TextMatrix(row, col).trimmed(); };
    ui::attempt(this, [&] {
        const core::Session &s = core::session();
        RadiologyPrintJob job;
        job.requestNumber = cell(5);
        job.kind = route.kind;
        // The values go by position in the job's own order, not in column order: the third one
        // comes from column 13 and the tenth from column 3. A change to the columns the list
        // procedure returns has to be followed here.
        job.values = {cell(1), cell(7), cell(13), cell(2), cell(12), cell(10),
                      cell(9), cell(6), cell(8),  cell(3), cell(14), cell(11)};
        job.userCode = s.CurrentUser.EmployeeCode;
        job.resultFields = RadiologyPrintJob::ResultFields::Trimmed;
        job.sectionTitle = QString::fromLatin1(route.section);
        job.hospitalName = s.HospitalInfo.Company;
        job.hospitalAddress = s.HospitalInfo.Address1;
        job.caption = QString::fromLatin1(route.caption);
        job.output = reports::Output::Printer;
        job.printExport = reports::PrintExport::Allowed;
        if (!printRadiologyResult(core::connection(), job)) {
            // Nothing was printed: the result stays listed until the department's result is there.
            ui::showMessage(this,
                            QStringLiteral("No result was found for ") + cell(1) + QStringLiteral("'s ") + cell(2)
                                + QStringLiteral("."),
                            QStringLiteral("Notification"), ui::Icon::Information);
            return;
        }
        // The route's code tells the procedure which department's result was printed, XR, CT or
        // US, as LB does for the laboratory.
        markPrinted(job.requestNumber, QString::fromLatin1(route.markingCode));
    });
}

} // namespace results
