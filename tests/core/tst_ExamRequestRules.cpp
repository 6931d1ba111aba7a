/*
 * Tests the rules applied to requests for exams and items: whether one is a repeat, which specimen
 * and urgency it gets, how many may be asked for, and whether it is locked. Since several rules
 * depend on the current day or hour, init fixes the server time at Monday 21 December 2026, 10:30;
 * it also puts the two halves of the pending message into the session. The tests then store exams
 * and requests, announce the expected boxes to a MessageScript and call the rule. Unknown ids are
 * tried as well and lead to a default answer without a box.
 */
#include "Connection.h"
#include "ExamRequestRules.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "TestMain.h"

#include <QRadioButton>
#include <QWidget>

namespace {

// Monday 21 and Saturday 19 December 2026.
QDateTime monday(const char *time) { return QDateTime(QDate(2026, 12, 21), QTime::fromString(QLatin1String(time))); }
// Monday and Saturday tell a weekday from the weekend in the Stat rule. The text is read as
// HH:mm:ss, the default format of QTime::fromString.
QDateTime saturday(const char *time) { return QDateTime(QDate(2026, 12, 19), QTime::fromString(QLatin1String(time))); }

} // namespace

class tst_ExamRequestRules : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The section is stored with blanks around it to show that GetLabSectionID trims. Arguments
    // left out are stored as Null, which the rules have to read in their own way.
    bool addLabExam(const QString &id, const QVariant &stat, const QVariant &isProcedure = {},
                    const QVariant &openQuantity = {}, const QVariant &maxQty = {}, const QVariant &fixRate = {})
    {
        return m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                           {{QStringLiteral("LabExamID"), id}, {QStringLiteral("LabExam"), QStringLiteral("Exam ") + id},
                            {QStringLiteral("LabSectionID"), QStringLiteral(" CHEM ")}, {QStringLiteral("Stat"), stat},
                            {QStringLiteral("Isprocedure"), isProcedure}, {QStringLiteral("Openquantity"), openQuantity},
                            {QStringLiteral("MaxQty"), maxQty}, {QStringLiteral("FixRate"), fixRate}});
    }
    // Who revoked the request and when is filled in whatever the status, as is MEDTECH1 as the one
    // who processed it. A rule that went by these columns instead of RecordStatus would fail its
    // test.
    bool addRequest(const QString &idNum, const QString &item, const QString &dept, const QVariant &status,
                    const QVariant &processDate = {}, const QString &station = QStringLiteral("OR"), int toInclude = 0)
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                           {{QStringLiteral("IdNum"), idNum}, {QStringLiteral("ItemID"), item}, {QStringLiteral("RevenueID"), dept},
                            {QStringLiteral("RequestDate"), QStringLiteral("2026-12-21 07:45:00.000")},
                            {QStringLiteral("StationID"), station}, {QStringLiteral("RecordStatus"), status},
                            {QStringLiteral("ProcessBy"), QStringLiteral("MEDTECH1")}, {QStringLiteral("ProcessDate"), processDate},
                            {QStringLiteral("RevokeBy"), QStringLiteral("1002")},
                            {QStringLiteral("RevokeDate"), QStringLiteral("2026-12-20 15:30:00.000")},
                            {QStringLiteral("ToInclude"), toInclude}});
    }
    // The insert does not name a number, so the latest request is taken to be the one with the
    // highest. Call it before adding another request if the earlier number is wanted.
    QString lastRequest()
    {
        return m_db.scalar(QStringLiteral("SELECT MAX(RequestNum) FROM STATION..tbNurseCommunicationFile")).toString();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        m_db.conn().setFixedServerTime(monday("10:30:00"));
        core::session().PendingExamMsgHead = QStringLiteral("The same exam had been requested at ");
        core::session().PendingExamMsgTail = QStringLiteral(" and it is pending.");
    }
    void cleanup() { m_db.close(); }

    // The status tells a pending request from a finished one: empty is pending, X is not. Exam,
    // patient and department all have to match, so the three calls after the first return false,
    // and the one expected box belongs to the first.
    void pendingRequestIsRefusedAfterItsBox()
    {
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("LB001"), QStringLiteral("LB"), QString()));
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("LB002"), QStringLiteral("LB"), QStringLiteral("X")));
        MessageScript script;
        // The text is the session's two halves around the request's own date and time, with the
        // hour in twelve-hour form.
        script.expectMessage(QStringLiteral("The same exam had been requested at 12/21/2026 07:45:00 AM and it is pending."),
                             QStringLiteral("Message "), ui::Icon::NoIcon, QMessageBox::Ok, QMessageBox::Ok);
        QVERIFY(core::IsExamRequestPending(QStringLiteral(" A1 "), QStringLiteral("LB001 "), QStringLiteral(" LB")));
        QVERIFY(!core::IsExamRequestPending(QStringLiteral("A1"), QStringLiteral("LB002"), QStringLiteral("LB")));
        QVERIFY(!core::IsExamRequestPending(QStringLiteral("A2"), QStringLiteral("LB001"), QStringLiteral("LB")));
        QVERIFY(!core::IsExamRequestPending(QStringLiteral("A1"), QStringLiteral("LB001"), QStringLiteral("XR")));
        QVERIFY(script.done());
    }

    // The answer No returns true, which means the request is dropped; Yes returns false and lets
    // it be repeated.
    void doneTodayAsksWhetherToRepeat_data()
    {
        QTest::addColumn<bool>("charge");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("exam, No") << false << int(QMessageBox::No) << true;
        QTest::newRow("exam, Yes") << false << int(QMessageBox::Yes) << false;
        QTest::newRow("posted item, No") << true << int(QMessageBox::No) << true;
        QTest::newRow("posted item, Yes") << true << int(QMessageBox::Yes) << false;
    }
    void doneTodayAsksWhetherToRepeat()
    {
        QFETCH(bool, charge);
        QFETCH(int, answer);
        QFETCH(bool, dropped);
        // Items are looked for on the stock card and exams among the requests, so each kind gets
        // its row in the table its rule reads.
        if (charge) {
            QVERIFY(m_db.insert(QStringLiteral("INVENTORY..tbInvStockcard"),
                                {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("ItemId"), QStringLiteral("10001")},
                                 {QStringLiteral("RevenueID"), QStringLiteral("OM")}, {QStringLiteral("TransType"), QStringLiteral("C")},
                                 {QStringLiteral("MovementType"), 1}, {QStringLiteral("Quantity"), 2},
                                 {QStringLiteral("TransDate"), QStringLiteral("2026-12-21 09:05:00.000")},
                                 {QStringLiteral("LocationID"), QStringLiteral("25")}}));
        } else {
            QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("XR001"), QStringLiteral("XR"), QStringLiteral("X"),
                               QStringLiteral("2026-12-21 09:05:00.000")));
        }
        // Done yesterday does not count.
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("XR002"), QStringLiteral("XR"), QStringLiteral("X"),
                           QStringLiteral("2026-12-20 23:59:59.000")));
        const QString code = charge ? QStringLiteral("10001") : QStringLiteral("XR001");
        const QString dept = charge ? QStringLiteral("OM") : QStringLiteral("XR");
        MessageScript script;
        script.expectMessage((charge ? QStringLiteral("This item has been POSTED TODAY AT ")
                                     : QStringLiteral("This Request has been PROCCESSED TODAY AT "))
                                 + QStringLiteral("12/21/2026 09:05:00 AM! Do you wish to REPEAT it ?"),
                             QStringLiteral("Message "), ui::Icon::Critical, QMessageBox::StandardButton(answer),
                             QMessageBox::Yes | QMessageBox::No);
        const bool result = charge ? core::CheckItemPostedToday(QStringLiteral("A1"), code, dept)
                                   : core::CheckExamProcessedToday(QStringLiteral("A1"), code, dept);
        QCOMPARE(result, dropped);
        // Processed at 23:59:59 the day before, one second from today, so neither a box nor a true
        // result may follow.
        QVERIFY(!core::CheckExamProcessedToday(QStringLiteral("A1"), QStringLiteral("XR002"), QStringLiteral("XR")));
        QVERIFY(script.done());
    }

    // No specimen gives None with code 0, one gives its name and code, and two give empty texts
    // with the flag for several set.
    void specimenOfALaboratoryExam_data()
    {
        QTest::addColumn<QStringList>("specimens");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("multiple");
        QTest::newRow("none") << QStringList() << QStringLiteral("None") << QStringLiteral("0") << false;
        QTest::newRow("one") << QStringList{QStringLiteral("SER")} << QStringLiteral("Serum") << QStringLiteral("SER") << false;
        QTest::newRow("two") << QStringList{QStringLiteral("SER"), QStringLiteral("PLS")} << QString() << QString() << true;
    }
    void specimenOfALaboratoryExam()
    {
        QFETCH(QStringList, specimens);
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabSpecimen"), {{QStringLiteral("SpecimenID"), QStringLiteral("SER")},
                                                                            {QStringLiteral("Specimen"), QStringLiteral("Serum")}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabSpecimen"), {{QStringLiteral("SpecimenID"), QStringLiteral("PLS")},
                                                                            {QStringLiteral("Specimen"), QStringLiteral("Plasma")}}));
        for (const QString &s : specimens)
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabExamSpecimen"),
                                {{QStringLiteral("LabExamID"), QStringLiteral("LB003")}, {QStringLiteral("SpecimenID"), s}}));
        // Values from an earlier exam must not survive, even when there is nothing to put in their
        // place. For a single specimen the flag starts true and has to be reset.
        core::session().ExamSpecimen = QStringLiteral("earlier");
        core::session().MultipleSpecimens = !specimens.isEmpty();
        QString code = QStringLiteral("earlier");

        QTEST(core::GetLabExamSpecimen(QStringLiteral(" LB003 "), code), "description");
        QTEST(code, "code");
        QTEST(core::session().ExamSpecimen, "code");
        QTEST(core::session().MultipleSpecimens, "multiple");
    }

    // A flag of Y or N decides by itself. Without one, or with some other text such as y, the
    // clock decides: Stat on Saturday and after 17:00:00 on a weekday. 17:00:00 itself is still
    // routine, and 17:00:01 is not.
    void statOrRoutine_data()
    {
        QTest::addColumn<QVariant>("stat");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("statChosen");
        QTest::newRow("no flag, weekday at 17:00:00") << QVariant() << monday("17:00:00") << false;
        QTest::newRow("no flag, weekday at 17:00:01") << QVariant() << monday("17:00:01") << true;
        QTest::newRow("no flag, weekday morning") << QVariant() << monday("08:00:00") << false;
        QTest::newRow("no flag, Saturday morning") << QVariant() << saturday("08:00:00") << true;
        QTest::newRow("other flag, Saturday morning") << QVariant(QStringLiteral("y")) << saturday("08:00:00") << true;
        QTest::newRow("Y, weekday morning") << QVariant(QStringLiteral("Y")) << monday("08:00:00") << true;
        QTest::newRow("N, Saturday after 17:00") << QVariant(QStringLiteral("N")) << saturday("18:00:00") << false;
    }
    void statOrRoutine()
    {
        QFETCH(QVariant, stat);
        QFETCH(QDateTime, now);
        QFETCH(bool, statChosen);
        QVERIFY(addLabExam(QStringLiteral("LB001"), stat));
        // Replaces the time set in init; the rule goes by the server's clock, not that of the
        // machine.
        m_db.conn().setFixedServerTime(now);
        QWidget form;
        // Both buttons have the form as parent, which makes them exclude each other and deletes
        // them with it.
        auto *routine = new QRadioButton(QStringLiteral("Routine"), &form);
        auto *statButton = new QRadioButton(QStringLiteral("Stat"), &form);
        // What the form disabled stays disabled, except the option that is chosen.
        routine->setEnabled(false);
        statButton->setEnabled(false);

        core::SetLabStatOption(QStringLiteral("LB001"), {routine, statButton});

        QCOMPARE(statButton->isChecked(), statChosen);
        QCOMPARE(routine->isChecked(), !statChosen);
        // A Y or N flag leaves the option not chosen disabled. Without such a flag both options
        // end up enabled, although both were disabled before the call.
        const bool flagged = stat == QVariant(QStringLiteral("Y")) || stat == QVariant(QStringLiteral("N"));
        QVERIFY(statChosen ? statButton->isEnabled() : routine->isEnabled());
        QCOMPARE(statChosen ? routine->isEnabled() : statButton->isEnabled(), !flagged);
    }

    void statOptionOfAnUnknownExamChangesNothing()
    {
        QWidget form;
        auto *routine = new QRadioButton(&form);
        auto *stat = new QRadioButton(&form);
        stat->setEnabled(false);
        core::SetLabStatOption(QStringLiteral("LB404"), {routine, stat});
        QVERIFY(!routine->isChecked() && !stat->isChecked());
        QVERIFY(!stat->isEnabled());
    }

    void requestFlaggedToInclude()
    {
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("LB001"), QStringLiteral("LB"), QString(), {}, QStringLiteral("OR"), 1));
        const QString included = lastRequest();
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("LB002"), QStringLiteral("LB"), QString()));
        // addRequest takes a plain int, so Null has to be written afterwards. It must read as not
        // included.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET ToInclude = NULL WHERE ItemID = 'LB002'")));
        QVERIFY(core::IsRequestToInclude(included));
        QVERIFY(!core::IsRequestToInclude(lastRequest()));
        QVERIFY(!core::IsRequestToInclude(QStringLiteral("999")));
        // The request is flagged, so a false here comes from the failed read. The failure is
        // passed over without a box.
        m_db.conn().failStatement(1);
        MessageScript script;
        QVERIFY(!core::IsRequestToInclude(included));
        QVERIFY(script.done());
    }

    // The station is checked first: a revoked request of station ER gives the message about the
    // station, not the one about being revoked. Then R and X decide, with their case, so x locks
    // nothing.
    void whyARequestIsLocked_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("another station's, even revoked")
            << QStringLiteral("ER") << QVariant(QStringLiteral("R"))
            << QStringLiteral("You can't revoked item(s)/exam(s) requested from station: ER");
        QTest::newRow("revoked") << QStringLiteral("OR ") << QVariant(QStringLiteral("R"))
                                 << QStringLiteral("Item(s)/exam(s) requested has been revoked By: 1002 at 12/20/2026 03:30:00 PM");
        QTest::newRow("processed") << QStringLiteral("OR") << QVariant(QStringLiteral("X"))
                                   << QStringLiteral("Item(s)/exam(s) requested has been processed By: MEDTECH1 at 12/21/2026 09:05:00 AM");
        QTest::newRow("pending") << QStringLiteral("OR") << QVariant() << QString();
        QTest::newRow("lower-case status") << QStringLiteral("OR") << QVariant(QStringLiteral("x")) << QString();
    }
    void whyARequestIsLocked()
    {
        QFETCH(QString, station);
        QFETCH(QVariant, status);
        QFETCH(QString, message);
        // The process date is filled for pending requests too, so a lock that went by the date
        // would fail there.
        QVERIFY(addRequest(QStringLiteral("A1"), QStringLiteral("LB001"), QStringLiteral("LB"), status,
                           QStringLiteral("2026-12-21 09:05:00.000"), station));
        MessageScript script;
        if (!message.isEmpty())
            script.expectMessage(message, QStringLiteral("Notification"), ui::Icon::Information, QMessageBox::Ok);
        // The result is true exactly when a message was due, so being locked and being told why go
        // together.
        QCOMPARE(core::IsRequestLocked(QStringLiteral(" ") + lastRequest() + QStringLiteral(" ")), !message.isEmpty());
        QVERIFY(!core::IsRequestLocked(QStringLiteral("999")));
        QVERIFY(script.done());
    }

    // MaxQty counts when the exam is a procedure and its quantity is open; 4 then allows 4. With
    // the quantity not open, the flags Null or MaxQty Null, the largest quantity is 1.
    void largestQuantityOfAnExam_data()
    {
        QTest::addColumn<QVariant>("isProcedure");
        QTest::addColumn<QVariant>("openQuantity");
        QTest::addColumn<QVariant>("maxQty");
        QTest::addColumn<double>("largest");
        QTest::newRow("procedure of open quantity") << QVariant(1) << QVariant(1) << QVariant(4.0) << 4.0;
        QTest::newRow("procedure, quantity not open") << QVariant(1) << QVariant(0) << QVariant(4.0) << 1.0;
        QTest::newRow("open quantity, Null MaxQty") << QVariant(1) << QVariant(1) << QVariant() << 1.0;
        QTest::newRow("Null flags") << QVariant() << QVariant() << QVariant(4.0) << 1.0;
    }
    void largestQuantityOfAnExam()
    {
        QFETCH(QVariant, isProcedure);
        QFETCH(QVariant, openQuantity);
        QFETCH(QVariant, maxQty);
        QFETCH(double, largest);
        QVERIFY(addLabExam(QStringLiteral("LB001"), {}, isProcedure, openQuantity, maxQty));
        // The same values go into the other two exam tables, so the three functions must agree on
        // the answer.
        for (const char *table : {"BUILD_FILE..tbCoXrayExam", "BUILD_FILE..tbCoUltraExam"}) {
            // The capital X occurs in the Xray table name alone, since Exam has a small x; a
            // search without regard to case would pick XrayExamID for both.
            const QString key = QLatin1String(table).contains(u'X') ? QStringLiteral("XrayExamID") : QStringLiteral("UltraExamID");
            // chopped(2) drops the ID at the end, so XrayExamID gives the name column XrayExam.
            QVERIFY(m_db.insert(QLatin1String(table), {{key, QStringLiteral("E1")},
                                                       {key.chopped(2), QStringLiteral("Exam")},
                                                       {QStringLiteral("Isprocedure"), isProcedure},
                                                       {QStringLiteral("Openquantity"), openQuantity},
                                                       {QStringLiteral("MaxQty"), maxQty}}));
        }
        QCOMPARE(core::GetLabExamMaxQty(QStringLiteral(" LB001 ")), largest);
        QCOMPARE(core::GetXrayExamMaxQty(QStringLiteral("E1")), largest);
        QCOMPARE(core::GetUltraExamMaxQty(QStringLiteral("E1")), largest);
        QCOMPARE(core::GetLabExamMaxQty(QStringLiteral("LB404")), 1.0);
    }

    // The stored CHEM comes back without its blanks, and an unknown exam has an empty section.
    void sectionOfALaboratoryExam()
    {
        QVERIFY(addLabExam(QStringLiteral("LB001"), {}));
        QCOMPARE(core::GetLabSectionID(QStringLiteral("LB001")), QStringLiteral("CHEM"));
        QCOMPARE(core::GetLabSectionID(QStringLiteral("LB404")), QString());
    }

    // A missing flag counts as fixed, as does Y. Other text does not, so yes is treated like N:
    // the comparison is with the exact letter.
    void fixedRate_data()
    {
        QTest::addColumn<QVariant>("flag");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("Null") << QVariant() << true;
        QTest::newRow("Y") << QVariant(QStringLiteral("Y")) << true;
        QTest::newRow("N") << QVariant(QStringLiteral("N")) << false;
        QTest::newRow("other text") << QVariant(QStringLiteral("yes")) << false;
    }
    void fixedRate()
    {
        QFETCH(QVariant, flag);
        QVERIFY(addLabExam(QStringLiteral("LB001"), {}, {}, {}, {}, flag));
        MessageScript script;
        QTEST(core::CheckExamFixedRate(QStringLiteral("LB"), QStringLiteral("LB001")), "fixed");
        QVERIFY(core::CheckExamFixedRate(QStringLiteral("LB"), QStringLiteral("LB404")));
        // An unknown department answers fixed too, even though LB001 exists as a laboratory exam.
        QVERIFY(core::CheckExamFixedRate(QStringLiteral("ZZ"), QStringLiteral("LB001")));
        QVERIFY(script.done());
    }

    void fixedRateFailureShowsTheErrorBox()
    {
        // The flag N would answer false if it could be read, so the true result below can come
        // from the failure alone.
        QVERIFY(addLabExam(QStringLiteral("LB001"), {}, {}, {}, {}, QStringLiteral("N")));
        MessageScript script;
        script.expectErrorBox();
        // Set after the insert, so the first statement to fail is the rule's own read.
        m_db.conn().failStatement(1);
        QVERIFY(core::CheckExamFixedRate(QStringLiteral("LB"), QStringLiteral("LB001")));
        QVERIFY(script.done());
    }
};

SURGIVANT_TEST_MAIN(tst_ExamRequestRules)
#include "tst_ExamRequestRules.moc"
