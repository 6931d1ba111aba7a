/*
 * Runs the transcription status list against rows inserted into STATION..tbNurseTranscription and
 * checks the grid, the message boxes and the status stored afterwards. Each test adds its lines
 * first, then openList reaches the list through the transcription form and hands it to the test's
 * lambda. One MessageScript carries the dialogs and messages expected, so an expectation has to be
 * set before the click that raises it. The closing script.done() checks the script after the
 * screens are left.
 */
#include "TestMain.h"
#include "TranscriptionFixture.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

using namespace ward_requests;
using Fixture = TranscriptionFixture;

namespace {

// Title of the refusals and of the no-longer-pending notice; the question itself goes under
// "Confirmation".
const QString Notification = QStringLiteral("Notification");
const QString Question = QStringLiteral("Are you sure to revoke this transcription?");

} // namespace

// Qt Test calls init and cleanup around each test function and around each row of a data-driven
// one, so the fixture is opened and closed for every row.
class tst_frmTranscriptionStatus : public QObject
{
    Q_OBJECT

    Fixture f;

    // A line of admission A1 under AS900 with its status as the database holds it (NULL: pending).
    bool addLine(const QString &item, const QVariant &status, const QString &idNum = QStringLiteral("A1"))
    {
        // The item code is used twice: as ItemID and inside the description, so 10001 reads "ITEM
        // 10001" in the list. A null QVariant is bound as NULL, which a quoted value in the SQL
        // text could not give.
        return f.db.exec(QStringLiteral("INSERT INTO STATION..tbNurseTranscription (HospNum, IdNum, ItemID, Amount, Quantity, "
                                        "TransDate, UserID, Description, AssessNum, Status) "
                                        "VALUES ('H1', ?, ?, 50, 1, '2026-12-27 08:00:00', 'RN100', ?, 'AS900', ?)"),
                         {idNum, item, QStringLiteral("ITEM ") + item, status});
    }
    QString statusOf(const QString &item)
    {
        // Looks up by item alone, so a test must not give two lines the same code. NULL comes back
        // as an empty string.
        return f.db.scalar(QStringLiteral("SELECT Status FROM STATION..tbNurseTranscription WHERE ItemID = ?"), {item}).toString();
    }
    // Opens the list from the transcription screen, as the nurse does, and runs `work` on it.
    void openList(MessageScript &script, std::function<void(frmTranscriptionStatus &)> work)
    {
        f.openTranscription(script, [&](frmTranscription &form) {
            // Registered before cmdListTranscription is clicked, because that click is what brings
            // the list up.
            script.expectDialog<frmTranscriptionStatus>([&](frmTranscriptionStatus &list) {
                work(list);
                // A failed QCOMPARE or QVERIFY inside `work` returns from that lambda only, so
                // control still comes here. The visibility test covers a list that `work` has
                // already closed.
                if (list.isVisible())
                    Fixture::button(list, QStringLiteral("cmdOption1")).click();
            });
            Fixture::button(form, QStringLiteral("cmdListTranscription")).click();
            Fixture::button(form, QStringLiteral("cmdMedOption1")).click();
        });
    }
    static QStringList shownStatuses(frmTranscriptionStatus &list)
    {
        QStringList out;
        // Row 0 holds the headings, so the lines start at row 1. Columns 3 and 7 are code and
        // status, giving entries such as "10001=PENDING". A grid with nothing below its headings
        // gives an empty list.
        const controls::FlexGrid &grid = Fixture::grid(list, "MSHFlexAssess");
        for (int row = 1; row < grid.Rows(); ++row)
            out << grid.TextMatrix(row, 3) + u'=' + grid.TextMatrix(row, 7);
        return out;
    }

private Q_SLOTS:
    // When this check fails, Qt Test does not run the test function.
    void init() { QVERIFY(f.open()); }
    void cleanup() { f.close(); }

