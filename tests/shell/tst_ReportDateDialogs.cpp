/*
 * Checks the dialogs that ask for a report's period, both in what they show and in what they leave
 * in the session. Opening one empties ReportDateFrom and ReportDateTo, confirming fills them as
 * month/day/year text, and a cancel or a refused entry leaves them empty, which is how the outcome
 * can be read from the session. Modal runs go through ui::execModal with the user's part queued in
 * MessageScript beforehand; other tests construct a dialog and look at its fields directly. init
 * fills the session with old values, so that clearing and overwriting can be seen.
 */
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmReport.h"
#include "frmReportDate.h"
#include "frmReportMonth.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using namespace shell;

namespace {

// The server clock for each test that does not set its own: 9 March 2026 is the expected upper
// limit, and its month the expected starting month.
const QDateTime serverTime(QDate(2026, 3, 9), QTime(14, 5));

} // namespace

class tst_ReportDateDialogs : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Runs the dialog as its caller does, the user setting the pickers and the case box and pressing
    // the first button (`confirm`) or the second; a refused confirmation must leave the dialog open,
    // and the user then presses the second button.
    template<class D, class Fill>
    void run(D &dialog, bool confirm, const QString &message, ui::Icon icon, Fill fill)
    {
        MessageScript script;
        // Capturing by reference works because the lambda runs inside execModal below, while the
        // arguments and locals of run still exist.
        script.expectDialog<D>([&](D &d) {
            fill(d);
            d.cmdOption[confirm ? 0 : 1]->click();
            // A message means the confirmation was refused, so the dialog must still be visible.
            // The second button then closes it; without that click execModal would not return.
            if (!message.isEmpty()) {
                QVERIFY(d.isVisible());
                d.cmdOption[1]->click();
            }
            QVERIFY(!d.isVisible());
        });
        // The message appears while the dialog is open, so it has to be queued before execModal,
        // like the dialog itself.
        if (!message.isEmpty())
            script.expectMessage(message, QStringLiteral("Notification"), icon);
        ui::execModal(dialog);
        QVERIFY(script.done());
    }

