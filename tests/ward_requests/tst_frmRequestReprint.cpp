/*
 * Tests the reprinting of ward request forms: the list of an admission's saved requests, the items
 * of the clicked one, and the duplicate printed after the user validates. init() stores its
 * requests through SendWardRequests at fixed server times, so the lists and the printed page can
 * be compared with exact texts. Each test opens the screen through open() and works inside the
 * dialog handler, queueing the validation, message or report viewer before pressing Reprint. The
 * printed page is captured as a text dump while the viewer is open and compared with a stored
 * reference afterwards.
 */
#include "PharmacyRequestFixture.h"
#include "ReferenceDump.h"
#include "ReportEngine.h"
#include "ReportPreview.h"
#include "PageDocument.h"
#include "TestMain.h"
#include "WardRequestSave.h"
#include "frmReportMedicationsheet.h"
#include "frmRequestReprint.h"

using namespace ward_requests;
using Fixture = PharmacyRequestFixture;

namespace {

const QString Notification = QStringLiteral("Notification");

// Returns a reference without checking, so the name has to be that of a grid on the form.
controls::FlexGrid &list(frmRequestReprint &form, const char *name)
{
    return *form.findChild<controls::FlexGrid *>(QLatin1String(name));
}

// Row 0 is the heading row. Column 0 is left out, so the first text returned belongs to grid
// column 1, and hidden columns are included with the rest.
QStringList rowTexts(controls::FlexGrid &grid, int row)
{
    QStringList cells;
    for (int col = 1; col < grid.Cols(); ++col)
        cells << grid.TextMatrix(row, col).trimmed();
    return cells;
}

// The user's click on a data row of the list (1 is the first).
void clickRow(controls::FlexGrid &grid, int row)
{
    // Grid rows count the heading as 0, while the model starts with the first data row, so grid
    // row 2 is model row 1. The click goes to the viewport, which is where a Qt item view receives
    // its mouse events.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row - 1, 1)).center());
}

} // namespace

class tst_frmRequestReprint : public QObject
{
    Q_OBJECT

    Fixture f;

