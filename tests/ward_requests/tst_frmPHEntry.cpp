/*
 * Drives the pharmacy request entry form through its widgets and checks its Save caption, line
 * deletion, typing rules and first-package test. Each test seeds the database, then calls the
 * shared open helper, which queues a callback on a message script and opens the form through the
 * screen registry. The callback works on the live form and clicks cmdMedOption1 to close it, after
 * which the test checks what was captured or written. Setup has to come before the open call, and
 * each message has to be expected before the click or key that raises it.
 */
#include "ChargeEntryGrid.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "RequestEntryGridPolicy.h"
#include "ScreenRegistry.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "WardRequestsScreens.h"
#include "frmPHEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ward_requests::frmPHEntry;
using namespace ward_requests;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString NoEntries = QStringLiteral("Row cannot be deleted because there are no entries yet.");
const QString Sure = QStringLiteral("Are you sure to delete the request?");

} // namespace

// Qt Test calls init before and cleanup after each test function and each of its data rows, so the
// one database object is opened anew every time.
class tst_frmPHEntry : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The entry screen as the menu opens it, for the demo-free admission A1 unless told.
    void open(std::function<void(frmPHEntry &)> fill, const QString &hospNum = QStringLiteral("H1"), MessageScript *outer = nullptr)
    {
        // Stays null when the caller passes a script. The caller then checks done() itself, since
        // only a script created here is checked at the end.
        std::unique_ptr<MessageScript> own;
        MessageScript &script = outer ? *outer : *(own = std::make_unique<MessageScript>());
        // Queued before the screen is opened, because the callback has to be waiting when the form
        // appears.
        script.expectDialog<frmPHEntry>(std::move(fill));
        core::screens().open(QStringLiteral("frmPHEntry"), nullptr,
                             {{QStringLiteral("txtId"), QStringLiteral("A1")}, {QStringLiteral("txtPno"), hospNum},
                              {QStringLiteral("txtPatient"), QStringLiteral("CRUZ, ANA")}, {QStringLiteral("InOut"), QStringLiteral("I")}});
        if (own)
            QVERIFY(own->done());
    }
    static controls::FlexGrid &grid(frmPHEntry &form) { return *form.findChild<controls::FlexGrid *>(QStringLiteral("mshflexEntry")); }
    static QLineEdit *editor(frmPHEntry &form) { return form.findChild<QLineEdit *>(QStringLiteral("txtEntry")); }
    // Lines as the item entry leaves them.
    static void putLines(frmPHEntry &form, const QStringList &codes)
    {
        // Row 0 is the heading, so three codes need four rows, with code i placed in row i + 1.
        // LineCount is kept by the form apart from the grid and must be set to match.
        controls::FlexGrid &g = grid(form);
        g.setRows(int(codes.size()) + 1);
        for (int i = 0; i < codes.size(); ++i) {
            g.setTextMatrix(i + 1, LineColumn, QString::number(i + 1));
            g.setTextMatrix(i + 1, CodeColumn, codes.at(i));
            g.setTextMatrix(i + 1, ItemDescriptionColumn, QStringLiteral("ITEM ") + codes.at(i));
        }
        form.entry().LineCount = int(codes.size());
    }
    static QStringList lines(frmPHEntry &form)
    {
        // Gives one "number:code" text per row below the heading. An emptied first line reads
        // "1:".
        QStringList out;
        for (int row = 1; row < grid(form).Rows(); ++row)
            out << grid(form).TextMatrix(row, LineColumn) + u':' + grid(form).TextMatrix(row, CodeColumn);
        return out;
    }
    // Adds the row counts of both tables, so zero means that neither holds a row.
    int written() { return m_db.count(QStringLiteral("STATION..tbNurseLogBook")) + m_db.count(QStringLiteral("STATION..tbNurseCommunicationFile")); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        ward_requests::registerWardRequestScreens();
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount) VALUES ('H', 'H', 1)")));
        // The caption test changes this row with an UPDATE, which would have nothing to act on
        // without it.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (PrintPHCSRequest) VALUES (0)")));
    }
    void cleanup() { m_db.close(); }

    // The caption says what Save will do, as the configuration stands when the screen opens.
    void theSaveCaptionFollowsTheSetting_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("caption");
        // loaded is the value in the session and stored the one in the table. The last two rows
        // make them disagree, and the expected caption follows stored.
        QTest::newRow("off") << false << false << "&Save";
        QTest::newRow("on") << true << true << "Save/&Print";
        QTest::newRow("switched on since the menu loaded") << false << true << "Save/&Print";
        QTest::newRow("switched off since the menu loaded") << true << false << "&Save";
    }
    void theSaveCaptionFollowsTheSetting()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, stored);
        core::session().NursingSettings.PrintPHCSRequest = loaded;
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET PrintPHCSRequest = ?"), {stored ? 1 : 0}));
        open([](frmPHEntry &form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("Pharmacy Request Entry"));
            QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
            QVERIFY(form.findChild<QLabel *>(QStringLiteral("Label1"))->text().startsWith(u"Upon hitting the SAVE button"));
            QTEST(form.findChild<QPushButton *>(QStringLiteral("cmdMedOption0"))->text(), "caption");
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
        });
    }

    // F3 anywhere is Delete: nothing to delete on an empty line; the only line is emptied and stays;
    // a line among others goes and the lines are numbered again, after No as after Yes.
    void deleteAsksAndRenumbers()
    {
        MessageScript script;
        open([&](frmPHEntry &form) {
            script.expectMessage(NoEntries, Notification, ui::Icon::Information);
            QTest::keyClick(editor(form), Qt::Key_F3);
            // The dialog expectation is already used up inside its own callback, so done() here
            // speaks for the message alone.
            QVERIFY(script.done());

            putLines(form, {QStringLiteral("10001")});
            script.expectMessage(Sure, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes);
            QTest::keyClick(editor(form), Qt::Key_F3);
            // The row survives with its number, while its code and description are cleared.
            QCOMPARE(lines(form), QStringList{"1:"});
            QCOMPARE(grid(form).TextMatrix(1, ItemDescriptionColumn), QString());
            QVERIFY(!editor(form)->isVisible());

            putLines(form, {QStringLiteral("10001"), QStringLiteral("10002"), QStringLiteral("10003")});
            // A wrong number is planted in row 3 so that renumbering can be seen: after No it
            // reads 3 again, though all three codes are still there.
            grid(form).setTextMatrix(3, LineColumn, QStringLiteral("7"));
            // Picks 10002 as the line to delete. It stays current after No, so the second click
            // removes it.
            grid(form).setRow(2);
            script.expectMessage(Sure, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::No);
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption2"))->click();
            QCOMPARE(lines(form), (QStringList{"1:10001", "2:10002", "3:10003"}));
            QCOMPARE(form.entry().LineCount, 3);
            script.expectMessage(Sure, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes);
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption2"))->click();
            // 10003 moves up from row 3 to row 2 and takes number 2, and LineCount falls from 3 to
            // 2.
            QCOMPARE(lines(form), (QStringList{"1:10001", "2:10003"}));
            QCOMPARE(form.entry().LineCount, 2);
            QVERIFY(!editor(form)->isVisible());
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
        }, QStringLiteral("H1"), &script);
        QVERIFY(script.done());
    }

    // No field takes an apostrophe; Close writes nothing and asks nothing.
    void typingAndClosingWriteNothing()
    {
        MessageScript script;
        open([&](frmPHEntry &form) {
            QTest::keyClicks(editor(form), QStringLiteral("a'b"));
            // The apostrophe is dropped and the letters are turned into capitals.
            QCOMPARE(editor(form)->text(), QStringLiteral("AB"));
            putLines(form, {QStringLiteral("10001")});
            grid(form).setCol(RemarksColumn);
            QVERIFY(editor(form)->isVisible());
            QTest::keyClicks(editor(form), QStringLiteral("it's"));
            // The exact match also shows that the AB typed earlier is not carried into the remarks
            // cell.
            QCOMPARE(editor(form)->text(), QStringLiteral("ITS"));
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
        }, QStringLiteral("H1"), &script);
        QVERIFY(script.done());
        QCOMPARE(written(), 0);
    }

    void firstPackagePatientOfTheDemo_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<bool>("firstPackage");
        QTest::newRow("first package, setting on") << true << "100005" << true;
        QTest::newRow("first package, setting off") << false << "100005" << false;
        QTest::newRow("second package, setting on") << true << "100007" << false;
    }
    void firstPackagePatientOfTheDemo()
    {
        QFETCH(bool, setting);
        QFETCH(QString, hospNum);
        QVERIFY(m_db.loadDemo());
        // Clears whatever the demo data may hold for this field, so that the setting column alone
        // decides whether the row exists.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'NurseCheckZPDFirstPackage'")));
        if (setting)
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                                {{QStringLiteral("Field"), QStringLiteral("NurseCheckZPDFirstPackage")}, {QStringLiteral("value"), QStringLiteral("Y")}}));
        // In the first two data rows this start is the opposite of the expected answer, so they
        // pass only if the callback overwrites it.
        bool found = !setting;
        open([&](frmPHEntry &form) {
            found = form.FirstPackagePatient();
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
        }, hospNum);
        QTEST(found, "firstPackage");
    }
};

// The class is declared with Q_OBJECT in a source file, so its moc output has to be included here,
// after the class definition.
SURGIVANT_TEST_MAIN(tst_frmPHEntry)
#include "tst_frmPHEntry.moc"
