/*
 * Takes the main window from login through the patient list, the chart and Post Charges, and
 * checks that a save moves the label from 4127 to 4128. Dialogs and messages are queued in
 * MessageScript before the step that raises them, so the answer is ready when they open, and
 * script.done() then shows that the queue was used up. The other screens open as children of the
 * main window and are waited for with the QTRY macros. init and cleanup give the test its own demo
 * database, program folder and process state, and undo them afterwards.
 */
#include "AllScreens.h"
#include "ChargeEntryGrid.h"
#include "ComponentFactory.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "ProgramFolder.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmCharge.h"
#include "frmFinal.h"
#include "frmLogin.h"
#include "frmPickList.h"
#include "frmRequestingDoctor.h"
#include "frmSearch.h"
#include "frmSplash.h"
#include "mdiORMenu.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using shell::mdiORMenu;

// The main window of a workstation over the demo hospital, with every screen the program registers:
// what a save of Post Charges, opened from the chart, shows on the main window's "Next Charge Slip #".
class tst_NextChargeSlipLabel : public QObject
{
    Q_OBJECT

    TestDatabase m_db;
    // One directory for the whole run. QTemporaryDir deletes it when the test object is destroyed,
    // which is after cleanup has released the program folder.
    QTemporaryDir m_folder;

    // The empty endProgram matters: a request to end the program then does nothing to the test
    // process.
    shell::StartupEnvironment environment()
    {
        shell::StartupEnvironment env = program_folder::environment(m_folder);
        env.version = QVersionNumber(8, 0, 160);
        env.factory = &components::ComponentFactory::installed();
        env.endProgram = [] {};
        return env;
    }

    // Asks the database anew on each call, so the stored number is checked apart from what the
    // label shows.
    qint64 counter() { return m_db.scalar(QStringLiteral("SELECT ChargeSlip FROM STATION..tbORChargeSlip")).toLongLong(); }

    // The box is emptied first because keyClicks adds to the text already there. Return then
    // commits the entry.
    static void typeInto(QLineEdit *box, const QString &text)
    {
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

private Q_SLOTS:
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        // No holiday greeting, whatever the day the test runs on.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM BUILD_FILE..tbHolidays")));
        // Takes the database as an argument, so it comes after the demo rows are loaded.
        QVERIFY(program_folder::prepare(m_folder, m_db));
        app::registerAllScreens();
    }
    void cleanup()
    {
        // The program folder is released while the database is still open, in the reverse order of
        // init.
        program_folder::release();
        core::resetProcessState();
        m_db.close();
    }

