/*
 * Drives the stock monitoring dialog against a demo database and checks what the user would see:
 * the printed report, the prompt for a missing choice, and the box for a failed query. The tests
 * start the dialog through ui::execModal, and handlers registered beforehand with a MessageScript
 * or a RecordingSeam press its buttons. Report checks flatten the viewer's document into a list of
 * texts and look for headings and a detail line in it. The database, session settings and report
 * context are rebuilt before every test and the report is released after it.
 */
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "PageDocument.h"
#include "ReportEngine.h"
#include "ReportPreview.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmReportMedicationsheet.h"
#include "frmStockMonitoring.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace shell;

namespace {

// Keeps page and item order, which itemLine relies on to find the columns of a line side by side.
// Empty texts are dropped, so a blank column would shift the later ones left.
QStringList texts(const reports::PageDocument &pages)
{
    QStringList out;
    for (const reports::PageDocument::Page &page : pages.pages)
        for (const reports::PageDocument::Item &item : page.items)
            if (item.kind == reports::PageDocument::Item::Kind::Text && !item.text.isEmpty())
                out.append(item.text);
    return out;
}

// The texts of the detail line that starts with the item's code.
QStringList itemLine(const QStringList &t, const QString &code)
{
    // Takes the first exact match of the code. A missing code gives an empty list, so the caller's
    // comparison fails and shows the difference.
    const qsizetype at = t.indexOf(code);
    return at < 0 ? QStringList() : t.mid(at, 6);
}

// Answers every box with OK and records it, for a box whose text is the database's own and so differs
// between the engines.
class RecordingSeam : public ui::Seam
{
public:
    // The previous seam is saved before this one takes its place, and the destructor puts it back,
    // so nested seams must be destroyed in reverse order.
    explicit RecordingSeam(std::function<void(QDialog &)> fill) : m_previous(ui::installedSeam()), m_fill(std::move(fill))
    {
        ui::installSeam(this);
    }
    ~RecordingSeam() override { ui::installSeam(m_previous); }

    QMessageBox::StandardButton message(QWidget *, const ui::MessageRequest &request) override
    {
        shown.append(request);
        return QMessageBox::Ok;
    }
    // Runs no event loop: m_fill must press the buttons itself, and the result is whatever those
    // clicks left in the dialog.
    int modal(QDialog &dialog) override
    {
        dialog.show();
        m_fill(dialog);
        dialog.hide();
        return dialog.result();
    }

    QList<ui::MessageRequest> shown;

private:
    ui::Seam *m_previous;
    std::function<void(QDialog &)> m_fill;
};

} // namespace

