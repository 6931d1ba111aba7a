// The chart's order save of 30 lines with every department charged directly: the send itself, and the
// order tab's "&Save" until the chart is idle again (the nurse's answers, the send, the laboratory request
// form shown, the tab set up again); an exam ticked in the CT scan's picker and one entered in the X-ray's
// exam request grid, each until idle; and the order tab's set-up alone until idle, on catalogues of 2,000 laboratory exams and 300 exams in each other
// catalogue, among 100,000 earlier requests, each against the warm engine on the statements it needed.
// Prints the medians.
// Run: build/bin/bench_order_save
#include "AllScreens.h"
#include "BenchFigures.h"
#include "BenchStart.h"
#include "EngineTiming.h"
#include "CatalogueList.h"
#include "ChargeEntryGrid.h"
#include "ExamRequestGridPolicy.h"
#include "FlexGrid.h"
#include "Component.h"
#include "Connection.h"
#include "ExamPicker.h"
#include "ExamScreens.h"
#include "HospitalConfiguration.h"
#include "HospitalDatabase.h"
#include "MessageBox.h"
#include "OrderBasket.h"
#include "OrderEntryPage.h"
#include "PaintWatch.h"
#include "PrintedBoxes.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "ProcessState.h"
#include "SendRequests.h"
#include "Session.h"
#include "ReportEngine.h"
#include "Transaction.h"
#include "clsCodeSearch.h"
#include "frmFinal.h"
#include "frmPickList.h"
#include "frmRemarks.h"
#include "frmRequest.h"
#include "frmReportViewer.h"
#include "frmRequestingDoctor.h"
#include "frmTransaction_UserValidation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

namespace {

constexpr int runs = 9;
constexpr int laboratoryExams = 2000;
constexpr int otherExams = 300;
constexpr int earlierRequests = 100000;

void generate(db::Connection &c)
{
    db::Transaction tx(c);
    // Every department the hospital may charge directly charges the requests as they are sent.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, Address1, clientname, IsLBDirectCharging, "
                             "IsXRDirectCharging, IsUSDirectCharging, IsCTDirectCharging, IsHSDirectCharging) "
                             "VALUES ('Bench Hospital', '1200 Riverside Avenue', 'BENCH', 1, 1, 1, 1, 1)"));
    // The in-patient whose chart sends them, with the admitting diagnosis a request needs, and the nurse.
    c.executeScript(QStringLiteral(
        "INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('3F', 'Third Floor');"
        "INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID, RoomRate, StationID) VALUES ('301', 'C', 4200, '3F');"
        "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, Sex, AccountNum) "
        "VALUES ('H2612001', 'DELA CRUZ', 'JUAN', 'M', 'H2612001');"
        "INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES ('2612001', 'H2612001', '2026-12-20 08:00:00', '301');"
        "INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyLab, OkeyXray, OkeyUltra, OkeyCT, OkeyHS, OkeyPT) "
        "VALUES ('2612001', 1, 1, 1, 1, 1, 1);"
        "INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('RN100', '|1|');"
        "INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis) VALUES ('2612001', 'ACUTE APPENDICITIS');"
        "INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'Santos', 'Maria');"
        "INSERT INTO PASSWORD..tbpasswordmain (EmployeeID, LastName, FirstName, originaldepartment) "
        "VALUES ('RN100', 'NURSE', 'BENCH', '29');"));
    for (int i = 0; i < laboratoryExams; ++i)
        c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, LabSectionID, Status, Common) "
                                 "VALUES (?, ?, 'CHM', 'A', ?)"),
                  {QStringLiteral("L%1").arg(i), QStringLiteral("Laboratory exam %1").arg(i), i % 4 ? QStringLiteral("N") : QStringLiteral("Y")});
    const char *const catalogues[][3] = {
        {"tbCoXrayExam", "XrayExamID", "XrayExam"}, {"tbCoUltraExam", "UltraExamID", "UltraExam"},
        {"tbCoPTExam", "PTExamID", "PTExam"},       {"tbCoCTExam", "CTExamID", "CTExam"},
        {"tbCoRtsExam", "RTSExamID", "RTSExam"},    {"tbCoAudioExam", "AudioExamID", "AudioExam"},
        {"tbCoHSExam", "HSExamID", "HSExam"},       {"tbCoNucExam", "NucExamID", "NuclearExam"},
        {"tbCoNeuroExam", "NeuroExamID", "NeuroExam"}};
    for (const auto &[table, key, name] : catalogues)
        for (int i = 0; i < otherExams; ++i)
            c.execute(QStringLiteral("INSERT INTO BUILD_FILE..%1 (%2, %3, Status) VALUES (?, ?, 'A')")
                          .arg(QLatin1String(table), QLatin1String(key), QLatin1String(name)),
                      {QStringLiteral("%1%2").arg(QLatin1String(key).left(2)).arg(i), QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i)});
    for (int i = 0; i < otherExams; ++i)
        c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOtherDepartment (RevenueID, ItemName) VALUES (?, ?)"),
                  {QStringLiteral("D%1").arg(i), QStringLiteral("Department %1").arg(i)});
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    for (int i = 0; i < earlierRequests; ++i)
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, "
                                 "RequestDate, StationID, UserID, RecordStatus) VALUES (?, ?, ?, 'LB', 1, ?, 'OR', 'RN100', 'X')"),
                  {QStringLiteral("25%1").arg(i % 5000, 5, 10, QLatin1Char('0')), QStringLiteral("H%1").arg(i % 5000),
                   QStringLiteral("L%1").arg(i % laboratoryExams), start.addSecs(i * 60)});
    tx.commit();
}