    // Stores one request with a line for each item, so two item codes give a save whose "No. of
    // Items" is 2. Only pharmacy lines get a frequency, which is why the central supply row
    // expects an empty text there.
    void send(const QString &revenue, const QTime &at, const QString &user, const QStringList &items, const QString &idNum = QStringLiteral("A1"))
    {
        // The server time is fixed before saving, as it becomes the "Date/Time Requested" by which
        // the tests tell the saves apart.
        f.db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), at));
        // The fields are filled by position, here and in the lines below, so a change in the order
        // of the struct's members has to be followed in these lists.
        WardRequestSave save{QStringLiteral("H1"), idNum, QStringLiteral("I"), revenue, QStringLiteral("D100"),
                             QStringLiteral("DELA CRUZ, JOSE"), user, QStringLiteral("OR"), {}, {}, {}, QStringLiteral("RN100")};
        for (const QString &item : items)
            save.Lines.append({item, QStringLiteral("ITEM ") + item, revenue == u"PH" ? QStringLiteral("Q8") : QString(),
                               QStringLiteral("3"), QStringLiteral("150"), QStringLiteral("AFTER MEALS"), QStringLiteral("0"),
                               QStringLiteral("N")});
        SendWardRequests(f.db.conn(), save);
    }
    // The caller passes in its script, so that the work handler can queue further steps on the
    // same one. Only the revenue and the admission vary; the other patient details are the same
    // fixed texts even for A2.
    void open(MessageScript &script, const QString &revenue, const QString &idNum, std::function<void(frmRequestReprint &)> work)
    {
        script.expectDialog<frmRequestReprint>(std::move(work));
        core::screens().open(QStringLiteral("frmRequestReprint"), nullptr,
                             {{QStringLiteral("RevenueID"), revenue}, {QStringLiteral("txtId"), idNum},
                              {QStringLiteral("txtPno"), QStringLiteral("H1")}, {QStringLiteral("txtPatient"), QStringLiteral("CRUZ, ANA")},
                              {QStringLiteral("txtAge"), QStringLiteral("34")}, {QStringLiteral("txtSex"), QStringLiteral("F")},
                              {QStringLiteral("txtRoom"), QStringLiteral("301")}, {QStringLiteral("txtPxAccount"), QStringLiteral("PERSONAL")},
                              {QStringLiteral("InOut"), QStringLiteral("I")}});
    }
    static void close(frmRequestReprint &form) { form.findChild<QPushButton *>(QStringLiteral("cmdClose"))->click(); }
    static void reprint(frmRequestReprint &form) { form.findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click(); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(f.open());
        // The report context keeps the address of the fixture's connection, so it is set only
        // after the fixture is open, and cleanup() resets the engine before closing it.
        reports::setContext({&f.db.conn(), QStringLiteral("GENERAL HOSPITAL"), QStringLiteral("MAIN STREET"), nullptr});
        QVERIFY(validation::addUser(f.db, QStringLiteral("RN200"), QStringLiteral("secret"), QStringLiteral("|1|"),
                                    QStringLiteral("29"), QStringLiteral("Santos"), QStringLiteral("Bea")));
        // A1 gets two pharmacy saves and one central supply save. The A2 save has a pharmacy
        // request only: it must stay out of A1's list, and it leaves A2 without central supply
        // requests for the empty case.
        send(QStringLiteral("PH"), QTime(9, 0), QStringLiteral("RN100"), {QStringLiteral("10001"), QStringLiteral("10007")});
        send(QStringLiteral("PH"), QTime(11, 30), QStringLiteral("RN200"), {QStringLiteral("10003")});
        send(QStringLiteral("CS"), QTime(10, 0), QStringLiteral("RN100"), {QStringLiteral("50001")});
        send(QStringLiteral("PH"), QTime(10, 0), QStringLiteral("RN100"), {QStringLiteral("10005")}, QStringLiteral("A2"));
    }
    void cleanup()
    {
        reports::resetEngine();
        f.close();
    }

    // Without requests the lists keep their empty layouts; a click finds nothing and Reprint asks for a
    // transaction.
    void anAdmissionWithoutRequestsHasNothingToReprint()
    {
        MessageScript script;
        open(script, QStringLiteral("CS"), QStringLiteral("A2"), [&](frmRequestReprint &form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("REQUEST FORM REPRINTING"));
            controls::FlexGrid &saves = list(form, "mshPerTransaction");
            controls::FlexGrid &items = list(form, "mshDetailed");
            QCOMPARE(rowTexts(saves, 0), (QStringList{"Date/Time Requested", "Requesting Nurse", "No. of Items"}));
            // An empty list still has two rows: the heading and one blank row, which is the one
            // clicked below.
            QCOMPARE(saves.Rows(), 2);
            QCOMPARE(rowTexts(items, 0), (QStringList{"Code", "Description", "Frequency", "Quantity", "Remarks"}));
            // Column 3 is the frequency, which has no width for central supply although its
            // heading text is still there.
            QCOMPARE(items.ColWidth(3), 0);
            clickRow(saves, 1);
            QCOMPARE(items.Rows(), 2);
            script.expectMessage(QStringLiteral("Please select request transaction to reprint."), Notification, ui::Icon::Information);
            reprint(form);
            close(form);
        });
        QVERIFY(script.done());
    }

    // The admission's saves of the department, newest first; the clicked one's items, and its duplicate
    // after the validation, whichever row is current in the list by then.
    void theClickedSaveIsReprinted_data()
    {
        // The row names are also the names of the references for the printed page, so renaming a
        // row means renaming its reference. In the pharmacy row the second save is clicked, the
        // older one with two items, so that printing the newest by mistake would show.
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QStringList>("saves");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("caption");
        QTest::newRow("reprint_pharmacy") << "PH"
                                          << QStringList{"12/27/2026 11:30:00 AM|Santos, Bea|1", "12/27/2026 09:00:00 AM|Cruz, Ana|2"}
                                          << 2 << QStringList{"10001|ITEM 10001|Q8|3|AFTER MEALS", "10007|ITEM 10007|Q8|3|AFTER MEALS"}
                                          << "PHARMACY REQUEST FORM";
        QTest::newRow("reprint_central_supply") << "CS" << QStringList{"12/27/2026 10:00:00 AM|Cruz, Ana|1"} << 1
                                                << QStringList{"50001|ITEM 50001||3|AFTER MEALS"} << "CENTRAL SUPPLIES REQUEST FORM";
    }
    void theClickedSaveIsReprinted()
    {
        QFETCH(QString, revenue);
        QFETCH(QStringList, saves);
        QFETCH(int, clicked);
        QFETCH(QStringList, items);
        QFETCH(QString, caption);
        MessageScript script;
        QString dump;
        open(script, revenue, QStringLiteral("A1"), [&](frmRequestReprint &form) {
            controls::FlexGrid &list1 = list(form, "mshPerTransaction");
            controls::FlexGrid &list2 = list(form, "mshDetailed");
            QStringList shown;
            // Only the first three columns are compared; the fourth is checked just below to have
            // no width.
            for (int row = 1; row < list1.Rows(); ++row)
                shown << rowTexts(list1, row).mid(0, 3).join(u'|');
            QCOMPARE(shown, saves);
            QCOMPARE(list1.ColWidth(4), 0);
            clickRow(list1, clicked);
            QStringList listed;
            for (int row = 1; row < list2.Rows(); ++row)
                listed << rowTexts(list2, row).join(u'|');
            QCOMPARE(listed, items);
            QCOMPARE(list2.ColWidth(3) > 0, revenue == u"PH");
            // Another row made current without a click: the shown save is the one printed.
            list1.setRow(1);
            // The validation is queued before the viewer because the script's steps come in that
            // order once Reprint is pressed.
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            // The dump has to be taken here, while the viewer and its document exist; reject()
            // then closes the viewer so that the reprint can finish.
            script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
                QCOMPARE(viewer.windowTitle(), caption);
                dump = viewer.CRViewer1->document()->dump();
                viewer.reject();
            });
            // A newer save arrives between the click and the reprint. With the newest on top, the
            // clicked pharmacy save moves from row 2 to row 3, so the reprint must not rely on the
            // row number.
            send(revenue, QTime(12, 0), QStringLiteral("RN100"), {QStringLiteral("10006")});
            reprint(form);
            // The list has been loaded again by now: heading, old saves and the new one, which
            // makes 2 + 2 = 4 rows for pharmacy and 1 + 2 = 3 for central supply.
            QCOMPARE(list1.Rows(), saves.size() + 2);
            close(form);
        });
        QVERIFY(script.done());
        QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QString::fromLatin1(QTest::currentDataTag())));
    }

    // Selects a save first, so that the refusal comes from the wrong password and not from a
    // missing selection. No report viewer is queued, as none may open.
    void aRefusedValidationPrintsNothing()
    {
        MessageScript script;
        open(script, QStringLiteral("PH"), QStringLiteral("A1"), [&](frmRequestReprint &form) {
            clickRow(list(form, "mshPerTransaction"), 1);
            validation::expectRefusedValidation(script, QStringLiteral("RN100"), QStringLiteral("wrong"));
            reprint(form);
            close(form);
        });
        QVERIFY(script.done());
    }
};

// The generated moc code is included after the class for the same reason as in any .cpp that
// declares a Q_OBJECT class itself.
SURGIVANT_TEST_MAIN(tst_frmRequestReprint)
#include "tst_frmRequestReprint.moc"
