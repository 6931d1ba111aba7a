/*
 * Types doctors' codes into the item column of a charge line and checks which fee lands on it. A
 * doctor with active fees above zero brings up a list to pick from; one without is charged the
 * rate of the patient's class, or, while amounts are hidden, has the row emptied with a message.
 * doctorLine() opens the screen and leaves the cursor in the item cell, the test then types the
 * code, and the dialogs it causes must have been queued in the script beforehand. Unknown doctors
 * and cash basis restrictions are covered as well.
 */
#include "ChargeScreenFixture.h"
#include "EntryLines.h"
#include "MessageScript.h"
#include "TestMain.h"
#include "frmDoctorsFee.h"

#include <QLabel>

using charges::ChargeLine;

namespace {

const QString NoFees = QStringLiteral("No record(s) found in the Doctor's Fee table! \r\nPlease contact EDP for further assistance.");

} // namespace

class tst_DoctorFeeEntry : public QObject
{
    Q_OBJECT

    ChargeScreenFixture f;

    bool doctor(const QString &id, const QString &last, const QString &first)
    {
        return f.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES (?, ?, ?)"),
                         {id, last, first});
    }
    // A status of 1 makes the fee active, and 0 keeps it out of the list and out of the search.
    bool fee(const QString &id, const QString &description, const QVariant &amount, int status = 1)
    {
        return f.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Status, Amount) VALUES (?, ?, ?, ?)"),
                         {id, description, status, amount});
    }
    // The doctor's line with a base price already on it, so that a path that must not write it shows.
    void doctorLine(const QString &idNum)
    {
        // The screen comes first, since the entry grid filled below belongs to it. A failure here
        // returns from this helper only.
        QVERIFY(f.openScreen(idNum));
        ChargeLine line;
        line.DeptCode = QStringLiteral("SU");
        line.BasePrice = QStringLiteral("7");
        fillEntryLines(f.entry(), {line});
        f.grid().setRow(1);
        f.grid().setCol(charges::ItemCodeColumn);
        // Opens the editor on the item cell, so that the test can type the code straight away.
        f.entry().EnterCell();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(f.open());
        // The blanks around both names are deliberate: the dialog's title and the description cell
        // must show them trimmed, as "Castillo, Roberto".
        QVERIFY(doctor(QStringLiteral("D1"), QStringLiteral("  Castillo "), QStringLiteral(" Roberto ")));
        QVERIFY(doctor(QStringLiteral("D2"), QStringLiteral("Navarro"), QStringLiteral("Elisa")));
        QVERIFY(fee(QStringLiteral("D1"), QStringLiteral("Surgeon's fee"), 7500));
        QVERIFY(fee(QStringLiteral("D1"), QStringLiteral("Assistant surgeon"), 1500));
        // D1 gets two fees that count and two that do not, this one being inactive and the next
        // one zero.
        QVERIFY(fee(QStringLiteral("D1"), QStringLiteral("Second look"), 3000, 0));
        QVERIFY(fee(QStringLiteral("D1"), QStringLiteral("Waived"), 0));
        // D2's only fee is inactive, so D2 counts as a doctor without fees and falls back on the
        // two rates below.
        QVERIFY(fee(QStringLiteral("D2"), QStringLiteral("Retired fee"), 2000, 0));
        // The first pair fixes the element type, which lets the second be written as a plain
        // braced list.
        for (const auto &[rateClass, amount] : {std::pair{"A", 8000}, {"B", 9500}})
            QVERIFY(f.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RateClass, Amount) VALUES ('D2', ?, ?)"),
                              {QString::fromLatin1(rateClass), amount}));
    }
    void cleanup() { f.close(); }

    void aDoctorWithoutFeesIsChargedAtTheRateOfThePatientsClass_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("fee");
        QTest::newRow("in-patient, room class B") << "A1" << "D2" << "9500";
        QTest::newRow("out-patient, rate type A") << "V2B" << "D2" << "8000";
        // D3 is known as a doctor but has no rate row, which gives a fee of 0 and not an error.
        QTest::newRow("no rate for the doctor") << "A1" << "D3" << "0";
    }
    void aDoctorWithoutFeesIsChargedAtTheRateOfThePatientsClass()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, doctor);
        QFETCH(QString, fee);
        // this-> is needed because QFETCH has declared a local string named doctor, which hides
        // the method.
        QVERIFY(this->doctor(QStringLiteral("D3"), QStringLiteral("Ramos"), QStringLiteral("Antonio")));
        doctorLine(idNum);
        MessageScript script;
        // Typed in small letters, while the cell below must hold the code in capitals. The empty
        // script means that this path is expected to ask nothing.
        f.type(doctor.toLower());
        QVERIFY(script.done());
        QCOMPARE(f.cell(1, charges::ItemCodeColumn), doctor);
        QCOMPARE(f.cell(1, charges::QuantityColumn), QStringLiteral("1"));
        QCOMPARE(f.cell(1, charges::UnitPriceColumn), fee);
        QCOMPARE(f.cell(1, charges::AmountColumn), fee);
        // Still the 7 set by doctorLine(): a rate fills price and amount but must not touch the
        // base price.
        QCOMPARE(f.cell(1, charges::BasePriceColumn), QStringLiteral("7"));
    }

    void aFeePickedFromTheDoctorsListIsCharged()
    {
        doctorLine(QStringLiteral("A1"));
        MessageScript script;
        script.expectDialog<charges::frmDoctorsFee>([](charges::frmDoctorsFee &d) {
            QCOMPARE(d.findChild<QLabel *>(QStringLiteral("lblDoctor"))->text(),
                     QStringLiteral("List of Professional Fees of Castillo, Roberto"));
            auto *list = d.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexDoctorsFee"));
            // The heading and two fees. The inactive one and the zero one are left out, and the
            // assistant's fee comes first although it was added second.
            QCOMPARE(list->Rows(), 3);
            QCOMPARE(list->TextMatrix(1, 1), QStringLiteral("Assistant surgeon"));
            QCOMPARE(list->TextMatrix(2, 2), QStringLiteral("7500"));
            // Row 1 is the fee of 1500; Return picks it and closes the dialog.
            list->setRow(1);
            QTest::keyClick(list, Qt::Key_Return);
        });
        f.type(QStringLiteral("D1"));
        QVERIFY(script.done());
        QCOMPARE(f.cell(1, charges::DescriptionColumn), QStringLiteral("Castillo, Roberto"));
        QCOMPARE(f.cell(1, charges::UnitPriceColumn), QStringLiteral("1500"));
        QCOMPARE(f.cell(1, charges::AmountColumn), QStringLiteral("1500"));
        // Unlike a rate, a picked fee also becomes the base price and replaces the 7.
        QCOMPARE(f.cell(1, charges::BasePriceColumn), QStringLiteral("1500"));
        QCOMPARE(f.grid().Col(), int(charges::QuantityColumn));
    }

    // A fee picked on one line is not handed back again by a list closed on the next.
    void closingTheListWithoutAPickChargesNoFee()
    {
        doctorLine(QStringLiteral("A1"));
        MessageScript script;
        script.expectDialog<charges::frmDoctorsFee>([](charges::frmDoctorsFee &d) {
            auto *list = d.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexDoctorsFee"));
            // Row 2 is the 7500, which must not turn up again on the second line.
            list->setRow(2);
            QTest::keyClick(list, Qt::Key_Return);
        });
        f.type(QStringLiteral("D1"));
        QCOMPARE(f.cell(1, charges::UnitPriceColumn), QStringLiteral("7500"));
        // The same doctor again, but this time the dialog is closed without a pick.
        script.expectDialog<charges::frmDoctorsFee>([](charges::frmDoctorsFee &d) { d.close(); });
        f.typeLine(2, QStringLiteral("SU"), QStringLiteral("D1"));
        QVERIFY(script.done());
        QCOMPARE(f.cell(2, charges::ItemCodeColumn), QStringLiteral("D1"));
        // Price, amount and base price stay empty although the code itself is kept.
        QCOMPARE(f.cell(2, charges::UnitPriceColumn), QString());
        QCOMPARE(f.cell(2, charges::AmountColumn), QString());
        QCOMPARE(f.cell(2, charges::BasePriceColumn), QString());
        QCOMPARE(f.grid().Row(), 2);
        QCOMPARE(f.grid().Col(), int(charges::ItemCodeColumn));
        // The cursor remains in the item cell with its editor open, so another code can be typed
        // at once.
        QVERIFY(f.grid().isEditorOpen());
    }

    void aDoctorWithoutFeesWhileAmountsAreHiddenEmptiesTheRow()
    {
        doctorLine(QStringLiteral("A1"));
        // Changed in the session after the screen has opened. D2's rates are still in the table,
        // but with amounts hidden they are not used.
        core::session().HospitalInfo.IsShowAmount = false;
        MessageScript script;
        script.expectMessage(NoFees, QStringLiteral("Notification"), ui::Icon::Critical);
        f.type(QStringLiteral("D2"));
        QVERIFY(script.done());
        QVERIFY(f.emptiedForANewDepartment(1));
    }

    void anUnknownDoctorLeavesTheLine()
    {
        doctorLine(QStringLiteral("A1"));
        MessageScript script;
        f.type(QStringLiteral("D9"));
        QVERIFY(script.done());
        // The code never reaches the cell; it stays in the open editor, where it can be corrected.
        QCOMPARE(f.cell(1, charges::ItemCodeColumn), QString());
        QCOMPARE(f.grid().Col(), int(charges::ItemCodeColumn));
        QCOMPARE(f.grid().editor()->text(), QStringLiteral("D9"));
    }

    void aCashBasisRestrictionStopsBeforeAnyFee()
    {
        doctorLine(QStringLiteral("A1"));
        // The patient's flag, the unrestricted flag of 0 on the item and the client code WYR are
        // set together to bring about the restriction.
        QVERIFY(f.db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyOR = 0 WHERE IDNum = 'A1'")));
        // The revenue item bears the doctor's own code, so the restriction is found by the code
        // typed for D1.
        QVERIFY(f.db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID, "
                                         "Unrestricted) VALUES ('D1', 'Same code as the doctor', 'SU', 0)")));
        core::session().HospitalInfo.ClientCode = QStringLiteral("WYR");
        MessageScript script;
        // Only this box is queued and no fee dialog, although D1 has fees to choose from: the
        // restriction must end the entry first.
        script.expectMessage(QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients."),
                             QStringLiteral("Notification"), ui::Icon::Warning);
        f.type(QStringLiteral("D1"));
        QVERIFY(script.done());
        QCOMPARE(f.cell(1, charges::ItemCodeColumn), QStringLiteral("D1"));
        // The 7500 or 1500 must not have been charged, and the cursor stays on the item.
        QCOMPARE(f.cell(1, charges::UnitPriceColumn), QString());
        QCOMPARE(f.grid().Col(), int(charges::ItemCodeColumn));
    }

    void searchRecordCountsOnlyActiveFeesAboveZero()
    {
        charges::frmDoctorsFee dialog;
        // The blanks around D1 must not matter. D2 has only an inactive fee, and its rates do not
        // count here; D9 has no rows at all.
        for (const auto &[doctor, found] : {std::pair{" D1 ", true}, {"D2", false}, {"D9", false}}) {
            dialog.setDoctorCode(QString::fromLatin1(doctor));
            QCOMPARE(dialog.SearchRecord(), found);
        }
    }
};

SURGIVANT_TEST_MAIN(tst_DoctorFeeEntry)
#include "tst_DoctorFeeEntry.moc"