    // The admission's lines in the order written, under the list's headings, the other admission's
    // left out.
    void theListShowsTheAdmissionsLines()
    {
        // One line for each kind of status shown: NULL, revoked and processed. The fourth belongs
        // to admission A2 and must not appear.
        QVERIFY(addLine(QStringLiteral("10001"), QVariant()) && addLine(QStringLiteral("10003"), QStringLiteral("REVOKED"))
                && addLine(QStringLiteral("10004"), QStringLiteral("OR4517")) && addLine(QStringLiteral("10007"), QVariant(), QStringLiteral("A2")));
        MessageScript script;
        openList(script, [&](frmTranscriptionStatus &list) {
            QCOMPARE(list.windowTitle(), QStringLiteral("Transcription Status"));
            const controls::FlexGrid &grid = Fixture::grid(list, "MSHFlexAssess");
            QStringList headings;
            for (int col = 1; col < grid.Cols(); ++col)
                headings << grid.TextMatrix(0, col);
            QCOMPARE(headings, (QStringList{"TRANSNUM", "PATIENT NAME", "CODE", "DESCRIPTION", "ASSESS #", "AMOUNT", "STATUS"}));
            // NULL is shown as PENDING, while a stored status appears as it is.
            QCOMPARE(shownStatuses(list), (QStringList{"10001=PENDING", "10003=REVOKED", "10004=OR4517"}));
            QCOMPARE(grid.TextMatrix(1, 2) + u'|' + grid.TextMatrix(1, 4) + u'|' + grid.TextMatrix(1, 5),
                     QStringLiteral("CRUZ, ANA|ITEM 10001|AS900"));
            // Column 6 is AMOUNT: it keeps its place and heading but is narrowed to a width of 1.
            QCOMPARE(grid.ColWidth(6), 1);
            // The number's heading and the codes show whole, as the cells draw them between their margins.
            const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
            QVERIFY(QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("10001")) + margins <= grid.columnWidth(3));
            QVERIFY(grid.horizontalHeader()->sectionSizeHint(1) <= grid.columnWidth(1));
            QVERIFY(grid.isEnabled());
            QVERIFY(Fixture::button(list, QStringLiteral("cmdOption0")).isEnabled());
        });
        QVERIFY(script.done());
    }

    // The revoke by the status the list shows: refused as revoked or processed, or asked; on Yes the
    // line is revoked and the list loaded again, on No nothing is done and the list is not reloaded.
    void theRevokeFollowsTheStatus_data()
    {
        // `status` is what the table holds beforehand, `box` the message expected, `yes` the
        // answer to the question, and `stored` the status the table must hold afterwards.
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("stored");
        QTest::newRow("pending, Yes") << QVariant() << "question" << true << "REVOKED";
        // The expected empty string is how statusOf reads a status that is still NULL.
        QTest::newRow("pending, No") << QVariant() << "question" << false << "";
        // A status of blanks alone counts as pending, and answering No leaves both blanks stored.
        QTest::newRow("blank, No") << QVariant(QStringLiteral("  ")) << "question" << false << "  ";
        // Surrounding blanks are ignored when the status is judged, but the stored text is not
        // tidied.
        QTest::newRow("REVOKED with blanks") << QVariant(QStringLiteral(" REVOKED ")) << "revoked" << false << " REVOKED ";
        // The comparison is case-sensitive, so only capitals block the revoke.
        QTest::newRow("revoked in lower case is offered") << QVariant(QStringLiteral("revoked")) << "question" << false << "revoked";
        QTest::newRow("OR and a number") << QVariant(QStringLiteral("OR004517")) << "processed" << false << "OR004517";
        // The two letters OR at the start are enough; no number has to follow.
        QTest::newRow("OR and anything") << QVariant(QStringLiteral("ORDERED")) << "processed" << false << "ORDERED";
        QTest::newRow("or in lower case is offered") << QVariant(QStringLiteral("or004517")) << "question" << false << "or004517";
    }
    void theRevokeFollowsTheStatus()
    {
        QFETCH(QVariant, status);
        QFETCH(QString, box);
        QFETCH(bool, yes);
        QFETCH(QString, stored);
        // The only line, so it is the one the button acts on without the test choosing a row.
        QVERIFY(addLine(QStringLiteral("10001"), status));
        MessageScript script;
        openList(script, [&](frmTranscriptionStatus &list) {
            const QStringList before = shownStatuses(list);
            // Changed behind the list: only a reload would show it.
            QVERIFY(f.db.exec(QStringLiteral("UPDATE STATION..tbNurseTranscription SET Description = 'CHANGED'")));
            // Any other value of `box` is taken as the question, the one message whose answer
            // depends on `yes`.
            if (box == u"revoked")
                script.expectMessage(QStringLiteral("Can't Revoke this Transcription! It is already been REVOKED."), Notification,
                                     ui::Icon::Warning);
            else if (box == u"processed")
                script.expectMessage(QStringLiteral("Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY."),
                                     Notification, ui::Icon::Warning);
            else
                script.expectMessage(Question, QStringLiteral("Confirmation"), ui::Icon::Question,
                                     yes ? QMessageBox::Yes : QMessageBox::No, QMessageBox::Yes | QMessageBox::No);
            Fixture::button(list, QStringLiteral("cmdOption0")).click();
            const controls::FlexGrid &grid = Fixture::grid(list, "MSHFlexAssess");
            // The description tells whether the list was read again: "CHANGED" can only have come
            // from the table after the list was opened.
            QCOMPARE(grid.TextMatrix(1, 4), yes ? QStringLiteral("CHANGED") : QStringLiteral("ITEM 10001"));
            QCOMPARE(shownStatuses(list), yes ? QStringList{"10001=REVOKED"} : before);
        });
        QVERIFY(script.done());
        // Read from the table itself, since the grid alone would not prove that the status was
        // saved, or left alone.
        QCOMPARE(statusOf(QStringLiteral("10001")), stored);
    }

    // A double click revokes like the button; a line the pharmacy processed after the list was loaded
    // is left processed, the user is told, and the list shows it.
    void aLineProcessedMeanwhileIsNotRevoked()
    {
        // The second line is the one acted on, so a revoke that hit the wrong row would show on
        // the first.
        QVERIFY(addLine(QStringLiteral("10001"), QVariant()) && addLine(QStringLiteral("10003"), QVariant()));
        MessageScript script;
        openList(script, [&](frmTranscriptionStatus &list) {
            controls::FlexGrid &grid = Fixture::grid(list, "MSHFlexAssess");
            // Done after the list was loaded: the grid still shows 10003 as PENDING, so the
            // question is asked and the change comes to light only after Yes.
            QVERIFY(f.db.exec(QStringLiteral("UPDATE STATION..tbNurseTranscription SET Status = 'OR777' WHERE ItemID = '10003'")));
            // Emitting the signal by hand does not move the current row as a real double click
            // would, so the row is set first.
            grid.setRow(2);
            script.expectMessage(Question, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes,
                                 QMessageBox::Yes | QMessageBox::No);
            script.expectMessage(QStringLiteral("The transcription is no longer pending.\r\n\r\nPlease notify your IT department."),
                                 Notification, ui::Icon::Information);
            Q_EMIT grid.doubleClicked(grid.model()->index(2, 3));
            QCOMPARE(shownStatuses(list), (QStringList{"10001=PENDING", "10003=OR777"}));
        });
        QVERIFY(script.done());
        QCOMPARE(statusOf(QStringLiteral("10003")), QStringLiteral("OR777"));
        QCOMPARE(statusOf(QStringLiteral("10001")), QString());
    }

    // Without lines the grid and Revoke are off, so nothing can be revoked.
    void anEmptyListOffersNothing()
    {
        // A line of another admission keeps the table from being empty, so the empty list must
        // come from the choice of admission.
        QVERIFY(addLine(QStringLiteral("10007"), QVariant(), QStringLiteral("A2")));
        MessageScript script;
        openList(script, [&](frmTranscriptionStatus &list) {
            QCOMPARE(shownStatuses(list), QStringList{});
            QVERIFY(!Fixture::grid(list, "MSHFlexAssess").isEnabled());
            QVERIFY(!Fixture::button(list, QStringLiteral("cmdOption0")).isEnabled());
        });
        QVERIFY(script.done());
    }
};

// The class with Q_OBJECT is defined in this source file, so its .moc file has to be included
// here, after the class.
SURGIVANT_TEST_MAIN(tst_frmTranscriptionStatus)
#include "tst_frmTranscriptionStatus.moc"
