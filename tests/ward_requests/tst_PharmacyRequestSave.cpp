#include "Connection.h"
#include "ErrorOf.h"
#include "HostileLineValues.h"
#include "PageDocument.h"
#include "PharmacyRequestFixture.h"
#include "ReferenceDump.h"
#include "ReportPreview.h"
#include "ReportEngine.h"
#include "StatementLog.h"
#include "TestMain.h"
#include "WardRequestContext.h"
#include "WardRequestForm.h"
#include "WardRequestSave.h"
#include "Workstations.h"
#include "frmReportMedicationsheet.h"
#include "frmRequestingDoctor.h"

#include <QMutex>
#include <QSet>

using namespace ward_requests;
using Fixture = PharmacyRequestFixture;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString SaveError = QStringLiteral("Error While Saving Pharmacy Requests  ");

struct Line
{
    QString code;
    QString dosage = QStringLiteral("PRN");
    QString quantity = QStringLiteral("2");
    QString stat = QStringLiteral("N");
};

} // namespace

class tst_PharmacyRequestSave : public QObject
{
    Q_OBJECT

    Fixture f;

    // Types each line as the nurse does: the code, the dosage's own code, the quantity, the remarks as
    // they stand and STAT; the cursor then stands on the next line's code.
    static void typeLines(MessageScript &script, frmPHEntry &form, const QList<Line> &lines)
    {
        for (const Line &line : lines) {
            Fixture::enter(form, line.code);
            Fixture::enter(form, line.dosage);
            Fixture::enter(form, line.quantity);
            QTest::keyClick(&Fixture::editor(form), Qt::Key_Return);
            Fixture::enter(form, line.stat);
        }
    }
    static void expectDoctor(MessageScript &script)
    {
        script.expectDialog<core::frmRequestingDoctor>([](core::frmRequestingDoctor &doctor) {
            core::session().RequestingDoctorCode = QStringLiteral("D100");
            core::session().RequestingDoctorName = QStringLiteral("DELA CRUZ, JOSE");
            doctor.done(QDialog::Accepted);
        });
    }
    static void clickSave(frmPHEntry &form) { form.findChild<QPushButton *>(QStringLiteral("cmdMedOption0"))->click(); }
    int stored()
    {
        return f.db.count(QStringLiteral("STATION..tbNurseCommunicationFile")) + f.db.count(QStringLiteral("STATION..tbNurseLogBook"))
               + f.db.count(QStringLiteral("BILLING..tbBillAdjustInfo"));
    }
    QStringList requests()
    {
        QStringList out;
        db::ResultSet rs = f.db.conn().query(
            QStringLiteral("SELECT f.RequestNum, f.ItemID, f.Quantity, f.Amount, f.DosageID, f.Stat, f.IsGeneric, f.Remarks, "
                           "f.RequestDate, f.UserID, f.RequestDocID, l.RequestNum AS LogRequestNum FROM STATION..tbNurseCommunicationFile f "
                           "JOIN STATION..tbNurseLogBook l ON l.IDNum = f.IdNum AND l.ItemID = f.ItemID "
                           "WHERE f.RevenueID = 'PH' ORDER BY f.RequestNum"));
        while (rs.next())
            out << QStringList{rs.text(QStringLiteral("ItemID")), QString::number(rs.number(QStringLiteral("Quantity"))),
                               QString::number(rs.number(QStringLiteral("Amount"))), rs.text(QStringLiteral("DosageID")),
                               rs.text(QStringLiteral("Stat")), rs.text(QStringLiteral("IsGeneric")), rs.text(QStringLiteral("Remarks")),
                               rs.dateTime(QStringLiteral("RequestDate")).toString(Qt::ISODate), rs.text(QStringLiteral("UserID")),
                               rs.text(QStringLiteral("RequestDocID")),
                               rs.text(QStringLiteral("LogRequestNum")) == rs.text(QStringLiteral("RequestNum")) ? "own number" : "other"}
                       .join(u'|');
        return out;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(f.open());
        reports::setContext({&f.db.conn(), QStringLiteral("GENERAL HOSPITAL"), QStringLiteral("MAIN STREET"), nullptr});
    }
    void cleanup()
    {
        reports::resetEngine();
        f.close();
    }

