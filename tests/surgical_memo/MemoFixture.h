#pragma once

#include "ChartFixture.h"
#include "FlexGrid.h"
#include "GridMouse.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "OperativeRecordScreens.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "SurgicalMemoScreens.h"
#include "TestDatabase.h"
#include "clsCodeSearch.h"
#include "clsPatientSearch.h"
#include "KeyPress.h"
#include "frmPatientIndex.h"
#include "frmSurgicalMemo.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <functional>
#include <utility>

// A memorandum with a value in every column the screen reads, each one no default could give: the
// fixture's admission, posted as REF1 (OR001), its team of the chart fixture's doctors and staff.
inline QList<std::pair<QString, QVariant>> memorandumColumns()
{
    const QDate day(2026, 12, 19);
    const auto text = [](const char *column, const char *value) { return std::pair<QString, QVariant>(QLatin1String(column), QLatin1String(value)); };
    const auto date = [](const char *column, const QDate &value) { return std::pair<QString, QVariant>(QLatin1String(column), value); };
    return {
        text("IdNum", "2612001"), text("HospNum", "100001"), text("RefNum", "REF1"), text("UserID", "1001"),
        text("ProcedureID", "OR001"), text("PHICCode", "44950"), text("Category", "2"), text("ORNumber", "OR 9 (CLOSED)"),
        text("SurgeonID1", "D1"), text("SurgeonID2", "D2"), text("SurgeonID3", "D3"), text("OtherSurgeons", "Dr. Uy"),
        text("AnestheID", "D2"), text("Anesth1", "D3"), text("Anesth2", "D1"), text("Anesthesia", "General anesthesia"),
        text("CnurseID1", "1001"), text("CnurseID2", "1002"), text("CNOthers", "Nurse Other"), text("SnurseID1", "1002"),
        text("SnurseID2", "1001"), text("SNOthers", "Scrub Other"), text("Nurse3", "1003"), text("AsstNurseID1", "1001"),
        text("AsstNurseID2", "1003"), text("ANOthers", "Assist Other"), text("AROD", "D3"),
        date("OperationDate", day), text("PatientIn", "08:00:00"), date("AnesthesiaDate", day), text("AnesthesiaTime", "08:15:00"),
        date("CuttingDate", day), text("OperationTime1", "08:30:00"), date("ClosingDate", day), text("OperationTime2", "10:00:00"),
        date("AnesDoneDate", day.addDays(1)), text("AnesthesiaEndTime", "10:10:00"), date("OperationDateEnd", day.addDays(1)),
        text("PatientOut", "10:40:00"), text("SC", "N"), text("Instrument", "N"), text("Sutures", "Y"),
        text("Prophylaxis", "Cefazolin"), text("Remarks", "Stable`s"), text("prod", "pre dx"), text("psod", "post dx"),
        text("procnd", "fluids note"), text("psoc", "counts note"), text("meds", "meds"), text("drains", "vitals note"),
        text("PF", "caesarean note"), text("ot", "technique"), text("Opfindings", "findings"), text("SpecificDesc", "done"),
        date("SpecimenInDate", day.addDays(-1)), text("SpecimenInTime", "09:00:00"), date("SpecimenOutDate", day),
        text("SpecimenOutTime", "11:00:00"), text("SpecimenText", "specimen"), text("OperationProposed", "proposed"),
        text("FoodIntake", "NPO"), text("ManualORNo", "OR-2"), text("TotalFluids", "1 L"), text("BloodLoss", "200 mL"),
        text("BloodProducts", "None"), text("PreOPBP", "120/80"), text("PreOPTemp", "36.8"), text("PreOPPR", "80"),
        text("PreOPRR", "18"), text("PostOPRR", "16"), text("PostOPPR", "78"), text("PostOPO2Sat", "98"),
        text("PostOPBP", "110/70"), text("PostOPStatus", "Awake"), text("PostOPTO", "1"), text("SystemReview", "review"),
        text("Premedication", "premed"), text("Inductions", "induction"), text("Maintenance", "maintenance"),
        text("SurgeonSignID", "D1"), text("ASurgeonSignID", "D2"), text("AnestSignID", "D2"), text("CNurseSignID", "1001"),
        text("SNurseSignID", "1002"), text("SuturesText", "Vicryl 2-0"),
        text("InstrumentsInitial", "40"), text("InstrumentsFinal", "39"), text("Sponge4", "10"), text("Sponge4Final", "9"),
        text("Sponge8", "5"), text("Sponge8Final", "4"), text("Peanuts", "6"), text("PeanutsFinal", "5"),
        text("VisceralPack", "2"), text("VisceralPackFinal", "1"), text("Needles", "8"), text("NeedlesFinal", "7"),
        text("AnestheticAgent", "Sevoflurane"), text("PreOPHR", "84"), text("PreOPO2Sat", "99"), text("PreOPWt", "68 kg"),
        date("Menarche", QDate(1999, 6, 15)), date("LMP", QDate(2026, 3, 10)), text("PlacentaOut", "10:47:00"),
        text("Babyout", "10:42:00"), text("Gravida", "2"), text("Para", "1"), text("Abortion", "0"), text("Living", "1"),
        text("FDIU", "0"), text("StillBirth", "0"), text("Gender", "F"), text("BirthWeight", "3.1 kg"),
        text("BodyLength", "49 cm"), text("ApgarScore", "8"), text("SMAnd", "9"), text("PresentationCBF", "B"),
        text("PresentationDS", "S"), text("TimeOfInduction", "08:12:00"),
    };
}

