// The chart's order save of 30 lines with every department charged directly, and the order tab's set-up
// that follows it, on catalogues of 2,000 laboratory exams and 300 exams in each other catalogue, among
// 100,000 earlier requests. Prints the medians.
// Run: build/bin/bench_order_save
#include "BenchDatabase.h"
#include "HospitalGenerator.h"
#include "EngineReplay.h"
#include "CatalogueList.h"
#include "Connection.h"
#include "ExamPicker.h"
#include "ExamScreens.h"
#include "HospitalDatabase.h"
#include "OrderEntryPage.h"
#include "ProcessState.h"
#include "SendRequests.h"
#include "Session.h"
#include "Transaction.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

constexpr int runs = 9;
constexpr int laboratoryExams = 2000;
constexpr int otherExams = 300;
constexpr int earlierRequests = 100000;

void generate(db::Connection &c)
{
    db::Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname) VALUES ('Bench Hospital', 'BENCH')"));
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
    // As the program does at its start.
    db::value::readTimeZoneOnce();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    BenchDatabase database;
    std::unique_ptr<db::Connection> c = hospital_db::open(database.settings(), hospital_db::Demo::Never);
    generate(*c);
    bench::addStationUser(*c, QStringLiteral("RN100"), QStringLiteral("|1|"));
    core::resetProcessState();
    core::session().connection = c.get();

    const orders::OrderSend send = thirtyLines();
    QList<double> save;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const orders::SentRequests sent = orders::Send_Requests(*c, send);
        save << t.nsecsElapsed() / 1e6;
        if (sent.RequestNums.size() != send.Lines.size() || sent.LabReferenceNum.isEmpty())
            std::fprintf(stderr, "the save sent %lld lines\n", qlonglong(sent.RequestNums.size()));
    }

    // The department pickers with nothing of their own, as the exam pickers will make them.
    for (const orders::ExamPickerDesign &design : orders::examPickerDesigns())
        orders::examScreens().addPicker(design.formName, [design](QWidget *parent) { return new orders::ExamPicker(design, parent); });
    orders::OrderEntryPage page;
    page.resize(1200, 700);
    page.chartOpened();
    QList<double> setUp;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        page.Form_Initialize();
        setUp << t.nsecsElapsed() / 1e6;
    }
    const auto *laboratory = page.findChild<orders::CatalogueList *>(QStringLiteral("lstListLaboratory"));
    const orders::ExamPicker *neurology = page.picker(QStringLiteral("frmNeuRoExams"));
    const bool filled = laboratory && laboratory->count() == laboratoryExams / 4 && neurology && neurology->list()->count() == otherExams;
    if (!filled)
        std::fprintf(stderr, "the set-up did not fill the lists\n");

    const char *engine = database.engineName();
    const double saved = bench::medianOf(save);
    const double initialised = bench::medianOf(setUp);
    std::printf("30-line save, all direct charging %8.2f ms\n", saved);
    std::printf("set-up after it                   %8.2f ms\n", initialised);
    printFigure("order save, 30 lines, every department charged", engine, QStringLiteral("%1 ms").arg(saved, 0, 'f', 2),
                QStringLiteral("under 1000 ms"), saved < 1000);
    printFigure("order tab set-up, 2,000 + 9 x 300 exams", engine, QStringLiteral("%1 ms").arg(initialised, 0, 'f', 2),
                QStringLiteral("under 250 ms"), filled && initialised < 250);
    orders::examScreens().clear();
    core::session().connection = nullptr;
    return 0;
}