// The nurse answers as she does at a save: the requesting doctor chosen, the transaction validated, a pick
// list and the remarks answered; every other box or dialog is printed, counted and not answered.
class SavingNurse : public bench::PrintedBoxes
{
public:
    int modal(QDialog &dialog) override
    {
        core::Session &s = core::session();
        if (auto *remarks = qobject_cast<orders::frmRemarks *>(&dialog)) {
            remarks->findChild<QPlainTextEdit *>(QStringLiteral("txtRemarks"))->setPlainText(QStringLiteral("fasting"));
            remarks->findChild<QPushButton *>(QStringLiteral("cmdEnter"))->click();
            return remarks->result();
        }
        if (auto *pick = qobject_cast<components::frmPickList *>(&dialog)) {
            if (!pick->selectCode(pickedCode))
                ++shown;
            pick->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            return pick->result();
        }
        if (auto *request = qobject_cast<exam_pickers::frmRequest *>(&dialog); request && onRequest) {
            onRequest(*request);
            return QDialog::Rejected;
        }
        if (qobject_cast<core::frmRequestingDoctor *>(&dialog)) {
            s.RequestingDoctorCode = QStringLiteral("D1");
            s.RequestingDoctorName = QStringLiteral("Santos, Maria");
            return QDialog::Accepted;
        }
        if (qobject_cast<core::frmTransaction_UserValidation *>(&dialog)) {
            s.ValidatedUserID = QStringLiteral("RN100");
            return QDialog::Accepted;
        }
        std::fprintf(stderr, "dialog: %s\n", qPrintable(dialog.windowTitle()));
        return PrintedBoxes::modal(dialog);
    }

    QString pickedCode;                                // the code a pick list is answered with
    std::function<void(exam_pickers::frmRequest &)> onRequest; // the nurse's work in the exam request grid
};

orders::OrderSend thirtyLines()
{
    orders::OrderSend send;
    send.HospNum = QStringLiteral("H2612001");
    send.IdNum = QStringLiteral("2612001");
    send.InOut = QStringLiteral("I");
    send.StationCode = QStringLiteral("OR");
    send.SignedInUserID = QStringLiteral("RN100");
    send.ValidatedUserID = QStringLiteral("RN100");
    send.RequestingDoctorCode = QStringLiteral("D1");
    send.RequestingDoctorName = QStringLiteral("Santos, Maria");
    send.TransplantID = QStringLiteral("0");
    send.DialysisID = QStringLiteral("0");
    send.Charging = {true, true, true, true, true};
    const std::pair<const char *, int> departments[] = {{"LB", 12}, {"XR", 5}, {"US", 5}, {"CT", 3}, {"HS", 3}, {"PT", 2}};
    for (const auto &[dept, count] : departments)
        for (int i = 0; i < count; ++i) {
            orders::OrderLine l;
            l.Dept = QLatin1String(dept);
            l.Code = QStringLiteral("%1%2").arg(l.Dept).arg(i);
            l.Description = QStringLiteral("Exam ") + l.Code;
            l.Qty = QStringLiteral("1");
            l.Amount = QStringLiteral("350.00");
            l.Stat = i % 3 ? QStringLiteral("N") : QStringLiteral("Y");
            l.Section = QStringLiteral("CHM");
            l.AMPickUp = QStringLiteral("0");
            send.Lines << l;
        }
    return send;
}

} // namespace