// Stores a memorandum of these columns; gives its operating number, 0 when the insert failed.
inline qint64 storeMemorandum(TestDatabase &db, const QList<std::pair<QString, QVariant>> &columns = memorandumColumns())
{
    QStringList names;
    QStringList marks;
    db::Params values;
    for (const auto &[column, value] : columns) {
        names << column;
        marks << QStringLiteral("?");
        values << value;
    }
    if (!db.exec(QStringLiteral("INSERT INTO STATION..tbORMasterFile (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')),
                 values))
        return 0;
    return db.conn().lastIdentity();
}

// The fixture's appendectomy as billing has put it on the admission's bill, which the operations index
// lists with the record written for it.
inline bool billAppendectomy(TestDatabase &db, const QString &refNum = QStringLiteral("REF1"))
{
    return db.insert(QStringLiteral("BILLING..tbBillDailyBill"),
                     {{QStringLiteral("IDNum"), QStringLiteral("2612001")},
                      {QStringLiteral("TransDate"), QDateTime(QDate(2026, 12, 19), QTime(11, 0))},
                      {QStringLiteral("RevenueID"), QStringLiteral("OR")}, {QStringLiteral("ItemID"), QStringLiteral("OR001")},
                      {QStringLiteral("Refnum"), refNum}, {QStringLiteral("Quantity"), 1}, {QStringLiteral("Amount"), 18000}});
}

// The in-house components the memorandum's load, look-ups and keys use, on the test database.
inline bool installMemoComponents(TestDatabase &db)
{
    auto search = std::make_unique<components::clsPatientSearch>();
    if (!search->InitConnection(db.conn(), QString()))
        return false;
    core::sharedComponents().PatientSearch = std::move(search);
    auto codes = std::make_unique<components::clsCodeSearch>();
    codes->setConnection(db.conn());
    core::sharedComponents().CodeSearch = std::move(codes);
    core::sharedComponents().KeyPressFilter = std::make_unique<components::KeyPress>();
    return true;
}

inline void removeMemoComponents()
{
    core::sharedComponents().PatientSearch.reset();
    core::sharedComponents().CodeSearch.reset();
    core::sharedComponents().KeyPressFilter.reset();
}

inline bool setting(TestDatabase &db, const QString &key, const QString &value = QStringLiteral("1"))
{
    return db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), key}, {QStringLiteral("value"), value}});
}

// The index with the operation of `refNum` double-clicked or, for an empty one, "New Procedure" pressed;
// `beforeOpening` runs while it lists the operations. The script answers what comes up after the index.
inline void openTheOperation(MessageScript &script, const QString &refNum, const std::function<void()> &beforeOpening)
{
    core::LoadHospitalSettings();
    operative_record::registerOperativeRecordScreens();
    surgical_memo::registerSurgicalMemoScreens();
    script.expectDialog<operative_record::frmPatientIndex>([&](operative_record::frmPatientIndex &index) {
        if (beforeOpening)
            beforeOpening();
        if (refNum.isEmpty()) {
            index.findChild<QPushButton *>(QStringLiteral("cmdNew"))->click();
        } else {
            auto *list = index.findChild<controls::FlexGrid *>(QStringLiteral("grdAdmissionList"));
            int row = 1;
            while (row < list->Rows() && list->TextMatrix(row, 3) != refNum)
                ++row;
            if (row < list->Rows())
                doubleClickRow(*list, row);
        }
        index.reject();
    });
}

// The index as the toolbar opens it on the fixture's patient and the admission `idNum`.
inline void showIndex(const QString &idNum)
{
    core::screens().open(QStringLiteral("frmPatientIndex"), nullptr,
                         {{QStringLiteral("txtId"), idNum}, {QStringLiteral("txtHospNum"), QStringLiteral("100001")}});
}

// The user's road to a memorandum, with the setting that keeps records in the memorandum on: `act` works
// in the memorandum as it came up and may close it. False when it did not come up.
inline bool openFromIndex(const QString &refNum, const std::function<void(surgical_memo::frmSurgicalMemo &)> &act,
                          const std::function<void()> &beforeOpening = {}, const QString &idNum = QStringLiteral("2612001"))
{
    bool opened = false;
    MessageScript script;
    openTheOperation(script, refNum, beforeOpening);
    script.expectDialog<surgical_memo::frmSurgicalMemo>([&](surgical_memo::frmSurgicalMemo &memo) {
        opened = true;
        act(memo);
        if (memo.isVisible())
            memo.reject();
    });
    showIndex(idNum);
    return script.done() && opened;
}

// The same road to a memorandum whose opening fails: the error box shows and the screen does not.
inline bool failsToOpenFromIndex(const QString &refNum, const QString &idNum = QStringLiteral("2612001"))
{
    MessageScript script;
    openTheOperation(script, refNum, {});
    script.expectErrorBox();
    showIndex(idNum);
    return script.done();
}
