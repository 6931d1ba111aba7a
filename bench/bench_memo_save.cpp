// A full save of the surgical memorandum through its screen (the checks with their look-ups, the right to
// save, the save procedure and all 76 of its further columns in one transaction) on a
// generated hospital with 100,000 operative records of other admissions. Runs of the save alternate with
// the statements it needed replayed on the warm bare engine. Prints the medians; the save should stay
// within one and a half times the engine.
// Run: build/bin/bench_memo_save [patients]   (SURGIVANT_BENCH_SHOW_STATEMENTS=1 lists the statements)
#include "BenchFigures.h"
#include "BenchStart.h"
#include "Component.h"
#include "EngineTiming.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "KeyPress.h"
#include "MessageBox.h"
#include "OptionalPicker.h"
#include "Session.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "Transaction.h"
#include "clsCodeSearch.h"
#include "clsPatientSearch.h"
#include "frmSurgicalMemo.h"
#include "frmTransaction_UserValidation.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {

constexpr int runs = 9;
constexpr int otherRecords = 100000;
const QString Saved = QStringLiteral("Details of operation saved.");

// The transaction user validates at once; any other box or dialog is printed and counted.
class ValidatingBoxes : public ui::Seam
{
public:
    ValidatingBoxes() { ui::installSeam(this); }
    ~ValidatingBoxes() override { ui::installSeam(nullptr); }

    QMessageBox::StandardButton message(QWidget *, const ui::MessageRequest &request) override
    {
        if (request.text == Saved)
            ++saved;
        else
            std::fprintf(stderr, "box: %s\n", qPrintable(request.text)), ++unexpected;
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    }
    int modal(QDialog &dialog) override
    {
        if (qobject_cast<core::frmTransaction_UserValidation *>(&dialog)) {
            core::session().ValidatedUserID = QStringLiteral("RN100");
            return QDialog::Accepted;
        }
        ++unexpected;
        return QDialog::Rejected;
    }

    int saved = 0;
    int unexpected = 0;
};

// The team, the codes and the room the memorandum names, and other admissions' records around it.
void generate(db::Connection &c, const QString &idNum, const QString &hospNum)
{
    db::Transaction tx(c);
    c.executeScript(QStringLiteral(
        "INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('BD1', 'Castillo', 'Roberto');"
        "INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('BD2', 'Navarro', 'Elisa');"
        "INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName, originaldepartment) VALUES ('BN1', 'Santos', 'Maria', '29');"
        "INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName, originaldepartment) VALUES ('BN2', 'Reyes', 'Jose', '29');"
        "INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('RN100', '|36');"
        "INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID) VALUES ('BOR1', 'Appendectomy', 'OR');"
        "INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherRevenueID, OtherRevenue, OtherSectionID) VALUES ('BEA1', 'General anesthesia', 'EA');"
        "INSERT INTO MEDICARE..TBMEDRVS (NODE_KEY, DESCRIPTION, UNIT) VALUES ('B44950', 'Appendectomy', 90);"));
    // Every group of columns in use: the assistant nurses, the counts, the anaesthesia record and its end, the specimen.
    for (const char *key : {"EnableORPrcAsstNurse", "ORShowCompleteInc", "ORShowAnesthesiaDone", "ORShowSpecimen"})
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES (?, '1')"), {QLatin1String(key)});
    for (int i = 0; i < otherRecords; ++i)
        c.execute(QStringLiteral("INSERT INTO STATION..tbORMasterFile (IdNum, HospNum, RefNum, UserID, ProcedureID, PHICCode, "
                                 "SurgeonID1, AnestheID, CnurseID1, SnurseID1, Remarks, SuturesText, Gravida) "
                                 "VALUES (?, ?, ?, 'RN100', 'BOR1', 'B44950', 'BD1', 'BD2', 'BN1', 'BN2', ?, 'Vicryl', '1')"),
                  {bench::idNum(i + 2), bench::hospNum(i + 2), QStringLiteral("R%1").arg(i), QStringLiteral("record %1").arg(i)});
    c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount) "
                             "VALUES (?, ?, 'OR', 'BOR1', 'BREF', 1, 18000)"),
              {idNum, QDateTime(QDate(2026, 12, 19), QTime(11, 0))});
    Q_UNUSED(hospNum);
    tx.commit();
}

template<class T>
T *field(QWidget &form, const char *name)
{
    T *w = form.findChild<T *>(QLatin1String(name));
    if (!w)
        std::fprintf(stderr, "no field %s\n", name);
    return w;
}