    // Three lines and the empty one after them: three requests under one server time, each with its own
    // number on its log-book line, STAT as the line has it; the screen closes.
    void threeLinesAreSentUnderOneTime()
    {
        MessageScript script;
        bool closed = false;
        f.openScreen(script, QStringLiteral("A1"), [&](frmPHEntry &form) {
            typeLines(script, form, {{QStringLiteral("10001")}, {QStringLiteral("10003"), QStringLiteral("Q8"), QStringLiteral("3"), QStringLiteral("Y")},
                                     {QStringLiteral("10007"), QStringLiteral("PRN"), QStringLiteral("1")}});
            QCOMPARE(Fixture::grid(form).Rows(), 5);
            expectDoctor(script);
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            clickSave(form);
            closed = form.result() == QDialog::Accepted && !form.isVisible();
        });
        QVERIFY(script.done());
        QVERIFY(closed);
        const QString when = QStringLiteral("2026-12-27T14:05:09");
        QCOMPARE(requests(), (QStringList{"10001|2|100|PRN|N|0|PRN/REPLACEMENT|" + when + "|RN100|D100|own number",
                                          "10003|3|150|Q8|Y|0||" + when + "|RN100|D100|own number",
                                          "10007|1|12.5|PRN|N|0|PRN/REPLACEMENT|" + when + "|RN100|D100|own number"}));
        QCOMPARE(f.db.count(QStringLiteral("BILLING..tbBillAdjustInfo")), 0);
    }

    // The server's clock is read once for a save of three lines, their by-pass notes included.
    void theClockIsReadOnceForEveryLine()
    {
        f.db.conn().setFixedServerTime({});
        const auto line = [](const char *code) {
            return WardRequestLine{QString::fromLatin1(code), QStringLiteral("ITEM ") + QString::fromLatin1(code), QStringLiteral("PRN"),
                                   QStringLiteral("1"), QStringLiteral("100"), QString(), QStringLiteral("0"), QStringLiteral("N")};
        };
        StatementLog log(f.db.conn());
        const SentWardRequests sent = SendWardRequests(f.db.conn(), {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("I"),
                                                                     QStringLiteral("PH"), {}, {}, QStringLiteral("RN100"),
                                                                     QStringLiteral("OR"), QStringLiteral("SUP1"), QStringLiteral("Allowed "),
                                                                     {line("10001"), line("10003"), line("10007")},
                                                                     QStringLiteral("RN100")});
        log.stop();
        QCOMPARE(sent.RequestNums.size(), 3);
        QCOMPARE(log.clockReads(), 1);
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(DISTINCT TransDate) FROM BILLING..tbBillAdjustInfo")).toInt(), 1);
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(DISTINCT TransDate) FROM STATION..tbNurseLogBook")).toInt(), 1);
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(DISTINCT RequestDate) FROM STATION..tbNurseCommunicationFile")).toInt(), 1);
    }

    // Saved straight after its dosage, a line of 50.00 whose dosage is given three times is sent for
    // three at 150.00.
    void aDosageSendsTheLinePricedForItsDoses()
    {
        MessageScript script;
        f.openScreen(script, QStringLiteral("A1"), [&](frmPHEntry &form) {
            Fixture::enter(form, QStringLiteral("10001"));
            Fixture::enter(form, QStringLiteral("Q8"));
            expectDoctor(script);
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            clickSave(form);
        });
        QVERIFY(script.done());
        QCOMPARE(requests(), QStringList{"10001|3|150|Q8|N|0||2026-12-27T14:05:09|RN100|D100|own number"});
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT Amount FROM STATION..tbNurseLogBook")).toDouble(), 150.0);
    }

