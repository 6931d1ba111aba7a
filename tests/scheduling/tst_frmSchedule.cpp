#include "DaySchedule.h"
#include "MessageScript.h"
#include "PageDocument.h"
#include "ScopedScreen.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "day_board_queries.h"
#include "frmReportMedicationsheet.h"
#include "frmSchedule.h"
#include "frmSearchAdmitted.h"
#include "ReportPreview.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace scheduling;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString User = QStringLiteral("1003");
const QString Code = QStringLiteral("sched3");
const QDate Today(2026, 6, 15);

template<class W>
W *child(QWidget &form, const QString &name)
{
    W *w = form.findChild<W *>(name);
    if (!w)
        qFatal("No control %s", qPrintable(name));
    return w;
}

controls::DaySchedule &day(QWidget &form) { return *child<controls::DaySchedule>(form, QStringLiteral("Schedule1")); }

void pickDay(frmSchedule &board, const QDate &d)
{
    child<QCalendarWidget>(board, QStringLiteral("MonthView1"))->setSelectedDate(d);
    board.MonthView1_DateClick();
}

} // namespace

// The day board: what it opens on, the day picked and printed, the pending requests' button, the
// details of a booking, the full-screen view, and its reading the day again after the screens it opens.
class tst_frmSchedule : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    bool addRoom(qint64 id, const QString &name)
    {
        return m_db.insert(QStringLiteral("SCHEDULE..tbORRoom"),
                           {{QStringLiteral("RoomID"), id}, {QStringLiteral("RoomName"), name}, {QStringLiteral("SortOrder"), id}});
    }
    bool addEntry(qint64 roomId, const QDateTime &start, int length, const QString &status, const QString &text)
    {
        return m_db.insert(QStringLiteral("SCHEDULE..tbORScheduleDetails"),
                           {{QStringLiteral("RoomID"), roomId}, {QStringLiteral("StartTime"), start}, {QStringLiteral("Length"), length},
                            {QStringLiteral("Description"), text}, {QStringLiteral("PatientName"), QStringLiteral("UY, LEA")},
                            {QStringLiteral("ProcedureDesc"), QStringLiteral("APPENDECTOMY")}, {QStringLiteral("RecordStatus"), status}});
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(validation::addOperatingRoomStation(m_db));
        QVERIFY(validation::addUser(m_db, User, Code));
        for (int i = 1; i <= 4; ++i)
            QVERIFY(addRoom(i, QStringLiteral("OR %1").arg(i)));
        QVERIFY(addRoom(9, QStringLiteral("   ")));
        QVERIFY(m_db.insert(QStringLiteral("SCHEDULE..tbORApplication"), {{QStringLiteral("ApplicationID"), 1},
                                                                          {QStringLiteral("StartTime"), QStringLiteral("07:00:00")},
                                                                          {QStringLiteral("DayLength"), 12},
                                                                          {QStringLiteral("ScheduleIncrement"), 30}}));
        QVERIFY(addEntry(2, QDateTime(Today, QTime(8, 0)), 60, QStringLiteral("C"), QStringLiteral("Patient Name :UY, LEA")));
        core::session().ServerDate = QDateTime(Today, QTime(6, 40));
    }
    void cleanup() { m_db.close(); }

    void opensOnTheServersDayWithItsRoomsAndNothingToPrint_data()
    {
        QTest::addColumn<int>("rooms");
        QTest::addColumn<bool>("fit");
        QTest::newRow("five rooms fit the board") << 5 << true;
        QTest::newRow("six rooms scroll") << 6 << false;
    }
    void opensOnTheServersDayWithItsRoomsAndNothingToPrint()
    {
        QFETCH(int, rooms);
        QFETCH(bool, fit);
        for (int i = 5; i <= rooms; ++i)
            QVERIFY(addRoom(i, QStringLiteral("OR %1").arg(i)));
        // The edit settings are the hospital's as loaded at sign-in, not the nursing settings' row.
        core::session().HospitalInfo.OREditSchedProcedure = true;
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..TBNURSING_SETTINGS SET OREditSchedProcedure = 0")));
        MessageScript script;
        frmSchedule board;
        board.show();
        QVERIFY(script.done());
        QCOMPARE(board.windowTitle(), QStringLiteral("Schedule of Operations"));
        QCOMPARE(day(board).roomCount(), rooms); // the blank one left out
        QCOMPARE(day(board).fitColumns(), fit);
        QCOMPARE(day(board).day(), Today);
        QCOMPARE(day(board).increment(), 30);
        QCOMPARE(day(board).bookingCount(), 1);
        QVERIFY(!child<QToolButton>(board, QStringLiteral("cmdSaveSchedule_1"))->isEnabled());
        QVERIFY(!child<QLabel>(board, QStringLiteral("lblProcedures_1"))->isEnabled());
        QVERIFY(child<QPushButton>(board, QStringLiteral("cmdRequest"))->isHidden());
        QVERIFY(!child<QTimer>(board, QStringLiteral("Timer1"))->isActive());
        QVERIFY(child<QPushButton>(board, QStringLiteral("cmdRequestPatient"))->isHidden());
        QVERIFY(core::session().HospitalInfo.OREditSchedProcedure);
    }

    void pickingADayReportsAnEmptyOneAndPrintsABusyOne()
    {
        frmSchedule board;
        board.show();
        MessageScript script;
        script.expectMessage(QStringLiteral("No operation scheduled for 06/16/2026 ."), Notification, ui::Icon::Information);
        pickDay(board, Today.addDays(1));
        QVERIFY(script.done());
        auto *print = child<QToolButton>(board, QStringLiteral("cmdSaveSchedule_1"));
        QVERIFY(!print->isEnabled());

        pickDay(board, Today);
        QVERIFY(script.done());
        QVERIFY(print->isEnabled());
        QStringList texts;
        script.expectDialog<reports::frmReportMedicationsheet>([&texts](reports::frmReportMedicationsheet &viewer) {
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Schedule of Operations Report"));
            for (const auto &page : viewer.CRViewer1->document()->pages)
                for (const auto &item : page.items)
                    if (item.kind == reports::PageDocument::Item::Kind::Text)
                        texts << item.text;
            viewer.reject();
        });
        print->click();
        QVERIFY(script.done());
        QCOMPARE(core::session().ReportDateFrom, QStringLiteral("06/15/2026"));
        QCOMPARE(core::session().ReportDateTo, QStringLiteral("06/15/2026"));
        for (const char *expected : {"SCHEDULE OF OPERATIONS", "06/15/2026", "OR 2", "08:00 AM", "UY, LEA", "APPENDECTOMY", "Total operations: 1"})
            QVERIFY2(texts.contains(QLatin1String(expected)), expected);
    }

    void pendingRequestsFlashTheButtonThatOpensThem()
    {
        QVERIFY(addEntry(0, QDateTime(Today, QTime(13, 0)), 0, QStringLiteral("R"), QStringLiteral("Patient Name :RAMOS, JO")));
        frmSchedule board;
        board.show();
        auto *button = child<QPushButton>(board, QStringLiteral("cmdRequest"));
        auto *timer = child<QTimer>(board, QStringLiteral("Timer1"));
        QVERIFY(!button->isHidden());
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 500);
        const QColor menu = QApplication::palette("QMenu").color(QPalette::Window);
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(button->palette().color(QPalette::Button), QColor(255, 255, 192));
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(button->palette().color(QPalette::Button), menu);

        // The pending requests confirm it into OR 3; the board shows it when they close.
        int opened = 0;
        const ScopedScreen pending(QStringLiteral("frmCommunicationSchedule"), [&](QWidget *, const core::ScreenProperties &) {
            ++opened;
            QVERIFY(m_db.exec(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET RoomID = 3, Length = 45, RecordStatus = 'C' "
                                             "WHERE RecordStatus = 'R'")));
        });
        button->click();
        QCOMPARE(opened, 1);
        QCOMPARE(day(board).bookingCount(), 2);
        QVERIFY(button->isHidden());
        QVERIFY(!timer->isActive());
    }

    void theConfirmedListClosingRereadsTheDay()
    {
        frmSchedule board;
        board.show();
        const ScopedScreen confirmed(QStringLiteral("frmScheduleRequestStatus"), [&](QWidget *, const core::ScreenProperties &) {
            QVERIFY(m_db.exec(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET RecordStatus = 'X'")));
        });
        QCOMPARE(day(board).bookingCount(), 1);
        child<QToolButton>(board, QStringLiteral("cmdSaveSchedule_0"))->click();
        QCOMPARE(day(board).bookingCount(), 0);
    }

    void aBookingShowsItsDetailsAndAnEmptySlotNothing()
    {
        frmSchedule board;
        board.show();
        auto &schedule = day(board);
        auto *details = child<QGroupBox>(board, QStringLiteral("pictSchedule"));
        schedule.setFocus();
        QTest::keyClick(&schedule, Qt::Key_Return); // OR 1 at 7:00
        QVERIFY(details->isHidden());
        QTest::keyClick(&schedule, Qt::Key_Right);
        QTest::keyClick(&schedule, Qt::Key_Down);
        QTest::keyClick(&schedule, Qt::Key_Down);
        QTest::keyClick(&schedule, Qt::Key_Return); // OR 2 at 8:00
        QVERIFY(!details->isHidden());
        QCOMPARE(child<QLineEdit>(board, QStringLiteral("txtScheduleRoom"))->text(), QStringLiteral("OR 2"));
        QCOMPARE(child<QLineEdit>(board, QStringLiteral("txtDuration_1"))->text(), QStringLiteral("6/15/2026 8:00:00 AM"));
        QCOMPARE(child<QLineEdit>(board, QStringLiteral("txtDuration_2"))->text(), QStringLiteral("60"));
        // OK hides the panel and reads the day again.
        QVERIFY(addEntry(1, QDateTime(Today, QTime(9, 0)), 30, QStringLiteral("C"), QStringLiteral("Patient Name :LIM, BO")));
        child<QPushButton>(board, QStringLiteral("cmdOK"))->click();
        QVERIFY(details->isHidden());
        QCOMPARE(schedule.bookingCount(), 2);
    }

    void f12ShowsTheDayAloneAndBringsBackWhatThisHospitalShows_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("toBeAdmitted");
        QTest::newRow("another hospital") << "ZOVA" << false;
        QTest::newRow("XZ") << "XZ" << true;
    }
    void f12ShowsTheDayAloneAndBringsBackWhatThisHospitalShows()
    {
        QFETCH(QString, client);
        QFETCH(bool, toBeAdmitted);
        core::session().HospitalInfo.ClientCode = client;
        frmSchedule board;
        board.show();
        auto *calendar = child<QGroupBox>(board, QStringLiteral("fraMonth"));
        auto *button = child<QPushButton>(board, QStringLiteral("cmdRequestPatient"));
        QCOMPARE(!button->isHidden(), toBeAdmitted);
        QTest::keyClick(&day(board), Qt::Key_F12);
        QVERIFY(calendar->isHidden());
        QVERIFY(button->isHidden());
        QVERIFY(child<QPushButton>(board, QStringLiteral("cmdSchedAdmitted"))->isHidden());
        QTest::keyClick(&day(board), Qt::Key_F12);
        QVERIFY(!calendar->isHidden());
        QCOMPARE(!button->isHidden(), toBeAdmitted);
    }

    void theOptionsLightUpAndTheParametersChangeTheDay()
    {
        frmSchedule board;
        board.show();
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(child<QLabel>(board, QStringLiteral("lblProcedures_3")), &enter);
        QCOMPARE(child<QLabel>(board, QStringLiteral("lblProcedures_3"))->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(child<QLabel>(board, QStringLiteral("lblProcedures_0"))->palette().color(QPalette::WindowText), QColor(0, 0, 255));

        child<QToolButton>(board, QStringLiteral("cmdSaveSchedule_3"))->click();
        QVERIFY(!child<QGroupBox>(board, QStringLiteral("pictParameter"))->isHidden());
        QCOMPARE(child<QComboBox>(board, QStringLiteral("cboDaylength_1"))->currentText(), QStringLiteral("30 - sch30Minute"));
        child<QComboBox>(board, QStringLiteral("cboDaylength_1"))->setEditText(QStringLiteral("15 - sch15Minute"));
        MessageScript script;
        validation::expectValidation(script, User, Code);
        script.expectMessage(QStringLiteral("Schedule parameters updated successfully."), Notification, ui::Icon::Information);
        child<QPushButton>(board, QStringLiteral("cmdParameter_0"))->click();
        QVERIFY(script.done());
        QCOMPARE(day(board).increment(), 15);
        QCOMPARE(day(board).bookingCount(), 1);
    }

    void theAdmittedEntryOpensOnlyForAChosenPatient()
    {
        frmSchedule board;
        board.show();
        MessageScript script;
        script.expectDialog<frmSearchAdmitted>([](frmSearchAdmitted &list) { list.reject(); });
        child<QPushButton>(board, QStringLiteral("cmdSchedAdmitted"))->click();
        QVERIFY(script.done());
        QVERIFY(!child<QGroupBox>(board, QStringLiteral("pictSched"))->isVisible());
    }
};

SURGIVANT_TEST_MAIN(tst_frmSchedule)
#include "tst_frmSchedule.moc"