// Every part of the memorandum filled, as a nurse leaves it before saving.
void fill(surgical_memo::frmSurgicalMemo &form)
{
    for (const auto &[name, value] : std::initializer_list<std::pair<const char *, const char *>>{
             {"txtPhicCode", "B44950"}, {"txtSurgeon0", "BD1"}, {"txtAnesthesiologist", "BD2"},
             {"txtAnesthesia", "General anesthesia"}, {"txtCNurse0", "BN1"}, {"txtSNurse0", "BN2"}, {"txtSutures", "Vicryl 2-0"},
             {"txtInstrumentInitial", "40"}, {"txtInstrumentFinal", "40"}, {"txtVSBP", "120/80"}, {"txtGravida", "2"},
             {"txtAnestheticAgent", "Sevoflurane"}, {"txtFluids", "1 L"}})
        field<QLineEdit>(form, name)->setText(QLatin1String(value));
    field<QComboBox>(form, "cboORRoom")->setEditText(QStringLiteral("OR 1"));
    for (const auto &[name, value] : std::initializer_list<std::pair<const char *, QTime>>{
             {"dtpTimeIn", QTime(8, 0)}, {"dtpAnesTime", QTime(8, 10)}, {"dtpCuttingTime", QTime(8, 20)},
             {"dtpClosingTime", QTime(9, 0)}, {"dtpAnesDone", QTime(9, 10)}, {"dtpTimeOut", QTime(9, 30)}})
        field<QTimeEdit>(form, name)->setTime(value);
    field<operative_record::OptionalPicker>(form, "dtpBabyOutTime")->enter(QTime(8, 40));
    for (int i = 0; i < 11; ++i)
        field<QPlainTextEdit>(form, qPrintable(QStringLiteral("txtEntry%1").arg(i)))->setPlainText(QStringLiteral("Narrative %1").arg(i));
}

} // namespace

int main(int argc, char **argv)
{
    bench::startAsTheProgram();
    QApplication app(argc, argv);
    ValidatingBoxes boxes;
    const int patients = bench::argumentOr(argc, argv, 1, 1000000);
    const bench::OpenedDatabase database;
    db::Connection &c = database.connection();
    database.signIn();
    bench::generateHospital(c, bench::HospitalSize::ofPatients(patients));
    const QString idNum = bench::idNum(1);
    const QString hospNum = bench::hospNum(1);
    generate(c, idNum, hospNum);

    auto search = std::make_unique<components::clsPatientSearch>();
    search->InitConnection(c, QString());
    core::sharedComponents().PatientSearch = std::move(search);
    auto codes = std::make_unique<components::clsCodeSearch>();
    codes->setConnection(c);
    core::sharedComponents().CodeSearch = std::move(codes);
    core::sharedComponents().KeyPressFilter = std::make_unique<components::KeyPress>();
    core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
    core::session().StationCode = QStringLiteral("OR");
    core::Session &s = core::session();
    s.CurrentPatient.IdNum = idNum;
    s.CurrentPatient.HospNum = hospNum;
    s.CurrentOperatingNum = QStringLiteral("0");

    surgical_memo::frmSurgicalMemo form;
    form.setRefNum(QStringLiteral("BREF"));
    form.setProcedureID(QStringLiteral("BOR1"));
    form.setProcedureName(QStringLiteral("Appendectomy"));
    if (!form.Form_Load()) {
        std::fprintf(stderr, "the memorandum did not open\n");
        return 1;
    }
    fill(form);
    QPushButton *save = field<QPushButton>(form, "cmdOption0");
    // The first save creates the record; the timed ones rewrite it, as every later save of a record does.
    save->click();

    int run = 0;
    const bench::Timing t = bench::timeAgainstEngine(c, runs, [&] { save->click(); }, [&] {
        // The next save changes a field, as a nurse's does.
        field<QLineEdit>(form, "txtSutures")->setText(QStringLiteral("Vicryl 2-0, run %1").arg(++run));
    });
    const bool allSaved = boxes.saved == runs + 2 && boxes.unexpected == 0;
    std::printf("memorandum save          %8.2f ms (%d statements, %d needed)%s\n", t.programMs, t.statements, t.needed,
                allSaved ? "" : "  NOT ALL SAVED");
    std::printf("  what it needs, engine  %8.2f ms\n", t.baselineMs);
    // The checks' look-ups and the save's writes: within one and a half times the engine.
    const bool pass = bench::printFigure(QStringLiteral("surgical memorandum save"), database.engineName(), t, {1.5}, allSaved,
                                         QStringLiteral("a save did not end in \"%1\"").arg(Saved));
    core::sharedComponents().PatientSearch.reset();
    core::sharedComponents().CodeSearch.reset();
    core::sharedComponents().KeyPressFilter.reset();
    core::session().connection = nullptr;
    return pass ? 0 : 1;
}