class tst_frmStockMonitoring : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so no row sees the
    // state of another.
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 3, 9), QTime(8, 30)));
        // Must follow the demo load and precede the read of HospitalInfo, whose name and address
        // go into the report context.
        core::LoadHospitalSettings();
        const core::HospitalInfoRecord &hospital = core::session().HospitalInfo;
        reports::setContext({&m_db.conn(), hospital.Company, hospital.Address1, nullptr});
    }

    void cleanup()
    {
        // The report goes before the connection that the report context points to is closed.
        reports::ReleaseCurrentReport();
        m_db.close();
    }

    void viewShowsTheStockOfTheChosenRevenue_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("heading");
        // Code and name, then the four figures as formatted text. For Cefazolin, 50 on hand at
        // 180.00 gives 9,000.00; the 2 issued do not enter the value.
        QTest::addColumn<QStringList>("line");
        // An item of the other revenue or otherwise outside the chosen one, which proves that the
        // report is filtered.
        QTest::addColumn<QString>("absent");
        QTest::addColumn<QString>("total");
        // On hand, issued (issues less returns and reversals), unit cost, value.
        QTest::newRow("OR Medicines") << 0 << "OR MEDICINES (OM)"
                                      << QStringList{"10003", "Cefazolin 1 g vial", "50", "2", "180.00", "9,000.00"}
                                      << "Cefuroxime 750 mg vial" << "Items: 9";
        QTest::newRow("OR Supplies") << 1 << "OR SUPPLIES (OS)"
                                     << QStringList{"50002", "Gauze pad 4 x 4, sterile", "200", "8", "60.00", "12,000.00"}
                                     << "Cefazolin 1 g vial" << "Items: 6";
    }

    void viewShowsTheStockOfTheChosenRevenue()
    {
        QFETCH(int, option);
        QFETCH(QString, heading);
        QFETCH(QStringList, line);
        QFETCH(QString, absent);
        QFETCH(QString, total);
        frmStockMonitoring dialog;
        QStringList shown;
        bool printable = false;
        MessageScript script;
        // A failed check inside a handler returns only from the handler, so the outer test carries
        // on but is still marked as failed.
        script.expectDialog<frmStockMonitoring>([&](frmStockMonitoring &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Stock Monitoring"));
            d.optLocations[option]->setChecked(true);
            d.cmdBtn[0]->click();
        });
        script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Stocks Monitoring"));
            QVERIFY(!viewer.CRViewer1->isGroupTreeVisible());
            printable = viewer.CRViewer1->isPrintEnabled() && viewer.CRViewer1->isExportEnabled();
            // The texts are copied out while the viewer is open, because the report is expected to
            // be gone once the dialog returns.
            shown = texts(*viewer.CRViewer1->document());
            viewer.reject();
        });
        QCOMPARE(ui::execModal(dialog), int(QDialog::Accepted));
        QVERIFY(script.done());
        QVERIFY(printable);
        for (const QString &t : {QStringLiteral("Mercy Valley General Hospital"), QStringLiteral("STOCK MONITORING"), heading, total})
            QVERIFY2(shown.contains(t), qPrintable(t));
        QCOMPARE(itemLine(shown, line.first()), line);
        QVERIFY(!shown.contains(absent));
        QVERIFY(!reports::CurrentReport());
    }

    void viewWithoutAChoiceAsksForOne()
    {
        frmStockMonitoring dialog;
        MessageScript script;
        script.expectDialog<frmStockMonitoring>([&](frmStockMonitoring &d) {
            QVERIFY(!d.optLocations[0]->isChecked() && !d.optLocations[1]->isChecked());
            d.cmdBtn[0]->click();
            // The first button must leave the dialog open after the notice; the second then closes
            // it as rejected.
            QVERIFY(d.isVisible());
            d.cmdBtn[1]->click();
        });
        script.expectMessage(QStringLiteral("Please select revenue to view stock monitoring."), QStringLiteral("Notification"),
                             ui::Icon::Information);
        QCOMPARE(ui::execModal(dialog), int(QDialog::Rejected));
        QVERIFY(script.done());
        QVERIFY(!reports::CurrentReport());
    }

    void aFailingReportIsShownAndTheDialogStaysOpen()
    {
        // Renaming the table makes the report's query fail with a real database error.
        m_db.conn().executeScript(QStringLiteral("ALTER TABLE BUILD_FILE..tbCoRevenueCode RENAME TO tbCoRevenueCodeGone"));
        frmStockMonitoring dialog;
        bool stayedOpen = false;
        RecordingSeam seam([&](QDialog &) {
            dialog.optLocations[1]->setChecked(true);
            dialog.cmdBtn[0]->click();
            stayedOpen = dialog.isVisible();
            dialog.cmdBtn[1]->click();
        });
        ui::execModal(dialog);
        QVERIFY(stayedOpen);
        // Stops the test here if no box was shown, before at(0) is read.
        QCOMPARE(seam.shown.size(), 1);
        QCOMPARE(seam.shown.at(0).title, QStringLiteral("Notification"));
        // The engines word the error differently and may change the case of names, so only the
        // table name and the fixed ending are checked.
        QVERIFY(seam.shown.at(0).text.contains(QStringLiteral("tbcorevenuecode"), Qt::CaseInsensitive));
        QVERIFY(seam.shown.at(0).text.endsWith(QStringLiteral("\r\n\r\nPlease notify your IT department.")));
    }
};

SURGIVANT_TEST_MAIN(tst_frmStockMonitoring)
#include "tst_frmStockMonitoring.moc"
