/*
 * Checks the case-rate lookups one by one: package fees, descriptions and package codes, code
 * validity, computed benefits, the doctor check, the two time rules and the custom message box.
 * Each test writes the few rows it needs into a freshly opened database, calls the lookup with
 * that connection and compares the answer. The server's clock is fixed in init, so the rule that
 * counts from the admission gives the same result on any day. Where a lookup may put up a box, a
 * MessageScript is set up before the call and asked afterwards whether it is done.
 */
#include "CaseRateLookups.h"
#include "Connection.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "TestMain.h"
#include "frmCustomMessage.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace case_rate;

namespace {
// The admission times in the stay test are chosen against this moment; moving it changes which of
// them reach 24 hours.
const QDateTime Now(QDate(2026, 12, 27), QTime(10, 0));
}

class tst_CaseRateLookups : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Stores one package. A default-constructed QVariant goes in as Null, which is how the tests
    // write missing amounts and percentages; the second case rate is allowed unless told
    // otherwise.
    bool package(const QString &id, const QVariant &amount, const QVariant &pf, const QVariant &caseRate, const QVariant &hci,
                 const QVariant &pfPercent, const QVariant &second = 1, const QVariant &name = QStringLiteral("Appendectomy"))
    {
        return m_db.insert(QStringLiteral("MEDICARE..tbMedPackage"),
                           {{QStringLiteral("PackageID"), id}, {QStringLiteral("Package"), name}, {QStringLiteral("isAllowSecondCR"), second},
                            {QStringLiteral("Amount"), amount}, {QStringLiteral("PF"), pf}, {QStringLiteral("CaseRatePercentage"), caseRate},
                            {QStringLiteral("HCIPercentage"), hci}, {QStringLiteral("PFPercentage"), pfPercent}});
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // The clock is set on the connection of the database just opened, so it has to be set
        // again for every test.
        m_db.conn().setFixedServerTime(Now);
    }
    void cleanup() { m_db.close(); }

    // The two fees of a package by case type and its percentages; Null read as the rule says.
    void feesFollowTheCaseTypeAndPercentages_data()
    {
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QVariant>("pf");
        QTest::addColumn<QVariant>("caseRate");
        QTest::addColumn<QVariant>("hci");
        QTest::addColumn<QVariant>("pfPercent");
        QTest::addColumn<int>("caseType");
        QTest::addColumn<QString>("hospitalFee");
        QTest::addColumn<QString>("professionalFee");
        const QVariant null;
        // A first case rate subtracts: 30000 - 9000 = 21000 for the hospital, and the stored 9000
        // for the doctors. Had the 10 and 90 percent been used, the fees would be 3000 and 27000.
        QTest::newRow("first, percentage 50 not looked at") << QVariant(30000) << QVariant(9000) << QVariant(50) << QVariant(10)
                                                            << QVariant(90) << 1 << "21000" << "9000";
        QTest::newRow("first, null percentage") << QVariant(30000) << QVariant(9000) << null << null << null << 1 << "21000" << "9000";
        // At 50 percent the amount is split by the two percentages: 70 percent of 30000 is 21000
        // and 30 percent is 9000.
        QTest::newRow("second at 50 %: split") << QVariant(30000) << QVariant(9000) << QVariant(50) << QVariant(70) << QVariant(30) << 2
                                               << "21000" << "9000";
        // The small PF of 1000 tells the split from the subtraction: 60 and 40 percent give 18000
        // and 12000, where subtracting would give 29000 and 1000. The percentage is stored as a
        // double here and must still count as 50.
        QTest::newRow("second at 50.0 %: split as well") << QVariant(30000) << QVariant(1000) << QVariant(50.0) << QVariant(60)
                                                         << QVariant(40) << 2 << "18000" << "12000";
        // The percentages would give 18000 and 12000; any rate other than the 50 of the rows above
        // has to fall back to amount less PF, as this 100 shows.
        QTest::newRow("second at 100 %: as a first") << QVariant(30000) << QVariant(9000) << QVariant(100) << QVariant(60) << QVariant(40)
                                                     << 2 << "21000" << "9000";
        QTest::newRow("second, null percentage: as a first") << QVariant(30000) << QVariant(9000) << null << QVariant(60) << QVariant(40)
                                                             << 2 << "21000" << "9000";
        // A Null split percentage reads as 100, not as 0, so each fee is the full 30000.
        QTest::newRow("second at 50 %, null splits: the whole amount twice")
            << QVariant(30000) << QVariant(9000) << QVariant(50) << null << null << 2 << "30000" << "30000";
        // A known package with Null amounts has fees of "0"; an unknown package gives an empty
        // text instead.
        QTest::newRow("null amount and fee") << null << null << null << null << null << 1 << "0" << "0";
        // Half of 10001 is 5000.5 on both sides, so the two parts still add up to the amount;
        // rounding either would break that.
        QTest::newRow("uneven split keeps its decimals") << QVariant(10001) << QVariant(0) << QVariant(50) << QVariant(50) << QVariant(50)
                                                         << 2 << "5000.5" << "5000.5";
    }
    void feesFollowTheCaseTypeAndPercentages()
    {
        QFETCH(QVariant, amount);
        QFETCH(QVariant, pf);
        QFETCH(QVariant, caseRate);
        QFETCH(QVariant, hci);
        QFETCH(QVariant, pfPercent);
        QFETCH(int, caseType);
        QFETCH(QString, hospitalFee);
        QFETCH(QString, professionalFee);
        QVERIFY(package(QStringLiteral("CR1"), amount, pf, caseRate, hci, pfPercent));
        // The column holds an int because QFETCH needs the exact type it was declared with; the
        // lookups take the case type as a qint16.
        QCOMPARE(GetHospitalFee(m_db.conn(), QStringLiteral("CR1"), qint16(caseType)), hospitalFee);
        QCOMPARE(GetProfessionalFee(m_db.conn(), QStringLiteral("CR1"), qint16(caseType)), professionalFee);
    }

    // An unknown package has no fees, no name and no second case rate; a package with the flag off
    // none either.
    void anUnknownPackageGivesNothing()
    {
        // CR1 exists with the flag at 0, while CR9 is never stored, so the two refusals below have
        // different causes.
        QVERIFY(package(QStringLiteral("CR1"), 1000, 100, {}, {}, {}, 0));
        db::Connection &c = m_db.conn();
        QCOMPARE(GetHospitalFee(c, QStringLiteral("CR9"), 1), QString());
        QCOMPARE(GetProfessionalFee(c, QStringLiteral("CR9"), 2), QString());
        QCOMPARE(GetPackageName(c, QStringLiteral("CR9")), QString());
        QVERIFY(!IsSecondCaseRateAllowed(c, QStringLiteral("CR9")));
        QVERIFY(!IsSecondCaseRateAllowed(c, QStringLiteral("CR1")));
    }

    // Descriptions and names come upper-cased unless the setting keeps them as stored; a Null is empty;
    // a code is used as given.
    void descriptionsByTheUpperCaseSetting_data()
    {
        QTest::addColumn<bool>("asStored");
        QTest::newRow("upper-cased") << false;
        QTest::newRow("as stored") << true;
    }
    void descriptionsByTheUpperCaseSetting()
    {
        QFETCH(bool, asStored);
        // The setting is written in both cases, as 1 or 0, before the first lookup, so neither row
        // leans on a default.
        QVERIFY(loadSettingRows(m_db, {{QStringLiteral("DisableAutoUCaseHBPS"), asStored ? QStringLiteral("1") : QStringLiteral("0")}}));
        QVERIFY(package(QStringLiteral("CR1"), 1000, 100, {}, {}, {}, 1, QStringLiteral("Appendectomy")));
        // J18.9 is a known case rate with neither package nor description: its lookups must give
        // an empty text rather than fail.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageId, Description) VALUES "
                                         "('K35.8', 'CR1', 'Acute appendicitis; Appendicitis'), ('J18.9', NULL, NULL)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbicddiagmain (code, Description) VALUES ('K35.8', 'Acute appendicitis')")));
        // Code 99999 has a description of its own but no package, which shows below that the
        // package name does not fall back on the procedure's description.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO MEDICARE..TBMED_PROCEDURES (RVSCODE, DESCRIPTION, PackageID) VALUES "
                                         "('44950', 'Appendectomy', 'CR1'), ('99999', 'Other', NULL)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbPxICDRVS (IDNUM, ICD, RVS, ICDDescription, RVSDescription) VALUES "
                                         "('A1', 'K35.8', '44950', 'Appendicitis, acute', 'Open appendectomy')")));
        db::Connection &c = m_db.conn();
        // The expected text is built from the stored one by the same setting, so one list of
        // comparisons serves both rows.
        auto cased = [asStored](const char *text) {
            const QString t = QLatin1String(text);
            return asStored ? t : t.toUpper();
        };
        // The case rates, the hospital's catalogue and the order's own rows word K35.8
        // differently, so each comparison also proves which table was read.
        QCOMPARE(GetCaseRateDescription(c, QStringLiteral("K35.8")), cased("Acute appendicitis; Appendicitis"));
        QCOMPARE(GetCaseRateDescription(c, QStringLiteral("J18.9")), QString());
        QCOMPARE(GetICDDescription(c, QStringLiteral("K35.8")), cased("Acute appendicitis"));
        QCOMPARE(GetPackageName(c, QStringLiteral("CR1")), cased("Appendectomy"));
        QCOMPARE(GetRVSPackageName(c, QStringLiteral("44950")), cased("Appendectomy"));
        QCOMPARE(GetRVSPackageName(c, QStringLiteral("99999")), QString());
        QCOMPARE(GetRVSPackageName(c, QStringLiteral("12345")), QString());
        QCOMPARE(GetFinalICDDescription(c, QStringLiteral("K35.8"), QStringLiteral("A1")), cased("Appendicitis, acute"));
        QCOMPARE(GetFinalRVSDescription(c, QStringLiteral("44950"), QStringLiteral("A1")), cased("Open appendectomy"));
        // The final descriptions belong to one admission: the code is known for A1, but A2 has no
        // row and gets nothing.
        QCOMPARE(GetFinalRVSDescription(c, QStringLiteral("44950"), QStringLiteral("A2")), QString());
        QCOMPARE(GetICDPackageID(c, QStringLiteral("K35.8")), QStringLiteral("CR1"));
        QCOMPARE(GetICDPackageID(c, QStringLiteral("J18.9")), QString());
        QCOMPARE(GetRVSPackageID(c, QStringLiteral("44950")), QStringLiteral("CR1"));
        // The code is not trimmed: with a leading blank it matches no row, although K35.8 itself
        // has a package.
        QCOMPARE(GetICDPackageID(c, QStringLiteral(" K35.8")), QString());
    }

    // A code is valid in the hospital's catalogue or, missing there, among the case rates.
    void aCodeIsValidInEitherCatalogue()
    {
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbicddiagmain (code, Description) VALUES ('K35.8', 'Acute appendicitis')")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO MEDICARE..tbMed_MedicalCaseRates (ICDCode, PackageId) VALUES ('J18.9', 'CR2')")));
        db::Connection &c = m_db.conn();
        // K35.8 is stored in the hospital's catalogue alone, J18.9 among the case rates alone and
        // Z99.9 in neither, so each source is tried by itself.
        QVERIFY(IsValidICDCode(c, QStringLiteral("K35.8")));
        QVERIFY(IsValidICDCode(c, QStringLiteral("J18.9")));
        QVERIFY(!IsValidICDCode(c, QStringLiteral("Z99.9")));
    }

    // A row for the admission is enough to count as computed; it is stored here with no amounts,
    // and another admission must not be affected by it.
    void billingHasComputedTheBenefits()
    {
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO MEDICARE..TBMEDACTUAL (IDNUM) VALUES ('A1')")));
        QVERIFY(HasComputedBenefits(m_db.conn(), QStringLiteral("A1")));
        QVERIFY(!HasComputedBenefits(m_db.conn(), QStringLiteral("A2")));
    }

    // A doctor is a user with a doctor code; an empty or blank code, a Null, or no user is none.
    void aDoctorHasADoctorCode_data()
    {
        QTest::addColumn<QVariant>("doctorId");
        QTest::addColumn<bool>("doctor");
        QTest::newRow("code") << QVariant(QStringLiteral("D001")) << true;
        QTest::newRow("empty") << QVariant(QString(QLatin1String(""))) << false;
        QTest::newRow("blank") << QVariant(QStringLiteral("  ")) << false;
        QTest::newRow("null") << QVariant() << false;
    }
    void aDoctorHasADoctorCode()
    {
        QFETCH(QVariant, doctorId);
        QFETCH(bool, doctor);
        QVERIFY(m_db.insert(QStringLiteral("PASSWORD..tbpasswordmain"),
                            {{QStringLiteral("EmployeeID"), QStringLiteral("3001")}, {QStringLiteral("LastName"), QStringLiteral("Castillo")},
                             {QStringLiteral("DoctorID"), doctorId}}));
        // No box is scripted, since neither a missing doctor code nor an unknown user is an error
        // to tell the user about.
        MessageScript script;
        QCOMPARE(IsEmployeeDoctor(m_db.conn(), QStringLiteral("3001"), nullptr), doctor);
        QVERIFY(!IsEmployeeDoctor(m_db.conn(), QStringLiteral("3002"), nullptr));
        QVERIFY(script.done());
    }

    // Minutes between the two moments as the station writes them; 30 is not over.
    void theTimeDifferenceIsOverThirtyMinutes_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("over");
        QTest::newRow("exactly 30") << "12/27/2026 09:30:00 AM" << "12/27/2026 10:00:00 AM" << false;
        // Whole elapsed minutes count: 30 minutes 59 seconds are 30 and not over. Counting the
        // minute marks passed, from 09:29 to 10:00, would make it 31.
        QTest::newRow("30 and 59 seconds") << "12/27/2026 09:29:01 AM" << "12/27/2026 10:00:00 AM" << false;
        QTest::newRow("31") << "12/27/2026 09:29:00 AM" << "12/27/2026 10:00:00 AM" << true;
        // 45 minutes, provided 12:30 PM is read as half past noon and not as half past midnight.
        QTest::newRow("across noon") << "12/27/2026 11:45:00 AM" << "12/27/2026 12:30:00 PM" << true;
        // The dates take part: 20 minutes lie between the two moments, while the times of day
        // alone are more than 23 hours apart.
        QTest::newRow("across midnight") << "12/26/2026 11:50:00 PM" << "12/27/2026 12:10:00 AM" << false;
        // An end before the start gives minus 60 minutes, which is not over 30; the sign is kept.
        QTest::newRow("the other way") << "12/27/2026 10:00:00 AM" << "12/27/2026 09:00:00 AM" << false;
    }
    void theTimeDifferenceIsOverThirtyMinutes()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, over);
        MessageScript script;
        QCOMPARE(IsTimeDifferenceOver30(m_db.conn(), from, to, nullptr), over);
        QVERIFY(script.done());
    }

    // A text the server cannot read as a moment fails the call: the common error box, and no edit window.
    void anUnreadableMomentShowsTheErrorBox()
    {
        MessageScript script;
        script.expectErrorBox();
        // The first moment is in ISO form rather than the station's month/day/year with AM or PM.
        // After the box the answer is false, the same as for a short difference.
        QVERIFY(!IsTimeDifferenceOver30(m_db.conn(), QStringLiteral("2026-12-27T09:00:00"), QStringLiteral("12/27/2026 10:00:00 AM"), nullptr));
        QVERIFY(script.done());
    }

    // The 24 hours run by the server's clock from the admission; short of them the rule is shown once.
    void theStayRuleCountsTwentyFourHours_data()
    {
        QTest::addColumn<QString>("admitted");
        QTest::addColumn<bool>("stayed");
        // From 10:00 on the 26th to the fixed 10:00 on the 27th is exactly 24 hours, which is
        // enough; admitted at 10:01, the patient has 23 hours 59 minutes and is refused.
        QTest::newRow("24 hours") << "2026-12-26 10:00:00" << true;
        QTest::newRow("a minute short") << "2026-12-26 10:01:00" << false;
        QTest::newRow("days") << "2026-12-01 08:00:00" << true;
    }
    void theStayRuleCountsTwentyFourHours()
    {
        QFETCH(QString, admitted);
        QFETCH(bool, stayed);
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES ('A1', 'H1', ?)"), {admitted}));
        MessageScript script;
        // The notice is scripted for the refused stay alone and before the call, because the box
        // is answered while HasStayedOneDay is still running.
        if (!stayed)
            script.expectMessage(QStringLiteral("PhilHealth requires a 24 hour hospital stay: you may not proceed until the time has expired."),
                                 QStringLiteral("Notification"), ui::Icon::Information);
        QCOMPARE(HasStayedOneDay(m_db.conn(), QStringLiteral("A1"), nullptr), stayed);
        QVERIFY(script.done());
    }

    // The custom box shows the caller's text under "Message" and OK closes it.
    void theCustomMessageShowsTheText()
    {
        MessageScript script;
        QString shown;
        // The handler runs while ShowCustomMessage waits in the dialog. The text is copied out
        // because the dialog may be gone by the time it is compared, and because a failed QCOMPARE
        // in here would leave just the handler.
        script.expectDialog<frmCustomMessage>([&](frmCustomMessage &d) {
            shown = d.windowTitle() + u'|' + d.findChild<QPlainTextEdit *>(QStringLiteral("txtMessage"))->toPlainText();
            QVERIFY(d.findChild<QPlainTextEdit *>(QStringLiteral("txtMessage"))->isReadOnly());
            // The click ends the dialog; without it ShowCustomMessage would keep waiting.
            d.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        });
        ShowCustomMessage(QStringLiteral("Line one\nLine two"));
        QVERIFY(script.done());
        QCOMPARE(shown, QStringLiteral("Message|Line one\nLine two"));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so moc's code has to be included after it, or its
// meta-object would be undefined at link time.
SURGIVANT_TEST_MAIN(tst_CaseRateLookups)
#include "tst_CaseRateLookups.moc"
