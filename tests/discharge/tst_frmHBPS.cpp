#include "ChartStation.h"
#include "Connection.h"
#include "TestMain.h"
#include "frmHBPS.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

using discharge::frmHBPS;

namespace {

const QString User = ChartStation::User;
const QString Code = ChartStation::Code;
const QDateTime Now(QDate(2026, 12, 27), QTime(9, 30, 15));
const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString RevokeQuestion = QStringLiteral("Are you sure you want to revoke the discharge order?");
const QString InvalidQuestion =
    QStringLiteral("You have entered invalid user information! \nAre you sure you want to revoke  Discharge Order?");

template<class W>
W *child(const QWidget &form, const QString &name)
{
    return form.findChild<W *>(name);
}
QPushButton *button(const QWidget &form, const char *name) { return child<QPushButton>(form, QLatin1String(name)); }
QString panel(const QWidget &form, int n) { return child<QLabel>(form, QStringLiteral("StatusBar1_%1").arg(n))->text(); }
QDateEdit *date(const QWidget &form, const char *name) { return child<QDateEdit>(form, QLatin1String(name)); }

} // namespace

class tst_frmHBPS : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    ChartStation m_station;

    // The chart's patient, then "&Send Discharge Order" comes next: `act` drives the window and must
    // close it; the boxes and dialogs it meets are expected after this call, and sendOrder() clicks.
    bool expectOrder(MessageScript &script, std::function<void(frmHBPS &)> act)
    {
        return m_station.expectWindow<frmHBPS>(script, std::move(act));
    }
    void sendOrder() { m_station.clickSide(6); }
    bool notice(const QString &status)
    {
        return m_db.exec(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS, NOTICEDATE, USERID, OrderedDate, "
                                        "BillUpTo, OperationDate, Procedures, FinalDiagnosis, MedicalFees, Remarks) VALUES "
                                        "('A1', ?, '2026-12-26 10:00:00', '1001', '2026-12-26 09:00:00', '2026-12-27 00:00:00', "
                                        "'2026-12-20 14:05:00', 'APPENDECTOMY', 'APPENDICITIS', 'DR. REYES 5000', 'HOME')"),
                         {status});
    }
    QString stored()
    {
        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT RECORDSTATUS, OperationDate, Procedures, FinalDiagnosis, USERID "
                                                            "FROM STATION..TBNURSEDISCHARGENOTICE"));
        QStringList rows;
        while (rs.next())
            rows.append(QStringList{rs.text(0), rs.isNull(QStringLiteral("OperationDate")) ? QStringLiteral("-") : rs.text(1), rs.text(2),
                                    rs.text(3), rs.text(4)}
                            .join(u'|'));
        return rows.join(u'\n');
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(Now);
        QVERIFY(m_station.open(m_db, QStringLiteral("|6")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, Sex) VALUES ('H1', 'Cruz', 'Ana', 'F')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, BillingDate) VALUES "
                                         "('A1', 'H1', '2026-12-01 08:00:00', NULL)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, FinalDiagnosis, Procedures) VALUES "
                                         "('A1', 'ACUTE APPENDICITIS', 'APPENDECTOMY')")));
    }
    void cleanup()
    {
        m_station.close();
        m_db.close();
    }

    // Which actions each stored status offers, and the notice date of a sent one.
    void theStatusDecidesTheActions_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("enabled"); // preliminary, final, revoke
        QTest::addColumn<bool>("noticeDate");
        QTest::newRow("no notice") << QString() << "010" << false;
        QTest::newRow("P") << "P" << "000" << true;
        QTest::newRow("F") << "F" << "011" << true;
        QTest::newRow("R") << "R" << "100" << false;
        QTest::newRow("S") << "S" << "111" << false;
    }
    void theStatusDecidesTheActions()
    {
        QFETCH(QString, status);
        QFETCH(QString, enabled);
        QFETCH(bool, noticeDate);
        if (!status.isEmpty())
            QVERIFY(notice(status));
        MessageScript script;
        QString shown;
        QString notices;
        bool operation = false;
        QVERIFY(expectOrder(script, [&](frmHBPS &f) {
            for (const char *name : {"Command1_0", "Command1_1", "cmdRevoke"})
                shown += button(f, name)->isEnabled() ? u'1' : u'0';
            notices = panel(f, 6);
            operation = child<QRadioButton>(f, QStringLiteral("optWithOperation_0"))->isChecked();
            QVERIFY(!button(f, "Command1_0")->isVisible());
            button(f, "Command1_2")->click();
        }));
        sendOrder();
        QVERIFY(script.done());
        QCOMPARE(shown, enabled);
        QCOMPARE(notices, noticeDate ? QStringLiteral("12/26/2026 10:00:00 AM") : QString());
        QCOMPARE(operation, !status.isEmpty());
    }

    // Forwarded: the watch shows its one box about a second after opening and the window closes.
    void aForwardedSheetClosesTheWindow()
    {
        QVERIFY(notice(QStringLiteral("Y")));
        MessageScript script;
        QVERIFY(expectOrder(script, [](frmHBPS &f) { QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), 3000); }));
        script.expectMessage(QStringLiteral("The patient`s Processing Sheet has been forwarded to Billing department."), Notification,
                             ui::Icon::Information);
        sendOrder();
        QVERIFY(script.done());
    }

    // A new order starts on the server's date and time with the admission's history and no operation;
    // the server's date is the earliest date until a picker is changed, then the admission's is; the
    // ordered and operation dates may not pass today, the bill-up-to date may.
    void aNewOrderStartsOnTheServerClock()
    {
        MessageScript script;
        QVERIFY(expectOrder(script, [](frmHBPS &f) {
            for (const char *name : {"dtpOrder", "dtpBill", "dtpOperation"}) {
                QCOMPARE(date(f, name)->date(), Now.date());
                QCOMPARE(date(f, name)->minimumDate(), Now.date());
            }
            QCOMPARE(child<QTimeEdit>(f, QStringLiteral("dtpOrderTime"))->time(), Now.time());
            QVERIFY(child<QRadioButton>(f, QStringLiteral("optWithOperation_1"))->isChecked());
            QVERIFY(!date(f, "dtpOperation")->isEnabled());
            QCOMPARE(child<QPlainTextEdit>(f, QStringLiteral("txtMedDiagnosis"))->toPlainText(), QStringLiteral("ACUTE APPENDICITIS"));
            QCOMPARE(child<QLineEdit>(f, QStringLiteral("txtOperation"))->text(), QStringLiteral("APPENDECTOMY"));
            QVERIFY(!button(f, "cmdRevoke")->isEnabled());
            QVERIFY(panel(f, 4).isEmpty() && panel(f, 6).isEmpty());
            QCOMPARE(panel(f, 2), User);

            date(f, "dtpBill")->setDate(Now.date().addDays(2));
            QCOMPARE(date(f, "dtpBill")->date(), Now.date().addDays(2));
            QCOMPARE(date(f, "dtpOrder")->minimumDate(), QDate(2026, 12, 1));
            QCOMPARE(date(f, "dtpOrder")->maximumDate(), Now.date());
            QCOMPARE(date(f, "dtpOperation")->maximumDate(), Now.date());
            child<QRadioButton>(f, QStringLiteral("optWithOperation_0"))->click();
            QVERIFY(date(f, "dtpOperation")->isEnabled());
            // Typed letters arrive upper-cased; an apostrophe is dropped.
            auto *remarks = child<QPlainTextEdit>(f, QStringLiteral("txtRemarks"));
            QTest::keyClicks(remarks, QStringLiteral("don't"));
            QCOMPARE(remarks->toPlainText(), QStringLiteral("DONT"));
            button(f, "Command1_2")->click();
        }));
        sendOrder();
        QVERIFY(script.done());
    }

    // The send asks for the transaction user: cancelled or refused, nothing is written and the window
    // stays; signed, the order goes as final and the window closes. "No" operation sends no procedure,
    // so the order keeps no operation date.
    void theSendWritesOnlyForASignedUser()
    {
        MessageScript script;
        QVERIFY(expectOrder(script, [&](frmHBPS &f) {
            button(f, "Command1_1")->click();
            QVERIFY(f.isVisible());
            button(f, "Command1_1")->click();
            QVERIFY(f.isVisible());
            QCOMPARE(stored(), QString());
            button(f, "Command1_1")->click();
        }));
        validation::expectValidationCancelled(script);
        validation::expectRefusedValidation(script, User, QStringLiteral("wrong"));
        validation::expectValidation(script, User, Code);
        sendOrder();
        QVERIFY(script.done());
        QCOMPARE(stored(), QStringLiteral("F|-||ACUTE APPENDICITIS|1001"));
    }

    // A failing send shows the error with the notice to call IT, writes nothing and keeps the window.
    void aFailingSendKeepsTheWindow()
    {
        MessageScript script;
        QVERIFY(expectOrder(script, [&](frmHBPS &f) {
            child<QRadioButton>(f, QStringLiteral("optWithOperation_0"))->click();
            button(f, "Command1_1")->click();
            QVERIFY(f.isVisible());
            QCOMPARE(stored(), QString());
            button(f, "Command1_1")->click();
        }));
        validation::expectValidationThen(script, User, Code, [this] { m_db.conn().failStatement(1); });
        script.expectErrorBox();
        validation::expectValidation(script, User, Code);
        sendOrder();
        QVERIFY(script.done());
        QVERIFY(stored().startsWith(u"F|2026-12-27"));
    }

    // The revoke: No asks nothing more; a refused user asks again, No leaves the order; a signed user
    // with a reason revokes it and the window closes. A failing revoke shows the error box and stays.
    void theRevokeAsksAndRevokes()
    {
        QVERIFY(notice(QStringLiteral("F")));
        MessageScript script;
        QVERIFY(expectOrder(script, [&](frmHBPS &f) {
            button(f, "cmdRevoke")->click();
            button(f, "cmdRevoke")->click();
            QVERIFY(f.isVisible());
            button(f, "cmdRevoke")->click();
            QVERIFY(f.isVisible());
            QCOMPARE(m_db.count(QStringLiteral("BILLING..tbBillHBPSRevocation")), 0);
            button(f, "cmdRevoke")->click();
        }));
        script.expectMessage(RevokeQuestion, Confirmation, ui::Icon::Question, QMessageBox::No);
        script.expectMessage(RevokeQuestion, Confirmation, ui::Icon::Question, QMessageBox::Yes);
        validation::expectRefusedValidation(script, User, QStringLiteral("wrong"));
        script.expectMessage(InvalidQuestion, Confirmation, ui::Icon::Information, QMessageBox::No);
        script.expectMessage(RevokeQuestion, Confirmation, ui::Icon::Question, QMessageBox::Yes);
        validation::expectValidationThen(script, User, Code, [this] { m_db.conn().failStatement(1); });
        script.expectErrorBox();
        script.expectMessage(RevokeQuestion, Confirmation, ui::Icon::Question, QMessageBox::Yes);
        validation::expectValidation(script, User, Code, QStringLiteral("WRONG PATIENT"));
        script.expectMessage(QStringLiteral("Discharge order successfully revoked."), Notification, ui::Icon::Warning);
        sendOrder();
        QVERIFY(script.done());
        QCOMPARE(stored().left(1), QStringLiteral("R"));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Reason FROM BILLING..tbBillHBPSRevocation")).toString(), QStringLiteral("WRONG PATIENT"));
    }
};

SURGIVANT_TEST_MAIN(tst_frmHBPS)
#include "tst_frmHBPS.moc"