    void aSaveFromTheChartShowsTheNextNumberOnTheMainWindow()
    {
        MessageScript script;
        // Queued ahead of Form_Load, because the login is answered while that call runs.
        script.expectDialog<components::frmLogin>([](components::frmLogin &login) {
            QTest::keyClicks(login.findChild<QLineEdit *>(QStringLiteral("txtUserID")), QStringLiteral("1001"));
            QTest::keyClicks(login.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), QStringLiteral("demo"));
            QTest::mouseClick(login.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        mdiORMenu window(environment());
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Started);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *label = window.findChild<QLabel *>(QStringLiteral("lblCS1"));
        QCOMPARE(label->text(), QStringLiteral("4127"));

        // A second on, the patient list opens behind the splash.
        script.expectDialog<shell::frmSplash>([](shell::frmSplash &splash) { splash.accept(); });
        // QTRY_VERIFY keeps the event loop running while it retries, so the delayed opening can
        // happen and the splash gets its queued answer.
        QTRY_VERIFY(window.findChild<shell::frmSearch *>());
        QVERIFY(script.done());
        shell::frmSearch *list = window.findChild<shell::frmSearch *>();
        typeInto(list->findChild<QLineEdit *>(QStringLiteral("txtSearch0")), QStringLiteral("DELA CRUZ"));
        controls::FlexGrid &patients = list->grid();
        int row = 1; // the admission number stands in column 2
        while (row < patients.Rows() && patients.TextMatrix(row, 2) != u"2612001")
            ++row;
        // The loop above stops at Rows() when no row matches, and this check turns that into a
        // failure.
        QVERIFY(row < patients.Rows());
        // TextMatrix counts the heading as row 0 and the model does not, so a patient in grid row
        // 1 is model row 0.
        const QModelIndex patient = patients.model()->index(row - 1, 3);
        QTest::mouseClick(patients.viewport(), Qt::LeftButton, {}, patients.visualRect(patient).center());
        QTest::mouseDClick(patients.viewport(), Qt::LeftButton, {}, patients.visualRect(patient).center());
        QTRY_VERIFY(window.findChild<chart::frmFinal *>());
        chart::frmFinal *chart = window.findChild<chart::frmFinal *>();
        // The chart loads the patient a moment after it opens.
        QTRY_COMPARE(chart->findChild<QLineEdit *>(QStringLiteral("txtRoom"))->text().trimmed(), QStringLiteral("201"));
        QVERIFY(script.done());

        // Post Charges from the chart: an hour of the operating room, saved and signed.
        QTest::mouseClick(chart->findChild<QPushButton *>(QStringLiteral("cmdNextPatient5")), Qt::LeftButton);
        QTRY_VERIFY(window.findChild<charges::frmCharge *>());
        charges::frmCharge *charge = window.findChild<charges::frmCharge *>();
        QVERIFY(script.done());
        controls::FlexGrid &lines = charge->entryGrid().grid();
        // The grid opens its editor by itself, and lines.editor() is used only after that has
        // happened.
        QTRY_VERIFY(lines.isEditorOpen());
        typeInto(lines.editor(), QStringLiteral("OR"));
        script.expectDialog<components::frmPickList>([](components::frmPickList &services) {
            QVERIFY(services.selectCode(QStringLiteral("OR009")));
            QTest::mouseClick(services.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        // The pick list queued above answers this entry. The editor is asked for again for each
        // value, as Return moves the entry on.
        typeInto(lines.editor(), QStringLiteral("OR009"));
        typeInto(lines.editor(), QStringLiteral("2"));
        QVERIFY(script.done());
        QCOMPARE(lines.TextMatrix(1, charges::DescriptionColumn), QStringLiteral("Use of operating room, per hour"));

        // The save raises this confirmation, the validation and the two doctor dialogs, so all of
        // them are queued before the click on Command10.
        script.expectMessage(QStringLiteral("Please verify that the items entered are true and correct. \n\r"
                                            "Do you want to proceed in saving these charges?"),
                             QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::Yes);
        validation::expectValidation(script, QStringLiteral("1001"), QStringLiteral("demo"));
        // The requesting doctor: the admission's attending doctor, looked up in the doctors' list.
        script.expectDialog<components::frmPickList>([](components::frmPickList &doctors) {
            QVERIFY(doctors.selectCode(QStringLiteral("D001")));
            QTest::mouseClick(doctors.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        script.expectDialog<core::frmRequestingDoctor>([](core::frmRequestingDoctor &doctor) {
            QTest::mouseClick(doctor.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        QTest::mouseClick(charge->findChild<QPushButton *>(QStringLiteral("Command10")), Qt::LeftButton);
        QVERIFY(script.done());
        // The slip takes the number the label was showing, 4127, padded to seven digits. The
        // counter and the label then both stand at 4128, the number for the next slip.
        QCOMPARE(charge->CurrentSlipNumber, QStringLiteral("COR-0004127O"));
        QCOMPARE(counter(), 4128);
        QCOMPARE(label->text(), QStringLiteral("4128"));
    }
};

SURGIVANT_TEST_MAIN(tst_NextChargeSlipLabel)
#include "tst_NextChargeSlipLabel.moc"