private Q_SLOTS:
    // German writes 9 March 2026 as 09.03.2026, so a dialog that used the default locale for its
    // results would fail against 03/09/2026.
    void initTestCase()
    {
        // Results travel in their fixed forms whatever the workstation's locale writes.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        // The clock is fixed before a dialog is constructed, because the dialogs take their
        // starting date or limits from the server date then.
        m_db.conn().setFixedServerTime(serverTime);
        core::session().ServerDate = serverTime;
        core::session().ReportDateFrom = QStringLiteral("stale");
        core::session().ReportDateTo = QStringLiteral("stale");
        // The 7 marks a case number that nobody touched: the tables expect it back wherever a
        // dialog is not meant to write one.
        core::session().ReportStartCaseNo = QStringLiteral("7");
    }

    void cleanup() { m_db.close(); }

    // Each dialog keeps its fixed size, now wide enough for the title its caller gives it to show whole
    // in the title bar, with its buttons inside and the whole on the screen.
    void eachDialogShowsItsTitleWhole_data()
    {
        QTest::addColumn<int>("kind"); // 0 range, 1 month, 2 date
        // An empty title leaves the dialog with its own; otherwise the text is set before the
        // dialog opens, as a caller would do it.
        QTest::addColumn<QString>("title");
        QTest::newRow("range, its own title") << 0 << "";
        QTest::newRow("range of the meds summary") << 0 << "Enter Report Date for Post Charged Meds Summary";
        QTest::newRow("range of the census") << 0 << "Enter Report Dates for Census Report";
        QTest::newRow("month, its own title") << 1 << "";
        QTest::newRow("month of the statistical report") << 1 << "Enter Report Date for Statistical Report";
        QTest::newRow("date") << 2 << "";
    }
    void eachDialogShowsItsTitleWhole()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        // A generic lambda, so that one check serves the three dialog classes. decltype gives a
        // reference type here, and expectDialog needs the class itself, hence remove_reference_t.
        const auto check = [&](auto &dialog) {
            if (!title.isEmpty())
                dialog.setWindowTitle(title);
            MessageScript script;
            script.expectDialog<std::remove_reference_t<decltype(dialog)>>([](auto &d) {
                // The frame around the window is known only once the window is on the screen, and
                // the geometry checks below depend on it.
                QVERIFY(QTest::qWaitForWindowExposed(&d));
                QVERIFY2(d.width() >= ui::titleWidth(d.windowTitle()), qPrintable(d.windowTitle()));
                // Equal smallest and largest sizes mean that the user cannot resize the dialog.
                QCOMPARE(d.minimumSize(), d.maximumSize());
                QVERIFY(d.screen()->availableGeometry().contains(d.frameGeometry()));
                for (QPushButton *button : d.cmdOption)
                    QVERIFY(d.rect().contains(button->geometry()));
                d.cmdOption[1]->click();
            });
            ui::execModal(dialog);
            QVERIFY(script.done());
        };
        if (kind == 0) {
            frmReport dialog;
            check(dialog);
        } else if (kind == 1) {
            frmReportMonth dialog;
            check(dialog);
        } else {
            frmReportDate dialog;
            check(dialog);
        }
    }

    // The from, to and caseNo columns give the session after the dialog has closed. An empty
    // message means that the entry is accepted or the dialog cancelled; otherwise it is the text
    // of the refusal.
    void eachDialogLeavesItsPeriod_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("second");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caseText");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("caseNo");
        QTest::addColumn<QString>("message");

        const QDate d0301(2026, 3, 1), d0309(2026, 3, 9), d0214(2026, 2, 14);
        QTest::newRow("range") << "range" << d0301 << d0309 << 0 << "" << true << "03/01/2026" << "03/09/2026" << "7" << "";
        // Equal days are a valid range. The next row swaps the order, 9 March to 1 March, and is
        // refused with both dates left empty.
        QTest::newRow("range of one day") << "range" << d0309 << d0309 << 0 << "" << true << "03/09/2026" << "03/09/2026" << "7" << "";
        QTest::newRow("range backwards") << "range" << d0309 << d0301 << 0 << "" << true << "" << "" << "7" << "Invalid dates.";
        QTest::newRow("range closed") << "range" << d0301 << d0309 << 0 << "" << false << "" << "" << "7" << "";
        // The single date goes into both ends of the period. The next two rows show that the mode
        // does not change this: 14 February stays 02/14/2026 even for a month or a year, and is
        // not widened by the dialog.
        QTest::newRow("date") << "date" << d0214 << QDate() << 0 << "" << true << "02/14/2026" << "02/14/2026" << "7" << "";
        QTest::newRow("date as a month") << "date" << d0214 << QDate() << 1 << "" << true << "02/14/2026" << "02/14/2026" << "7" << "";
        QTest::newRow("date as a year") << "date" << d0214 << QDate() << 2 << "" << true << "02/14/2026" << "02/14/2026" << "7" << "";
        QTest::newRow("date cancelled") << "date" << d0214 << QDate() << 0 << "" << false << "" << "" << "7" << "";
        // The month dialog drops the picked day and stores the first and last of the month: 10
        // February 2024 gives 02/01 to 02/29, and the same day in 2025 ends on 02/28.
        QTest::newRow("leap February") << "month" << QDate(2024, 2, 10) << QDate() << 0 << "1" << true << "02/01/2024" << "02/29/2024" << "1" << "";
        QTest::newRow("February") << "month" << QDate(2025, 2, 10) << QDate() << 0 << "1" << true << "02/01/2025" << "02/28/2025" << "1" << "";
        QTest::newRow("December") << "month" << QDate(2025, 12, 31) << QDate() << 0 << "25" << true << "12/01/2025" << "12/31/2025" << "25" << "";
        // The case number is kept as it was typed, point included.
        QTest::newRow("case with a point") << "month" << d0214 << QDate() << 0 << "1.5" << true << "02/01/2026" << "02/28/2026" << "1.5" << "";
        // An empty box, a zero and a lone point do not give a number above 0 and are refused. So
        // is "1/2", although the box lets a slash be typed. The session keeps its 7 in these rows.
        QTest::newRow("case empty") << "month" << d0214 << QDate() << 0 << "" << true << "" << "" << "7" << "Starting no. should be > 0";
        QTest::newRow("case zero") << "month" << d0214 << QDate() << 0 << "0" << true << "" << "" << "7" << "Starting no. should be > 0";
        QTest::newRow("case a lone point") << "month" << d0214 << QDate() << 0 << "." << true << "" << "" << "7" << "Starting no. should be > 0";
        QTest::newRow("case with a slash") << "month" << d0214 << QDate() << 0 << "1/2" << true << "" << "" << "7" << "Starting no. should be > 0";
        QTest::newRow("month cancelled") << "month" << d0214 << QDate() << 0 << "3" << false << "" << "" << "7" << "";
    }

    void eachDialogLeavesItsPeriod()
    {
        QFETCH(QString, dialog);
        QFETCH(QDate, first);
        QFETCH(QDate, second);
        QFETCH(int, mode);
        QFETCH(QString, caseText);
        QFETCH(bool, confirm);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, caseNo);
        QFETCH(QString, message);

        // Called right after construction, to show that the stale dates are cleared on opening and
        // not only on confirming.
        const auto opened = [] {
            QCOMPARE(core::session().ReportDateFrom, QString());
            QCOMPARE(core::session().ReportDateTo, QString());
        };
        if (dialog == u"range") {
            frmReport d;
            opened();
            run(d, confirm, message, ui::Icon::Information, [&](frmReport &f) {
                f.dtpFrom->setDate(first);
                f.dtpTo->setDate(second);
            });
        } else if (dialog == u"date") {
            frmReportDate d;
            d.setSetMode(qint16(mode));
            opened();
            run(d, confirm, message, ui::Icon::Information, [&](frmReportDate &f) { f.dtpDate->setDate(first); });
        } else {
            frmReportMonth d;
            opened();
            // A refused case number comes with the Critical icon, while the range dialog reports
            // bad dates with Information.
            run(d, confirm, message, ui::Icon::Critical, [&](frmReportMonth &f) {
                // The limits are widened first, so that each date in the table lies inside them;
                // QDateEdit does not accept a date beyond its limits as given.
                f.dtpMonth->setMinimumDate(QDate(2000, 1, 1));
                f.dtpMonth->setMaximumDate(QDate(2030, 1, 1));
                f.dtpMonth->setDate(first);
                f.txtCase->setText(caseText);
            });
        }
        QCOMPARE(core::session().ReportDateFrom, from);
        QCOMPARE(core::session().ReportDateTo, to);
        QCOMPARE(core::session().ReportStartCaseNo, caseNo);
    }

    void theRangeReachesTheServerDateUnlessFutureDatesAreAllowed()
    {
        frmReport capped;
        QCOMPARE(capped.dtpFrom->date(), serverTime.date());
        QCOMPARE(capped.dtpFrom->maximumDate(), serverTime.date());
        QCOMPARE(capped.dtpTo->maximumDate(), serverTime.date());
        // Lifts the limit of both pickers at once on a dialog that is already built. A later
        // setMaximumDate still wins, as the check for 1 March shows.
        capped.setAllowFutureDate(true);
        QCOMPARE(capped.dtpFrom->maximumDate(), QDate(9999, 12, 31));
        QCOMPARE(capped.dtpTo->maximumDate(), QDate(9999, 12, 31));
        capped.setMaximumDate(QDate(2026, 3, 1));
        QCOMPARE(capped.dtpTo->maximumDate(), QDate(2026, 3, 1));
        // A caller that did not ask for future dates never inherits them from an earlier one.
        frmReport next;
        QVERIFY(!next.allowFutureDate());
        QCOMPARE(next.dtpTo->maximumDate(), serverTime.date());
    }

    void theDateDialogReadsTheServerClockAndShowsItsMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown");
        QTest::newRow("day") << 0 << "04/30/2026";
        QTest::newRow("month") << 1 << "04/2026";
        QTest::newRow("year") << 2 << "2026";
        // A mode outside 0 to 2 is shown like a day, with the full date.
        QTest::newRow("another value") << 7 << "04/30/2026";
    }

    void theDateDialogReadsTheServerClockAndShowsItsMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, shown);
        // Moved away from the 9 March that init put in the session, so the dialog can show 30
        // April only by asking the server. The session's ServerDate has to follow, as checked
        // below.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 4, 30), QTime(23, 59)));
        frmReportDate d;
        d.setSetMode(qint16(mode));
        QCOMPARE(core::session().ServerDate.date(), QDate(2026, 4, 30));
        QCOMPARE(d.dtpDate->text(), shown);
        QCOMPARE(d.dtpDate->maximumDate(), QDate(9999, 12, 31));
    }

    void theMonthStartsAtTheServersMonthWithCaseOne()
    {
        frmReportMonth d;
        // The picker starts on the first of the month, although the server stands at the 9th; the
        // limit is still the 9th.
        QCOMPARE(d.dtpMonth->date(), QDate(2026, 3, 1));
        QCOMPARE(d.dtpMonth->maximumDate(), serverTime.date());
        QCOMPARE(d.dtpMonth->text(), QStringLiteral("03/2026"));
        QCOMPARE(d.txtCase->text(), QStringLiteral("1"));
    }

    void theCaseBoxTakesDigitsPointsAndSlashesOnly()
    {
        frmReportMonth d;
        d.txtCase->clear();
        // Letters, the dash, the blank and the quote are dropped and the rest keeps its order,
        // which leaves 12./34.
        QTest::keyClicks(d.txtCase, QStringLiteral("a1-2.b/3 4'"));
        QCOMPARE(d.txtCase->text(), QStringLiteral("12./34"));
        // Editing keys have to get through the filter: Backspace takes the 4 and Delete at the
        // start takes the 1, so 2./3 remains.
        QTest::keyClick(d.txtCase, Qt::Key_Backspace);
        QTest::keyClick(d.txtCase, Qt::Key_Home);
        QTest::keyClick(d.txtCase, Qt::Key_Delete);
        QCOMPARE(d.txtCase->text(), QStringLiteral("2./3"));
    }

    void enterAndEscInTheCaseBoxStillConfirmAndCancel_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("from");
        // Enter confirms the untouched dialog, whose starting values are March 2026 and case 1, so
        // the period begins on 03/01/2026. Esc leaves the date empty.
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted) << "03/01/2026";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(QDialog::Rejected) << "";
    }

    void enterAndEscInTheCaseBoxStillConfirmAndCancel()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        QFETCH(QString, from);
        frmReportMonth d;
        MessageScript script;
        script.expectDialog<frmReportMonth>([key](frmReportMonth &dialog) {
            // The key goes to the case box and not to a button, so the box's own key filter must
            // let Enter and Esc through to the dialog.
            dialog.txtCase->setFocus();
            QTest::keyClick(dialog.txtCase, Qt::Key(key));
        });
        QCOMPARE(ui::execModal(d), result);
        QVERIFY(script.done());
        QCOMPARE(core::session().ReportDateFrom, from);
    }
};

SURGIVANT_TEST_MAIN(tst_ReportDateDialogs)
#include "tst_ReportDateDialogs.moc"