    // Each refusal says why and stores nothing; the lines stay on the open screen.
    void aRefusedSaveStoresNothingAndKeepsTheLines_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("no medicines") << "empty" << "Please enter medicines to request.";
        QTest::newRow("blank dosage on line 2") << "dosage" << "Please provide dosage for ITEM 10003.";
        QTest::newRow("no quantity on line 1") << "quantity" << "Please enter quantity to request for ITEM 10001.";
        QTest::newRow("account closed") << "closed"
                                        << "The patient's account has already been closed. \r\n\r\nIf you have transactions to "
                                           "make, please notify the Billing staff immediately for further instructions.";
        QTest::newRow("pharmacy cleared") << "cleared"
                                          << "Patient is already cleared by (Pharmacy Department). If you have requests to make, "
                                             "notify the Billing staff immediately for further instructions.";
        QTest::newRow("final notice") << "notice"
                                      << "Final discharge order was already sent for CRUZ, ANA.\r\n\r\nYou have to revoke the "
                                         "discharge order to send additional requests.";
        QTest::newRow("validation cancelled, then No") << "declined" << "";
        QTest::newRow("validation refused, then No") << "refused" << "";
    }
    void aRefusedSaveStoresNothingAndKeepsTheLines()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        if (setup == u"closed")
            QVERIFY(f.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-12-27 08:00:00' WHERE IDNum = 'A1'")));
        if (setup == u"cleared")
            QVERIFY(f.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentCode, ClearDate, ClearedBy) "
                                             "VALUES ('A1', 'PH', '2026-12-27 08:00:00', 'PHARM1')")));
        if (setup == u"notice")
            QVERIFY(f.db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET NoRequestingAfterFinalNotice = 1"))
                    && f.db.exec(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS) VALUES ('A1', 'F')")));
        MessageScript script;
        QStringList before;
        f.openScreen(script, QStringLiteral("A1"), [&](frmPHEntry &form) {
            if (setup != u"empty")
                typeLines(script, form, {{QStringLiteral("10001")}, {QStringLiteral("10003")}});
            controls::FlexGrid &grid = Fixture::grid(form);
            if (setup == u"dosage")
                grid.setTextMatrix(2, DosageColumn, QStringLiteral(" "));
            if (setup == u"quantity")
                grid.setTextMatrix(1, RequestQuantityColumn, QString());
            before = Fixture::line(form, 1) + Fixture::line(form, 2);
            if (setup == u"declined" || setup == u"refused") {
                expectDoctor(script);
                if (setup == u"refused")
                    validation::expectRefusedValidation(script, QStringLiteral("RN100"), QStringLiteral("wrong"));
                else
                    validation::expectValidationCancelled(script);
                script.expectMessage(QStringLiteral("Entered request(s) will not be saved! \r\nDo you want to save and send the request(s)?"),
                                     QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::No);
            } else {
                const ui::Icon icon = setup == u"closed" ? ui::Icon::Warning : setup == u"notice" ? ui::Icon::Critical : ui::Icon::Information;
                script.expectMessage(message, Notification, icon);
            }
            clickSave(form);
            QVERIFY(form.isVisible());
            QCOMPARE(Fixture::line(form, 1) + Fixture::line(form, 2), before);
            form.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
        });
        QVERIFY(script.done());
        QCOMPARE(stored(), 0);
    }

    // A failure at any statement of the save, with and without an approval held: the box after the
    // roll-back, nothing stored, the lines on the screen; once no statement fails the save goes through.
    void aFailingStatementStoresNothing_data()
    {
        QTest::addColumn<QString>("supervisor");
        QTest::newRow("no approval") << "";
        QTest::newRow("approval held") << "SUP1";
    }
    void aFailingStatementStoresNothing()
    {
        QFETCH(QString, supervisor);
        core::session().SupervisorID = supervisor;
        core::session().ValidationRemarks = QStringLiteral("Allowed ");
        // How many statements the save sends, from a save of the same two lines put back afterwards.
        WardRequestSave dryRun{QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("I"), QStringLiteral("PH"), {}, {},
                               QStringLiteral("RN100"), QStringLiteral("OR"), supervisor, QStringLiteral("Allowed "),
                               {{QStringLiteral("10001"), QStringLiteral("ITEM 10001"), QStringLiteral("PRN"), QStringLiteral("2"),
                                 QStringLiteral("100"), QString(), QStringLiteral("0"), QStringLiteral("N")},
                                {QStringLiteral("10003"), QStringLiteral("ITEM 10003"), QStringLiteral("PRN"), QStringLiteral("2"),
                                 QStringLiteral("100"), QString(), QStringLiteral("0"), QStringLiteral("N")}},
                               QStringLiteral("RN100")};
        const int before = f.db.conn().statementCount();
        SendWardRequests(f.db.conn(), dryRun);
        const int statements = f.db.conn().statementCount() - before;
        QVERIFY(f.db.exec(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile"))
                && f.db.exec(QStringLiteral("DELETE FROM STATION..tbNurseLogBook"))
                && f.db.exec(QStringLiteral("DELETE FROM BILLING..tbBillAdjustInfo")));
        QVERIFY(statements >= (supervisor.isEmpty() ? 4 : 6));

        MessageScript script;
        f.openScreen(script, QStringLiteral("A1"), [&](frmPHEntry &form) {
            typeLines(script, form, {{QStringLiteral("10001")}, {QStringLiteral("10003")}});
            const QStringList lines = Fixture::line(form, 1) + Fixture::line(form, 2);
            for (int k = 1; k <= statements; ++k) {
                expectDoctor(script);
                validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"), [&, k] {
                    script.expectMessage(SaveError + QStringLiteral("Injected fault at statement %1.")
                                                         .arg(f.db.conn().statementCount() + k),
                                         Notification, ui::Icon::Information);
                    f.db.conn().failStatement(k);
                });
                clickSave(form);
                f.db.conn().clearFault();
                QVERIFY2(form.isVisible(), qPrintable(QString::number(k)));
                QCOMPARE(stored(), 0);
                QCOMPARE(Fixture::line(form, 1) + Fixture::line(form, 2), lines);
            }
            expectDoctor(script);
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            clickSave(form);
            QVERIFY(!form.isVisible());
        });
        QVERIFY(script.done());
        QCOMPARE(f.db.count(QStringLiteral("STATION..tbNurseCommunicationFile")), 2);
        QCOMPARE(f.db.count(QStringLiteral("BILLING..tbBillAdjustInfo")), supervisor.isEmpty() ? 0 : 2);
    }

    // The save's COMMIT goes unanswered, before or after the server made it: the requests are looked up
    // on a new session and the user told what stands; the screen closes only when they stand, and Save
    // stays off while nobody can tell.
    void anUnansweredCommitIsToldAsTheRequestsStand_data()
    {
        QTest::addColumn<db::FaultPoint>("point");
        QTest::addColumn<db::Fault>("fault");
        QTest::addColumn<QString>("told");
        const auto Before = db::FaultPoint::BeforeEngine;
        const auto After = db::FaultPoint::AfterEngine;
        QTest::newRow("lost before the commit") << Before << db::Fault::Once << "not saved";
        QTest::newRow("lost after the commit") << After << db::Fault::Once << "saved";
        QTest::newRow("away after the commit") << After << db::Fault::FromThenOn << "unknown";
    }
    void anUnansweredCommitIsToldAsTheRequestsStand()
    {
        QFETCH(db::FaultPoint, point);
        QFETCH(db::Fault, fault);
        QFETCH(QString, told);
        MessageScript script;
        bool closed = false;
        bool saveEnabled = true;
        f.openScreen(script, QStringLiteral("A1"), [&](frmPHEntry &form) {
            typeLines(script, form, {{QStringLiteral("10001")}});
            expectDoctor(script);
            validation::expectValidationThen(script, QStringLiteral("RN100"), QStringLiteral("secret"), [&] {
                f.db.conn().failStatement(QStringLiteral("COMMIT"), db::ErrorKind::LostConnection, point, fault);
            });
            if (told == u"saved")
                script.expectMessage(QStringLiteral("The connection to the database was lost while saving; the requests were "
                                                    "found saved."),
                                     Notification, ui::Icon::Information);
            else if (told == u"not saved")
                script.expectMessage(QStringLiteral("The connection to the database was lost while saving. The requests were not "
                                                    "saved; please save them again."),
                                     Notification, ui::Icon::Warning);
            else
                script.expectMessage(QStringLiteral("The connection to the database was lost while saving, and whether the "
                                                    "requests were saved could not be checked. Please look at the list of "
                                                    "pending requests before requesting them again."),
                                     Notification, ui::Icon::Critical);
            clickSave(form);
            f.db.conn().clearFault();
            closed = !form.isVisible();
            saveEnabled = form.findChild<QPushButton *>(QStringLiteral("cmdMedOption0"))->isEnabled();
            if (!closed)
                form.findChild<QPushButton *>(QStringLiteral("cmdMedOption1"))->click();
        });
        QVERIFY(script.done());
        QCOMPARE(closed, told == u"saved");
        QCOMPARE(saveEnabled, told != u"unknown");
        const std::unique_ptr<db::Connection> other = f.db.connect();
        QCOMPARE(db::value::integer(other->scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile"))),
                 point == db::FaultPoint::AfterEngine ? 1 : 0);
    }

    // Below the screens the save tests the signed-in user's right "1" (with the chart's words for the
    // pharmacy or for central supply), sends in the name of an operating-room user only, and takes a
    // by-pass approval from a supervisor only; a refusal stores nothing.
    void theSaveTestsTheRightWhoeverCalls_data()
    {
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("signedIn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("supervisor");
        QTest::addColumn<QString>("refusal");
        const QString medicines = QStringLiteral("Sorry, you don't have access right to request medicines.");
        QTest::newRow("pharmacy, signed in without 1") << "PH" << "SUP1" << "RN100" << "" << medicines;
        QTest::newRow("central supply, signed in without 1")
            << "CS" << "SUP1" << "RN100" << "" << "Sorry, you don't have access right to Request Central Supplies.";
        QTest::newRow("pharmacy, signed in as nobody known") << "PH" << "NOBODY" << "RN100" << "" << medicines;
        QTest::newRow("pharmacy, in the name of nobody known") << "PH" << "RN100" << "NOBODY" << ""
                                                               << "Unauthorized User for this department(OR-Operating Room)";
        QTest::newRow("pharmacy, a by-pass approved by a nurse") << "PH" << "RN100" << "RN100" << "RN100"
                                                                 << "Sorry, you don't have supervisory rights.";
    }
    void theSaveTestsTheRightWhoeverCalls()
    {
        QFETCH(QString, revenue);
        QFETCH(QString, signedIn);
        QFETCH(QString, user);
        QFETCH(QString, supervisor);
        QFETCH(QString, refusal);
        WardRequestSave save{QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("I"), revenue, QStringLiteral("D100"),
                             QStringLiteral("DOC"), user, QStringLiteral("OR"), supervisor, QStringLiteral("Allowed "),
                             {{QStringLiteral("10001"), QStringLiteral("ITEM 10001"), QStringLiteral("PRN"), QStringLiteral("2"),
                               QStringLiteral("100"), QString(), QStringLiteral("0"), QStringLiteral("N")}},
                             signedIn};
        const db::DbError e = errorOf([&] { SendWardRequests(f.db.conn(), save); });
        QCOMPARE(e.message(), refusal);
        QCOMPARE(e.kind(), db::ErrorKind::Permission);
        QCOMPARE(stored(), 0);
    }

    // While an approval is held every line gets its by-pass note, under its own request's number.
    void anApprovalHeldNotesEveryLine()
    {
        core::session().SupervisorID = QStringLiteral(" SUP1 ");
        core::session().ValidationRemarks = QStringLiteral("Allowed ");
        MessageScript script;
        f.openScreen(script, QStringLiteral("A1"), [&](frmPHEntry &form) {
            typeLines(script, form, {{QStringLiteral("10001")}, {QStringLiteral("10003"), QStringLiteral("Q8"), QStringLiteral("3")}});
            expectDoctor(script);
            validation::expectValidation(script, QStringLiteral("RN100"), QStringLiteral("secret"));
            clickSave(form);
        });
        QVERIFY(script.done());
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo b JOIN STATION..tbNurseCommunicationFile c "
                                            "ON CAST(c.RequestNum AS TEXT) = b.RefNum AND c.ItemID = b.ItemID "
                                            "WHERE b.IDNum = 'A1' AND b.RevenueID = 'PH' AND b.SupervisorID = 'SUP1' "
                                            "AND b.Remarks = 'Allowed Note: By pass Cash Basis Condition For STAT Request.'"))
                     .toInt(),
                 2);
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT SUM(Amount * Quantity) FROM BILLING..tbBillAdjustInfo")).toDouble(), 100.0 * 2 + 150 * 3);
    }

    // A line value the screen should have refused stops the whole request below the screen: nothing is
    // stored; a free item (amount 0) is requested as ever.
    void aLineValueNoSaveStoresIsRefusedWithNothingWritten_data() { hostileLineValues(QStringLiteral("ITEM 10003")); }
    void aLineValueNoSaveStoresIsRefusedWithNothingWritten()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        const WardRequestLine free{QStringLiteral("10001"), QStringLiteral("ITEM 10001"), QStringLiteral("PRN"), QStringLiteral("2"),
                                   QStringLiteral("0"), QString(), QStringLiteral("0"), QStringLiteral("N")};
        WardRequestSave save{QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("I"), QStringLiteral("PH"), {}, {},
                             QStringLiteral("RN100"), QStringLiteral("OR"), {}, {},
                             {free, {QStringLiteral("10003"), QStringLiteral("ITEM 10003"), QStringLiteral("PRN"), quantity,
                                     amount, QString(), QStringLiteral("0"), QStringLiteral("N")}},
                             QStringLiteral("RN100")};
        QCOMPARE(errorOf([&] { SendWardRequests(f.db.conn(), save); }).message(), refusal);
        QCOMPARE(stored(), 0);
        save.Lines = {free};
        QCOMPARE(SendWardRequests(f.db.conn(), save).RequestNums.size(), 1);
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT Amount FROM STATION..tbNurseCommunicationFile")).toDouble(), 0.0);
    }

    // Twenty workstations request the same medicine for one admission at once: twenty numbers, each
    // note under the request it belongs to.
    void twentyWorkstationsGetTheirOwnNumbers()
    {
        QMutex mutex;
        QStringList numbers;
        const QStringList errors = runWorkstations(f.db, 20, [&](db::Connection &c, int i) {
            WardRequestSave save{QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("I"), QStringLiteral("PH"),
                                 QStringLiteral("D100"), QStringLiteral("DOC"), QStringLiteral("RN100"), QStringLiteral("OR"),
                                 QStringLiteral("SUP1"), QStringLiteral("Allowed "),
                                 {{QStringLiteral("10001"), QStringLiteral("ITEM 10001"), QStringLiteral("PRN"),
                                   QString::number(i + 1), QString::number(50 * (i + 1)), QString(), QStringLiteral("0"),
                                   QStringLiteral("N")}},
                                 QStringLiteral("RN100")};
            const SentWardRequests sent = SendWardRequests(c, save);
            QMutexLocker lock(&mutex);
            numbers << sent.RequestNums;
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 20);
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillAdjustInfo b JOIN STATION..tbNurseCommunicationFile c "
                                            "ON CAST(c.RequestNum AS TEXT) = b.RefNum AND c.Quantity = b.Quantity"))
                     .toInt(),
                 20);
    }

    // The form printed after a save, for the pharmacy and for central supply, and a duplicate of an
    // older save named by its key, each against its reference.
    void theRequestFormListsItsSave_data()
    {
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("request_form_pharmacy") << "PH" << false;
        QTest::newRow("request_form_central_supply") << "CS" << false;
        QTest::newRow("request_form_duplicate") << "PH" << true;
    }
    void theRequestFormListsItsSave()
    {
        QFETCH(QString, revenue);
        QFETCH(bool, duplicate);
        QVERIFY(validation::addUser(f.db, QStringLiteral("RN200"), QStringLiteral("secret"), QStringLiteral("|1|")));
        core::session().ValidatedUserID = QStringLiteral("RN100");
        core::session().ValidatedUserName = QStringLiteral("Cruz, Ana Reyes");
        const auto send = [&](const QString &user, const QString &item, const QString &stat) {
            return SendWardRequests(f.db.conn(), {QStringLiteral("H1"), QStringLiteral("A1"), QStringLiteral("I"), revenue,
                                                  QStringLiteral("D100"), QStringLiteral("DELA CRUZ, JOSE"), user, QStringLiteral("OR"),
                                                  {}, {},
                                                  {{item, QStringLiteral("ITEM ") + item, QStringLiteral("Q8"), QStringLiteral("3"),
                                                    QStringLiteral("150"), QStringLiteral("AFTER MEALS"), QStringLiteral("0"), stat},
                                                   {QStringLiteral("10007"), QStringLiteral("ITEM 10007"), QStringLiteral("PRN"),
                                                    QStringLiteral("1"), QStringLiteral("12.5"), QString(), QStringLiteral("0"),
                                                    QStringLiteral("N")}},
                                                  user});
        };
        const SentWardRequests older = send(QStringLiteral("RN100"), QStringLiteral("10001"), QStringLiteral("Y"));
        f.db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(15, 30, 0)));
        send(QStringLiteral("RN100"), QStringLiteral("10003"), QStringLiteral("N"));
        send(QStringLiteral("RN200"), QStringLiteral("10005"), QStringLiteral("N"));

        WardRequestContext context;
        for (std::size_t i = 0; i < context.header.size(); ++i)
            context.header[i] = QStringLiteral("H") + QString::number(i);
        context.header[0] = QStringLiteral("A1");
        context.header[2] = QStringLiteral("CRUZ, ANA");
        MessageScript script;
        QString caption;
        QString dump;
        script.expectDialog<reports::frmReportMedicationsheet>([&](reports::frmReportMedicationsheet &viewer) {
            caption = viewer.windowTitle();
            dump = viewer.CRViewer1->document()->dump();
            viewer.reject();
        });
        const QString title = duplicate ? QStringLiteral("PHARMACY REQUEST FORM")
                              : revenue == u"PH" ? QStringLiteral("PHARMACY REQUEST FORM")
                                                 : QStringLiteral("CSSR REQUEST FORM");
        PrintRequestForm(nullptr, context, revenue, title, duplicate ? FormCopy::Duplicate : FormCopy::Original,
                         older.RequestNums.last());
        QVERIFY(script.done());
        QCOMPARE(caption, title);
        QVERIFY(matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 QString::fromLatin1(QTest::currentDataTag())));
    }
};

SURGIVANT_TEST_MAIN(tst_PharmacyRequestSave)
#include "tst_PharmacyRequestSave.moc"