int main(int argc, char **argv)
{
    bench::startAsTheProgram();
    QApplication app(argc, argv);
    const bench::OpenedDatabase database;
    db::Connection &c = database.connection();
    generate(c);
    core::resetProcessState();
    core::session().connection = &c;

    const char *engine = database.engineName();
    const orders::OrderSend send = thirtyLines();
    int sentLines = 0;
    bool referenced = true;
    const bench::Timing save = bench::timeAgainstEngine(c, runs, [&] {
        const orders::SentRequests sent = orders::Send_Requests(c, send);
        sentLines = int(sent.RequestNums.size());
        referenced = referenced && !sent.LabReferenceNum.isEmpty();
    });
    std::printf("30-line save, all direct charging %8.2f ms (%d statements, %d needed), engine %8.2f ms\n", save.programMs,
                save.statements, save.needed, save.baselineMs);
    // A save is its writes and the look-ups they hang on: within one and a half times the engine's.
    bool pass = bench::printFigure(QStringLiteral("order save, 30 lines, every department charged"), engine, save, {1.5},
                                   sentLines == send.Lines.size() && referenced,
                                   QStringLiteral("%1 of %2 lines sent").arg(sentLines).arg(send.Lines.size()));

    // The chart of the in-patient on its order tab, as the patient list opens it.
    app::registerAllScreens();
    components::setSignedInConnection(&c);
    // The exam request grid looks its codes up through the shared code search.
    auto codes = std::make_unique<components::clsCodeSearch>();
    codes->setConnection(c);
    core::sharedComponents().CodeSearch = std::move(codes);
    core::LoadHospitalSettings();
    reports::setContext({&c, core::session().HospitalInfo.Company, core::session().HospitalInfo.Address1, nullptr});
    core::session().CurrentUser.EmployeeCode = QStringLiteral("RN100");
    core::session().StationCode = QStringLiteral("OR");
    SavingNurse nurse;
    chart::frmFinal chart;
    chart.resize(1366, 768);
    chart.openFor({{QStringLiteral("txtId"), QStringLiteral("2612001")}, {QStringLiteral("txtPno"), QStringLiteral("H2612001")},
                   {QStringLiteral("tabSSTab1"), 0}});
    chart.show();
    QElapsedTimer wait;
    wait.start();
    while (!chart.isReady() && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    bench::settle();
    auto *page = chart.findChild<orders::OrderEntryPage *>();
    auto *saveButton = page ? page->findChild<QPushButton *>(QStringLiteral("cmdSave")) : nullptr;
    if (!chart.isReady() || !saveButton) {
        std::fprintf(stderr, "the chart did not open on its order tab\n");
        return 1;
    }
    // The basket of 30 lines, as the nurse ticks them, before each "&Save"; the laboratory request form the
    // save shows is closed after it.
    const auto fillBasket = [&] {
        for (const orders::OrderLine &line : send.Lines)
            page->basket().AppendOrderLine(line);
    };
    const auto closeForms = [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmReportViewer *>(w))
                w->close();
        bench::settle();
        fillBasket();
    };
    fillBasket();
    const auto requestsOf = [&] {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE IdNum = '2612001'")).toInt();
    };
    const int requestsBefore = requestsOf();
    bench::PaintClock paints;
    const bench::Timing tab = bench::timeAgainstEngine(c, runs, [&] {
        saveButton->click();
        bench::settle();
    }, closeForms);
    // The recorded save and each run sent the basket; the engine's runs of what they sent wrote as many again.
    const int sentByTab = requestsOf() - requestsBefore;
    const bool allSent = nurse.shown == 0 && page->basket().lines().size() == send.Lines.size()
                         && sentByTab >= (runs + 1) * int(send.Lines.size());
    std::printf("\"&Save\" on the order tab           %8.2f ms (%d statements, %d needed), engine %8.2f ms\n", tab.programMs,
                tab.statements, tab.needed, tab.baselineMs);
    pass = bench::printFigure(QStringLiteral("order tab \"&Save\", 30 lines, every department charged, until idle"), engine, tab,
                              {1.5}, allSent,
                              QStringLiteral("%1 boxes or dialogs unanswered, %2 requests written").arg(nurse.shown).arg(sentByTab),
                              paints.where(runs + 1))
           && pass;

    // The CT scan's picker shown over the chart, an exam the saves did not send ticked in it: checked,
    // remarked, priced and put into the basket, until idle; the tick is taken back outside the clock.
    orders::ExamPicker *ct = page->picker(QStringLiteral("frmCTfile"));
    if (!ct) {
        std::fprintf(stderr, "the order tab has no CT picker\n");
        return 1;
    }
    ct->setOrderEntry(page->orderEntry());
    ct->show();
    bench::settle();
    orders::CatalogueList &exams = *ct->list();
    QListWidgetItem *unsent = exams.item(exams.count() - 1);
    const int basketBefore = int(page->basket().lines().size());
    const int unexpectedBefore = nurse.shown;
    paints.reset();
    const bench::Timing tick = bench::timeAgainstEngine(
        c, runs,
        [&] {
            unsent->setCheckState(Qt::Checked);
            bench::settle();
        },
        [&] {
            unsent->setCheckState(Qt::Unchecked);
            bench::settle();
        });
    unsent->setCheckState(Qt::Checked);
    bench::settle();
    const bool ticked = int(page->basket().lines().size()) == basketBefore + 1 && nurse.shown == unexpectedBefore;
    unsent->setCheckState(Qt::Unchecked);
    ct->hide();
    std::printf("CT picker, an exam ticked          %8.2f ms (%d statements, %d needed), engine %8.2f ms\n", tick.programMs,
                tick.statements, tick.needed, tick.baselineMs);
    pass = bench::printFigure(QStringLiteral("department exam picker (CT), an exam ticked and put into the basket, until idle"),
                              engine, tick, {3.0}, ticked,
                              QStringLiteral("the basket did not take the exam's line, or %1 box(es) shown")
                                  .arg(nurse.shown - unexpectedBefore),
                              paints.where(runs + 1))
           && pass;

    // The X-ray's exam request grid: the first letters of a code the saves did not send entered, the exam
    // picked from the list they match and remarked, until idle; the row is emptied outside the clock.
    bench::Timing typed;
    QString typedCode;
    nurse.pickedCode = QStringLiteral("Xr29");
    nurse.onRequest = [&](exam_pickers::frmRequest &form) {
        form.show();
        bench::settle();
        charges::ChargeEntryGrid &entry = form.entryGrid();
        controls::FlexGrid &grid = entry.grid();
        const auto typeCode = [&] {
            grid.setRow(1);
            grid.setCol(exam_pickers::ExamCodeColumn);
            entry.EnterCell();
            grid.editor()->setText(QStringLiteral("Xr29"));
        };
        typeCode();
        paints.reset();
        typed = bench::timeAgainstEngine(
            c, runs,
            [&] {
                entry.KeyDown(Qt::Key_Return);
                bench::settle();
                typedCode = grid.TextMatrix(1, exam_pickers::ExamCodeColumn);
            },
            [&] {
                form.RemoveRow(1);
                typeCode();
            });
    };
    const int unexpectedAtGrid = nurse.shown;
    page->findChild<QPushButton *>(QStringLiteral("cmdXrayMore"))->click();
    bench::settle();
    nurse.onRequest = nullptr;
    std::printf("exam request grid, a code entered %8.2f ms (%d statements, %d needed), engine %8.2f ms\n", typed.programMs,
                typed.statements, typed.needed, typed.baselineMs);
    pass = bench::printFigure(QStringLiteral("exam request grid (X-ray), a code entered, picked and remarked, until idle"), engine,
                              typed, {3.0}, typedCode == u"Xr29" && nurse.shown == unexpectedAtGrid,
                              QStringLiteral("the grid shows \"%1\", %2 box(es) shown").arg(typedCode).arg(nurse.shown - unexpectedAtGrid),
                              paints.where(runs + 1))
           && pass;
    chart.close();
    bench::settle();

    // The order tab on its own, with the department pickers the program registers.
    orders::OrderEntryPage setUpPage;
    setUpPage.resize(1200, 700);
    setUpPage.chartOpened();
    setUpPage.show();
    bench::settle();
    paints.reset();
    const bench::Timing setUp = bench::timeAgainstEngine(c, runs, [&] {
        setUpPage.Form_Initialize();
        bench::settle();
    });
    const auto *laboratory = setUpPage.findChild<orders::CatalogueList *>(QStringLiteral("lstListLaboratory"));
    const orders::ExamPicker *neurology = setUpPage.picker(QStringLiteral("frmNeuRoExams"));
    const bool filled = laboratory && laboratory->count() == laboratoryExams / 4 && neurology && neurology->list()->count() == otherExams;
    std::printf("set-up after it                   %8.2f ms (%d statements, %d needed), engine %8.2f ms\n", setUp.programMs,
                setUp.statements, setUp.needed, setUp.baselineMs);
    pass = bench::printFigure(QStringLiteral("order tab set-up, 2,000 + 9 x 300 exams, until idle"), engine, setUp, {3.0}, filled,
                              QStringLiteral("the set-up did not fill the lists"), paints.where(runs + 1))
           && pass;
    orders::examScreens().clear();
    core::sharedComponents().CodeSearch.reset();
    core::session().connection = nullptr;
    return pass ? 0 : 1;
}
