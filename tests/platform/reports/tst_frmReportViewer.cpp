/*
 * The tests load a report, open it with ShowReport and press the export controls of the window
 * that appears, then read the written file back to see which report it holds. Loading sets the
 * current report that ShowReport takes up, so a load has to come straight before its show. A
 * MessageScript stands in for the user: file dialogs and messages are queued on it in the order
 * the clicks will raise them, and done() tells whether all of them came. The database, the window
 * area and the temporary folder are renewed for each test, and the report engine works on the
 * first two through raw pointers.
 */
#include "ExportReaders.h"
#include "MessageScript.h"
#include "PageView.h"
#include "ReportEngine.h"
#include "ReportPreview.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "frmReportMedicationsheet.h"
#include "frmReportViewer.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace reports;
using namespace export_readers;

namespace {

// The macro has to expand to a string literal, because QStringLiteral builds its text at compile
// time.
const QString programFolder = QStringLiteral(SURGIVANT_PROGRAM_FOLDER);
const QString address = QStringLiteral("1200 Riverside Avenue, Northfield");

void loadNurseLogs()
{
    // The values go to the report by position, so the empty ones at the front and the end hold
    // their places: dropping the first would shift the address and both dates by one.
    LoadReport(programFolder + QStringLiteral("\\Reports\\NurseLogs.RPT"),
               {QString(), address, QStringLiteral("F"), QStringLiteral("03/02/2026"), QStringLiteral("03/06/2026"), QString(), QString()});
}

void loadProcedureRoom()
{
    LoadReport(programFolder + QStringLiteral("\\Reports\\ProcedureRoom.RPT"), {QStringLiteral("Mercy Valley General Hospital"), address});
}

// The `template` word before findChild is needed because the type of window depends on W. The
// result is null when no child has that object name, and most callers use it unchecked, so a
// renamed button stops the test at that call.
template<class W>
QToolButton *tool(W *window, const char *name)
{
    return window->template findChild<QToolButton *>(QLatin1String(name));
}

// Every text of every sheet of a workbook, in order.
QStringList workbookTexts(const QString &fileName)
{
    // The texts run sheet by sheet, row by row, cell by cell. Empty cells are left out, so a
    // position in the list says nothing about a column; the tests only ask whether a text is
    // contained.
    QStringList out;
    const QJsonArray book = readWorkbook(fileName);
    for (int s = 0; s < book.size(); ++s)
        for (const QStringList &row : sheetRows(book, s))
            for (const QString &cell : row)
                if (!cell.isEmpty())
                    out.append(cell);
    return out;
}

// The save dialog as a user fills it: the file's name typed, then Save.
std::function<void(QFileDialog &)> saveAs(const QString &fileName, QStringList *filters = nullptr,
                                          QStringList *offered = nullptr)
{
    // The lambda copies the file name and the two pointers, because it runs long after saveAs has
    // returned. The lists behind the pointers are not copied and must live until the dialog has
    // been answered.
    return [=](QFileDialog &d) {
        if (filters)
            filters->append(d.nameFilters().join(u';'));
        if (offered)
            offered->append(d.selectedFiles().value(0));
        // This comes after the offered name has been read above, since selecting a file replaces
        // the dialog's own proposal.
        d.selectFile(fileName);
        // QFileDialog declares done() protected, so the call goes through QDialog, where it is
        // public. It is virtual, so the file dialog's own version still runs.
        static_cast<QDialog &>(d).done(QDialog::Accepted);
    };
}

} // namespace

class tst_frmReportViewer : public QObject
{
    Q_OBJECT

    TestDatabase m_db;
    // Rebuilt by init and dropped by cleanup, so viewers left open by one test cannot shift the
    // indexes of the next.
    std::unique_ptr<QMdiArea> m_area;
    std::unique_ptr<QTemporaryDir> m_dir;

