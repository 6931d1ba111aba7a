#include "GridMouse.h"
#include "MessageScript.h"
#include "ReceivableScreen.h"
#include "StatementLog.h"
#include "TestMain.h"

using receivables::frmSearchRecievable;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Invoiced = QStringLiteral("Record indicates that the patient's account was already been invoiced! \r\n"
                                        " Please contact Accounts Receivable section.");

// A row as the list shows it: admission number and its colour.
QString shownRows(const controls::FlexGrid &list, const QColor &plain)
{
    QStringList rows;
    for (int row = 1; row < list.Rows(); ++row) {
        if (list.TextMatrix(row, 2).isEmpty())
            continue;
        const QColor fore = list.CellForeColor(row, 1);
        const char *colour = fore == QColor(0, 0, 255) ? "blue" : fore == QColor(255, 0, 0) ? "red" : fore == plain ? "plain" : "?";
        rows.append(list.TextMatrix(row, 2) + u' ' + QLatin1StringView(colour));
    }
    return rows.join(QStringLiteral(", "));
}

} // namespace

class tst_frmSearchRecievable : public QObject
{
    Q_OBJECT

    ReceivableScreen m_r;

    void clickSearchPatient() { m_r.command(3)->click(); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_r.open());
        QVERIFY(m_r.openScreen());
    }
    void cleanup() { m_r.close(); }

    void eachCriterionListsItsRowsInTheirColours_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rows");
        QTest::newRow("last name from its beginning, any case") << 0 << 0 << "dela" << "A1001 plain, A1008 plain, A1002 plain";
        QTest::newRow("billed blue, cash basis red") << 0 << 0 << "GARCIA" << "A1003 blue, A1004 red";
        QTest::newRow("an invoiced account is listed") << 0 << 0 << "villa" << "A1005 blue";
        QTest::newRow("hospital number whole") << 0 << 1 << "H1003" << "A1003 blue";
        QTest::newRow("part of a hospital number") << 0 << 1 << "H100" << "";
        QTest::newRow("admission number") << 0 << 2 << "A1004" << "A1004 red";
        QTest::newRow("a typed wildcard is a letter") << 0 << 0 << "%" << "";
        QTest::newRow("out-patient on the own account is cash basis") << 1 << 0 << "zamora" << "V1006B red";
        QTest::newRow("out-patient on a company's account") << 1 << 2 << "V1007B" << "V1007B plain";
        QTest::newRow("an in-patient number among out-patients") << 1 << 2 << "A1001" << "";
    }
    void eachCriterionListsItsRowsInTheirColours()
    {
        QFETCH(int, type);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, rows);
        MessageScript script;
        script.expectDialog<frmSearchRecievable>([&](frmSearchRecievable &d) {
            searchFor(d, type, box, typed);
            controls::FlexGrid &list = resultList(d);
            QCOMPARE(shownRows(list, d.palette().color(QPalette::WindowText)), rows);
            QCOMPARE(list.isEnabled(), !rows.isEmpty());
            QCOMPARE(list.Rows(), std::max(2, int(rows.count(u',')) + (rows.isEmpty() ? 1 : 2)));
            d.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        });
        clickSearchPatient();
        QVERIFY(script.done());
        QVERIFY(core::session().RecvIdNum.isEmpty());
        QVERIFY(m_r.text("txtId").isEmpty());
    }

    // The boxes take one criterion at a time; Enter searches even while Search is disabled.
    void criteriaFollowTheEntryRules()
    {
        MessageScript script;
        script.expectDialog<frmSearchRecievable>([&](frmSearchRecievable &d) {
            auto *search = d.findChild<QPushButton *>(QStringLiteral("Command1"));
            auto *lastName = d.findChild<QLineEdit *>(QStringLiteral("txtSearch0"));
            auto *hospNum = d.findChild<QLineEdit *>(QStringLiteral("txtSearch1"));
            QVERIFY(!search->isEnabled());
            QApplication::setActiveWindow(&d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QTest::mouseClick(lastName, Qt::LeftButton);
            QTest::keyClicks(lastName, QStringLiteral("ga'r9c"));
            QCOMPARE(lastName->text(), QStringLiteral("GARC"));
            QVERIFY(search->isEnabled());
            QTest::mouseClick(hospNum, Qt::LeftButton);
            QVERIFY(lastName->text().isEmpty());
            QTest::keyClicks(hospNum, QStringLiteral("h1'003"));
            QCOMPARE(hospNum->text(), QStringLiteral("h1003"));
            hospNum->clear();
            QVERIFY(!search->isEnabled());
            // Enter in an empty box: every account not invoiced yet.
            QTest::keyClick(hospNum, Qt::Key_Return);
            QCOMPARE(shownRows(resultList(d), d.palette().color(QPalette::WindowText)),
                     QStringLiteral("A1001 plain, A1008 plain, A1002 plain, A1003 blue, A1004 red"));
            // Another type empties the list and leaves the choice as it was.
            QTest::mouseClick(d.findChild<QRadioButton *>(QStringLiteral("optPatientType1")), Qt::LeftButton);
            QCOMPARE(resultList(d).Rows(), 2);
            QVERIFY(resultList(d).TextMatrix(1, 2).isEmpty());
            QVERIFY(!resultList(d).isEnabled());
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        clickSearchPatient();
        QVERIFY(script.done());
    }

    // What a double-click on each kind of row hands back; the patient list's patient stays as it was.
    void theChoiceTakesOnlyAnAccountNotInvoiced_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("mergedMeanwhile");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("holder");
        QTest::newRow("company account") << 0 << "A1001" << "" << false << "H1001" << "Acme Health";
        QTest::newRow("no account number is the patient's own") << 0 << "A1002" << "" << false << "H1002" << "PERSONAL";
        QTest::newRow("billed, not invoiced") << 0 << "A1003" << "" << false << "H1003" << "PERSONAL";
        QTest::newRow("invoiced") << 0 << "A1005" << Invoiced << false << "" << "";
        QTest::newRow("emergency visit, own account") << 1 << "V1006B" << "" << false << "H1006" << "PERSONAL";
        QTest::newRow("out-patient, company account") << 1 << "V1007B" << "" << false << "H1001" << "Acme Health";
        QTest::newRow("visit moved to another patient meanwhile") << 1 << "V1006B" << "No records found." << true << "" << "";
    }
    void theChoiceTakesOnlyAnAccountNotInvoiced()
    {
        QFETCH(int, type);
        QFETCH(QString, idNum);
        QFETCH(QString, refusal);
        QFETCH(bool, mergedMeanwhile);
        QFETCH(QString, hospNum);
        QFETCH(QString, holder);
        core::PatientContext &current = core::session().CurrentPatient;
        current.HospNum = QStringLiteral("H1003");
        current.IdNum = QStringLiteral("A1003");
        current.InOut = QStringLiteral("I");
        current.PatientName = QStringLiteral("Garcia, Pedro ");
        current.AccountHolder = QStringLiteral("PERSONAL");
        current.PatientListRow = 4;
        const core::PatientContext before = current;
        MessageScript script;
        script.expectDialog<frmSearchRecievable>([&](frmSearchRecievable &d) {
            searchFor(d, type, 2, idNum);
            if (mergedMeanwhile)
                QVERIFY(m_r.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET HospNum = 'H1002' WHERE IDNum = ?"), {idNum}));
            doubleClickRow(resultList(d), 1);
            QCOMPARE(d.isVisible(), !refusal.isEmpty());
            if (d.isVisible())
                d.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        });
        if (!refusal.isEmpty())
            script.expectMessage(refusal, Notification, ui::Icon::Information);
        clickSearchPatient();
        QVERIFY(script.done());
        const core::Session &s = core::session();
        QCOMPARE(s.RecvHospNum, hospNum);
        QCOMPARE(s.RecvIdNum, refusal.isEmpty() ? idNum : QString());
        QCOMPARE(s.RecvAccountHolder, holder);
        QCOMPARE(m_r.text("txtId"), s.RecvIdNum);
        QCOMPARE(m_r.screen()->patient().InOut, refusal.isEmpty() ? QString(type == 0 ? "I" : "O") : QString());
        QCOMPARE(m_r.screen()->patient().AccountHolder, holder);
        QCOMPARE(current.IdNum, before.IdNum);
        QCOMPARE(current.HospNum, before.HospNum);
        QCOMPARE(current.InOut, before.InOut);
        QCOMPARE(current.PatientName, before.PatientName);
        QCOMPARE(current.AccountHolder, before.AccountHolder);
        QCOMPARE(current.RoomID, before.RoomID);
        QCOMPARE(current.PatientListRow, before.PatientListRow);
        QCOMPARE(m_r.item("mnuInfo")->isEnabled(), !refusal.isEmpty());
        QVERIFY(m_r.item("mnuLedger")->isEnabled());
        QVERIFY(m_r.item("mnuRS")->isEnabled());
    }

    // Enter in the list chooses as the double-click does; opened again the window is as it was left,
    // and Close hands back the previous choice.
    void reopenedAsLeftCloseKeepsTheChoice()
    {
        MessageScript script;
        script.expectDialog<frmSearchRecievable>([&](frmSearchRecievable &d) {
            searchFor(d, 1, 0, QStringLiteral("zamora"));
            controls::FlexGrid &list = resultList(d);
            list.setFocus();
            QTest::keyClick(&list, Qt::Key_Return);
        });
        clickSearchPatient();
        QVERIFY(script.done());
        QCOMPARE(m_r.text("txtId"), QStringLiteral("V1006B"));
        script.expectDialog<frmSearchRecievable>([&](frmSearchRecievable &d) {
            QVERIFY(d.findChild<QRadioButton *>(QStringLiteral("optPatientType1"))->isChecked());
            QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("txtSearch0"))->text(), QStringLiteral("ZAMORA"));
            QCOMPARE(resultList(d).TextMatrix(1, 2), QStringLiteral("V1006B"));
            d.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        });
        clickSearchPatient();
        QVERIFY(script.done());
        QCOMPARE(core::session().RecvIdNum, QStringLiteral("V1006B"));
        QCOMPARE(m_r.text("txtRoom"), QStringLiteral("ER/OPD"));
    }

    // The search is one read, its colours read with its rows however many it lists; the choice and the
    // load that follows read each record once.
    void theSearchIsOneReadAndTheLoadReadsEachRecordOnce_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("rows");
        QTest::newRow("admissions, billed and cash basis") << 0 << "GARCIA" << "A1003 blue, A1004 red";
        QTest::newRow("every admission not invoiced") << 0 << "" << "A1001 plain, A1008 plain, A1002 plain, A1003 blue, A1004 red";
        QTest::newRow("a visit on its own account") << 1 << "zamora" << "V1006B red";
    }
    void theSearchIsOneReadAndTheLoadReadsEachRecordOnce()
    {
        QFETCH(int, type);
        QFETCH(QString, lastName);
        QFETCH(QString, rows);
        StatementLog log(m_r.db.conn());
        MessageScript script;
        script.expectDialog<frmSearchRecievable>([&](frmSearchRecievable &d) {
            searchFor(d, type, 0, lastName);
            QCOMPARE(shownRows(resultList(d), d.palette().color(QPalette::WindowText)), rows);
            QCOMPARE(log.size(), 1);
            log.clear();
            doubleClickRow(resultList(d), 1);
        });
        clickSearchPatient();
        QVERIFY(script.done());
        QCOMPARE(m_r.text("txtId"), rows.section(u' ', 0, 0));
        QVERIFY2(log.repeatedReads().isEmpty(), qPrintable(log.repeatedReads().join(u'\n')));
    }

    // Leaving the screen switches the three patient items off once its search has been used; a screen
    // whose search was never opened leaves them as the menu's opening did.
    void closingTheScreenSwitchesThePatientItemsOff_data()
    {
        QTest::addColumn<bool>("searched");
        QTest::newRow("after a search") << true;
        QTest::newRow("search never opened") << false;
    }
    void closingTheScreenSwitchesThePatientItemsOff()
    {
        QFETCH(bool, searched);
        MessageScript script;
        if (searched) {
            script.expectDialog<frmSearchRecievable>([&](frmSearchRecievable &d) {
                searchFor(d, 0, 2, QStringLiteral("A1001"));
                doubleClickRow(resultList(d), 1);
            });
            clickSearchPatient();
        }
        script.expectMessage(QStringLiteral("Are you sure to leave Receivable Entry?"), QStringLiteral("Confirmation"),
                             ui::Icon::Question, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
        m_r.command(2)->click();
        QVERIFY(script.done());
        QTRY_VERIFY(!m_r.screen());
        for (const char *name : {"mnuInfo", "mnuLedger", "mnuRS"})
            QVERIFY2(m_r.item(name)->isEnabled() != searched, name);
    }
};

SURGIVANT_TEST_MAIN(tst_frmSearchRecievable)
#include "tst_frmSearchRecievable.moc"