    // Subwindows are listed in the order they were created, so 0 is the oldest one still open and
    // the indexes move down when one closes. The index must exist; a subwindow that holds another
    // kind of widget gives null.
    frmReportViewer *viewer(int index)
    {
        return qobject_cast<frmReportViewer *>(m_area->subWindowList().value(index)->widget());
    }

private Q_SLOTS:
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        // Fixes the clock at 9 March 2026, 08:30, so nothing that depends on the server's time
        // varies from run to run.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 3, 9), QTime(8, 30)));
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(1000, 800);
        // The area has to be on screen, because a child counts as visible only when its parents
        // are.
        m_area->show();
        // The context holds plain pointers to the connection and the area, so both must exist by
        // now and stay until resetEngine in cleanup.
        setContext({&m_db.conn(), {}, {}, m_area.get()});
        // Cleanup leaves this folder alone; it is deleted with its files when the next test
        // assigns a new one, or with the test object.
        m_dir = std::make_unique<QTemporaryDir>();
    }

    void cleanup()
    {
        // Goes first, while the area and the connection that the context points to are still
        // alive.
        resetEngine();
        m_area.reset();
        m_db.close();
    }

    // Guards against a viewer exporting whatever report is current instead of its own: the second
    // load replaces the current report while the first viewer stays open.
    void twoViewersEachExportTheReportTheyShow()
    {
        loadNurseLogs();
        ShowReport(GroupTree::Hidden, QStringLiteral("Nurse Log"), Output::Viewer);
        loadProcedureRoom();
        ShowReport(GroupTree::Hidden, QStringLiteral("Procedures per OR Room"), Output::Viewer);
        // Both pointers are taken before a window closes, as closing the first would turn
        // viewer(1) into viewer(0).
        frmReportViewer *logs = viewer(0);
        frmReportViewer *rooms = viewer(1);
        QVERIFY(logs && rooms);

        const QString logsFile = m_dir->filePath(QStringLiteral("logs.xls"));
        const QString roomsFile = m_dir->filePath(QStringLiteral("rooms.rtf"));
        QStringList filters;
        MessageScript script;
        // The queue follows the clicks below: the nurse logs' dialog first, then the procedure
        // rooms'.
        script.expectDialog<QFileDialog>(saveAs(logsFile, &filters));
        script.expectDialog<QFileDialog>(saveAs(roomsFile, &filters));
        logs->findChild<QPushButton *>(QStringLiteral("cmdExport"))->click();
        tool(logs, "imgExcel")->click();
        // Closing the older viewer empties the current report; the other still exports its own.
        m_area->subWindowList().at(0)->close();
        QVERIFY(!CurrentReport());
        rooms->findChild<QPushButton *>(QStringLiteral("cmdExport"))->click();
        tool(rooms, "imgRTF")->click();
        QVERIFY(script.done());

        // One entry per dialog. The name filters of a dialog are joined with a semicolon, so these
        // texts also show that each dialog offers just the one format that was clicked.
        QCOMPARE(filters, (QStringList{QStringLiteral("Microsof Excel (*.xls)"), QStringLiteral("Rich Text Format (*.rtf)")}));
        const QStringList logTexts = workbookTexts(logsFile);
        QVERIFY(logTexts.contains(QStringLiteral("NURSE LOGS")));
        // The other report's title must be absent as well, or a file holding both reports would
        // pass.
        QVERIFY(!logTexts.contains(QStringLiteral("PROCEDURES PER OR ROOM")));
        const QString roomText = readRichText(roomsFile);
        QVERIFY(roomText.contains(QStringLiteral("PROCEDURES PER OR ROOM")));
        QVERIFY(roomText.contains(QStringLiteral("CORONARY ARTERY BYPASS GRAFT")));
        QVERIFY(!roomText.contains(QStringLiteral("NURSE LOGS")));
    }

    // PrintExport::Disabled greys the print and export buttons of the viewer control, while the
    // window's separate cmdExport button stays enabled and still writes a file.
    void disabledPrintAndExportLeaveTheWindowsOwnExport()
    {
        loadProcedureRoom();
        ShowReport(GroupTree::Shown, QStringLiteral("Rooms"), Output::Viewer, PrintExport::Disabled);
        frmReportViewer *v = viewer(0);
        QVERIFY(!tool(v, "cmdPrint")->isEnabled());
        QVERIFY(!tool(v, "cmdExportReport")->isEnabled());
        auto *cmdExport = v->findChild<QPushButton *>(QStringLiteral("cmdExport"));
        QVERIFY(cmdExport->isEnabled());

        const QString file = m_dir->filePath(QStringLiteral("rooms.xls"));
        MessageScript script;
        script.expectDialog<QFileDialog>(saveAs(file));
        cmdExport->click();
        tool(v, "imgExcel")->click();
        QVERIFY(script.done());
        QVERIFY(workbookTexts(file).contains(QStringLiteral("Total procedure assignments: 8")));
    }

    void theViewerControlsOwnExportAsksForAFileToo()
    {
        loadProcedureRoom();
        ShowReport(GroupTree::Hidden, QStringLiteral("Rooms"), Output::Viewer);
        frmReportViewer *v = viewer(0);
        QToolButton *control = tool(v, "cmdExportReport");
        QVERIFY(control->isEnabled() && tool(v, "cmdPrint")->isEnabled());
        const QString file = m_dir->filePath(QStringLiteral("rooms.rtf"));
        MessageScript script;
        script.expectDialog<QFileDialog>(saveAs(file));
        // Triggering the action directly avoids popping up the menu. Entry 1 is the rich text one,
        // which the read below confirms.
        control->menu()->actions().at(1)->trigger();
        QVERIFY(script.done());
        QVERIFY(readRichText(file).contains(QStringLiteral("PROCEDURES PER OR ROOM")));
    }

    void thePanelOpensClosesAndHidesWhenExportLosesTheFocus()
    {
        loadProcedureRoom();
        ShowReport(GroupTree::Hidden, QStringLiteral("Rooms"), Output::Viewer);
        frmReportViewer *v = viewer(0);
        m_area->activateWindow();
        // A widget has the focus only in the active window, so without this wait the hasFocus
        // check below could fail by timing.
        QVERIFY(QTest::qWaitForWindowActive(m_area.get()));
        auto *cmdExport = v->findChild<QPushButton *>(QStringLiteral("cmdExport"));
        auto *pctMore = v->findChild<QFrame *>(QStringLiteral("pctMore"));
        QVERIFY(pctMore->isHidden());
        QCOMPARE(tool(v, "imgExcel")->text(), QStringLiteral("Export Report to Microsoft Excel Document"));
        QCOMPARE(tool(v, "imgRTF")->text(), QStringLiteral("Export Report to Rich Text Format"));

        QTest::mouseClick(cmdExport, Qt::LeftButton);
        QVERIFY(pctMore->isVisible());
        // The button must keep the focus while the panel is open, since losing it is what hides
        // the panel.
        QVERIFY(cmdExport->hasFocus());
        QTest::mouseClick(cmdExport, Qt::LeftButton);
        QVERIFY(pctMore->isHidden());
        QTest::mouseClick(cmdExport, Qt::LeftButton);
        QVERIFY(pctMore->isVisible());
        // Moves the focus to a neighbour without any click on the button, so only the focus change
        // can have hidden the panel.
        v->CRViewer1->findChild<QComboBox *>(QStringLiteral("cboZoom"))->setFocus();
        QVERIFY(pctMore->isHidden());
    }

    void aCancelledDialogWritesNothingAndTheLastNameIsOfferedAgain()
    {
        loadProcedureRoom();
        ShowReport(GroupTree::Hidden, QStringLiteral("Rooms"), Output::Viewer);
        frmReportViewer *v = viewer(0);
        const QString file = m_dir->filePath(QStringLiteral("rooms.xls"));
        QStringList offered;
        MessageScript script;
        // The first dialog picks a name and then cancels, which shows that a chosen name alone
        // writes nothing.
        script.expectDialog<QFileDialog>([&](QFileDialog &d) {
            offered.append(d.selectedFiles().value(0));
            d.selectFile(file);
            d.reject();
        });
        script.expectDialog<QFileDialog>(saveAs(file, nullptr, &offered));
        script.expectDialog<QFileDialog>([&](QFileDialog &d) {
            offered.append(d.selectedFiles().value(0));
            d.reject();
        });
        tool(v, "imgExcel")->click();
        // Checked between the clicks, because the next one writes this very file.
        QVERIFY(!QFile::exists(file));
        tool(v, "imgExcel")->click();
        QVERIFY(QFile::exists(file));
        tool(v, "imgRTF")->click();
        QVERIFY(script.done());
        QVERIFY(!QFileInfo(offered.at(0)).isFile());
        // The name saved last comes back with the extension of the new format: after rooms.xls the
        // rich text dialog proposes rooms.rtf. The first offer, before anything was saved, only
        // has to be no existing file.
        QCOMPARE(offered.at(2), m_dir->filePath(QStringLiteral("rooms.rtf")));
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("rooms.rtf"))));
    }

    void aFailedExportSaysSo()
    {
        loadProcedureRoom();
        ShowReport(GroupTree::Hidden, QStringLiteral("Rooms"), Output::Viewer);
        MessageScript script;
        // /proc takes no new files, not even from root, so the export fails on any Linux account.
        // The message is queued second because it follows the accepted dialog.
        script.expectDialog<QFileDialog>(saveAs(QStringLiteral("/proc/rooms.xls")));
        script.expectMessage(QStringLiteral("The report cannot be exported to \"/proc/rooms.xls\": No such file or directory"
                                            "\r\n\r\nPlease notify your IT department."),
                             QStringLiteral("Notification"), ui::Icon::Information);
        tool(viewer(0), "imgExcel")->click();
        QVERIFY(script.done());
        QVERIFY(!QFile::exists(QStringLiteral("/proc/rooms.xls")));
    }

    void theViewerStartsAtFullSizeAndZooms()
    {
        loadProcedureRoom();
        ShowReport(GroupTree::Hidden, QStringLiteral("Rooms"), Output::Viewer);
        frmReportViewer *v = viewer(0);
        auto *zoom = v->CRViewer1->findChild<QComboBox *>(QStringLiteral("cboZoom"));
        auto *page = v->CRViewer1->findChild<PageView *>(QStringLiteral("pageView"));
        QCOMPARE(v->CRViewer1->zoom(), 100);
        QCOMPARE(zoom->currentText(), QStringLiteral("100%"));
        const int width = page->width();
        zoom->setCurrentIndex(zoom->findData(200));
        // Setting the index in code does not emit activated(), which Qt sends only for a user's
        // choice, so the test sends it itself.
        Q_EMIT zoom->activated(zoom->currentIndex());
        QCOMPARE(v->CRViewer1->zoom(), 200);
        // Widths are whole pixels, so doubling is not exact: 816.4 shown as 816 becomes 1632.8,
        // shown as 1633, one more than 2 * 816.
        QVERIFY(qAbs(page->width() - 2 * width) <= 2);
    }

    void theMedicationSheetViewerExportsAndAlwaysPrints()
    {
        loadProcedureRoom();
        const QString file = m_dir->filePath(QStringLiteral("sheet.xls"));
        bool printable = false;
        MessageScript script;
        // This window is modal and ShowReport returns only after it closes, so everything done in
        // it is scripted beforehand. The file dialog queued second opens while this callback is
        // still running.
        script.expectDialog<frmReportMedicationsheet>([&](frmReportMedicationsheet &sheet) {
            // Kept for a check after the show, because QVERIFY in here would only leave the lambda
            // and let the test go on.
            printable = tool(&sheet, "cmdPrint")->isEnabled() && tool(&sheet, "cmdExportReport")->isEnabled();
            sheet.findChild<QPushButton *>(QStringLiteral("cmdExport"))->click();
            tool(&sheet, "imgExcel")->click();
            // Ends the modal window; without it ShowReport would not return.
            sheet.reject();
        });
        script.expectDialog<QFileDialog>(saveAs(file));
        ShowReport(GroupTree::Hidden, QStringLiteral("Rooms"), Output::MedicationSheet, PrintExport::Disabled);
        QVERIFY(script.done());
        QVERIFY(printable);
        QVERIFY(workbookTexts(file).contains(QStringLiteral("PROCEDURES PER OR ROOM")));
        QVERIFY(!CurrentReport());
    }
};

SURGIVANT_TEST_MAIN(tst_frmReportViewer)
#include "tst_frmReportViewer.moc"
