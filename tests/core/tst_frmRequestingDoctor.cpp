/*
 * Runs the requesting doctor dialog against a test database and checks which doctor ends up in
 * session(). init() seeds two doctors, the shared code search and stale picks; a test then queues
 * its expected dialogs and messages on a MessageScript and calls showDialog(), which blocks until
 * the dialog closes. The queued handler works the form from inside that call, and the result, the
 * script and session() are compared afterwards. The script has to be filled first, because the
 * form can raise a message while it is being constructed. One test leaves the script out and
 * answers a real message box with a timer.
 */
#include "MessageScript.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "frmRequestingDoctor.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace core;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString NotFound = QStringLiteral("Doctor code does not exist.");

// The finders go by object name and type, so these names must match the ones the form gives its
// widgets; findChild returns null for a name it does not find.
QLineEdit *codeBox(QWidget &form)
{
    return form.findChild<QLineEdit *>(QStringLiteral("txtRequestingDoctorCode"));
}

QLineEdit *nameBox(QWidget &form)
{
    return form.findChild<QLineEdit *>(QStringLiteral("txtRequestingDoctorName"));
}

QPushButton *okButton(QWidget &form)
{
    return form.findChild<QPushButton *>(QStringLiteral("cmdOK"));
}

// The form lives only inside this call, so a test has to look at its widgets in the dialog
// handler. What is left to check afterwards is the return value and session().
int showDialog()
{
    frmRequestingDoctor form;
    return ui::execModal(form);
}

} // namespace

class tst_frmRequestingDoctor : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // Returns the insert's result instead of checking it here, because a failed QVERIFY leaves
    // just the function it stands in and the calling test would carry on.
    bool addDoctor(const QString &code, const QString &last, const QString &first)
    {
        return m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"), {{QStringLiteral("DoctorID"), code},
                                                                      {QStringLiteral("LastName"), last},
                                                                      {QStringLiteral("FirstName"), first}});
    }

    // Makes the dialog open with empty boxes. The row must be in the table before LoadParameters()
    // reads it, and the setting is returned as read back, so one QVERIFY in the caller covers both
    // the insert and the reload. Call it before showDialog().
    bool switchOffTheDefault()
    {
        if (!m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                         {{QStringLiteral("Field"), QStringLiteral("ORNoDefaultRequestingDR")},
                          {QStringLiteral("value"), QStringLiteral("1")}}))
            return false;
        session().SystemSettings.LoadParameters();
        return session().SystemSettings.NoDefaultRequestingDR();
    }

private Q_SLOTS:
    void init()
    {
        // The reset comes first, so that the search and the session values set further down are
        // what the test starts from.
        core::resetProcessState();
        QVERIFY(m_db.open());
        // The stray blanks are deliberate: " Dela Cruz " and "Jose " must come out as "Dela Cruz,
        // Jose", which shows that both parts are trimmed before they are joined.
        QVERIFY(addDoctor(QStringLiteral("D100"), QStringLiteral(" Dela Cruz "), QStringLiteral("Jose ")));
        QVERIFY(addDoctor(QStringLiteral("D200"), QStringLiteral("Lim"), QStringLiteral("Ana")));
        // The search is set up while the local pointer still owns it; after the move below that
        // pointer is null and the shared components own the object.
        auto search = std::make_unique<components::clsCodeSearch>();
        search->setConnection(m_db.conn());
        search->setSearchMode(false);
        core::sharedComponents().CodeSearch = std::move(search);
        session().CurrentPatient.AttendingDoctorCode = QStringLiteral("D100");
        // A leftover pick from an earlier opening. Tests that expect an empty code while the
        // dialog is up would see OLD if the opening did not clear it.
        session().RequestingDoctorCode = QStringLiteral("OLD");
        session().RequestingDoctorName = QStringLiteral("Left, From Before");
    }
    void cleanup()
    {
        // The search was given this database's connection, so it is dropped before the database
        // closes.
        core::sharedComponents().CodeSearch.reset();
        m_db.close();
    }

    // With a known default the dialog opens already filled and with the focus on OK, so a single
    // Enter is enough.
    void theAttendingDoctorIsOfferedAndEnterAcceptsIt()
    {
        MessageScript script;
        // A failed check in here leaves only the lambda, not the test, so the checks after
        // showDialog() still run.
        script.expectDialog<frmRequestingDoctor>([](frmRequestingDoctor &form) {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            // The default is only offered at this point: the box shows D100 while the session code
            // stays empty until OK accepts it.
            QCOMPARE(session().RequestingDoctorCode, QString());
            QCOMPARE(codeBox(form)->text(), QStringLiteral("D100"));
            QCOMPARE(nameBox(form)->text(), QStringLiteral("Dela Cruz, Jose"));
            QCOMPARE(form.focusWidget(), okButton(form));
            QTest::keyClick(okButton(form), Qt::Key_Return);
        });
        QCOMPARE(showDialog(), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().RequestingDoctorCode, QStringLiteral("D100"));
        QCOMPARE(session().RequestingDoctorName, QStringLiteral("Dela Cruz, Jose"));
    }

    // With the default off, the focus starts in the code box and the name box is filled from the
    // table.
    void withoutTheDefaultATypedCodeIsLookedUpInCapitals()
    {
        QVERIFY(switchOffTheDefault());
        MessageScript script;
        script.expectDialog<frmRequestingDoctor>([](frmRequestingDoctor &form) {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QCOMPARE(codeBox(form)->text(), QString());
            QCOMPARE(form.focusWidget(), codeBox(form));
            // The box turns letters into capitals and drops the quote while typing, so d2'00
            // becomes D200 before any lookup.
            QTest::keyClicks(codeBox(form), QStringLiteral("d2'00"));
            QCOMPARE(codeBox(form)->text(), QStringLiteral("D200"));
            // Enter looks the code up at once, so the name can be compared on the next line
            // without waiting. The name box stays off because a known code supplies the name.
            QTest::keyClick(codeBox(form), Qt::Key_Return);
            QCOMPARE(nameBox(form)->text(), QStringLiteral("Lim, Ana"));
            QVERIFY(!nameBox(form)->isEnabled());
            okButton(form)->click();
        });
        QCOMPARE(showDialog(), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().RequestingDoctorCode, QStringLiteral("D200"));
    }

    // X999 is in neither seeded row. The message is expected twice: once before the dialog, for
    // the default, and once after it in the script, for the OK pressed inside the handler. The
    // script lists a dialog ahead of the messages raised while it is open.
    void anUnknownDefaultIsReportedBeforeTheDialogShows()
    {
        session().CurrentPatient.AttendingDoctorCode = QStringLiteral("X999");
        MessageScript script;
        script.expectMessage(NotFound, Notification, ui::Icon::Information);
        script.expectDialog<frmRequestingDoctor>([](frmRequestingDoctor &form) {
            QCOMPARE(form.focusWidget(), codeBox(form));
            // OK checks the code again, so the unknown code cannot slip through.
            okButton(form)->click();
            // The failed check keeps the dialog open, so the same handler can put in D200 and
            // press OK again.
            QVERIFY(form.isVisible());
            codeBox(form)->setText(QStringLiteral("D200"));
            okButton(form)->click();
        });
        script.expectMessage(NotFound, Notification, ui::Icon::Information);
        QCOMPARE(showDialog(), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().RequestingDoctorName, QStringLiteral("Lim, Ana"));
    }

    // The box of that check comes before the dialog is on screen, while the main window is not active
    // again yet after the dialog before it: it stands over the window the dialog opens from (the charge
    // screen in the main window's area), not at the screen's top left.
    void anUnknownDefaultIsSaidOverTheWindowTheDialogOpensFrom()
    {
        session().CurrentPatient.AttendingDoctorCode = QStringLiteral("X999");
        QMainWindow main;
        auto *area = new QMdiArea;
        main.setCentralWidget(area);
        auto *charges = new QWidget;
        area->addSubWindow(charges)->showMaximized();
        main.setGeometry(300, 200, 900, 560);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Takes the activation away from the main window, as a dialog that is just closing would.
        // Without it the main window could be the active one, and the test would not show that the
        // parent is found by other means.
        QWidget closing;
        closing.show();
        closing.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&closing));

        // The box is gone once it is answered, so its parent and geometry are copied out while it
        // is still up. QPointer turns null if that parent is destroyed.
        QPointer<QWidget> over;
        QRect box;
        QTimer answer;
        // The message box runs its own event loop inside the form's constructor, and this timer
        // fires within it. Ticks that find no active message box do nothing; the one that does
        // notes the values and clicks OK, which lets the constructor return.
        connect(&answer, &QTimer::timeout, this, [&] {
            if (auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                over = shown->parentWidget();
                box = shown->frameGeometry();
                shown->button(QMessageBox::Ok)->click();
            }
        });
        answer.start(10);
        // Constructing the form is enough to trigger the check of the default; the dialog itself
        // is not run here.
        frmRequestingDoctor doctor(charges);
        answer.stop();

        QCOMPARE(over.data(), &main);
        // The main window was placed at 300,200, so a box at the screen's top left would lie
        // outside its frame and fail here.
        QVERIFY2(main.frameGeometry().contains(box),
                 qPrintable(QStringLiteral("box at %1,%2, %3 by %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    }

    // Code 0 stands for a doctor who is not looked up: the user types the name. The first OK asks
    // for it, switches the name box on and moves the focus there; the second OK finds a name and
    // accepts.
    void codeZeroNeedsATypedName()
    {
        QVERIFY(switchOffTheDefault());
        MessageScript script;
        script.expectDialog<frmRequestingDoctor>([](frmRequestingDoctor &form) {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTest::keyClicks(codeBox(form), QStringLiteral("0"));
            okButton(form)->click();
            QVERIFY(form.isVisible());
            QVERIFY(nameBox(form)->isEnabled());
            QCOMPARE(form.focusWidget(), nameBox(form));
            // The name box treats typing as the code box does: capitals, and the quote dropped,
            // which gives DR. ONEIL.
            QTest::keyClicks(nameBox(form), QStringLiteral("dr. o'neil"));
            okButton(form)->click();
        });
        script.expectMessage(QStringLiteral("Please provide the name of the requesting doctor."), Notification,
                             ui::Icon::Warning);
        QCOMPARE(showDialog(), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().RequestingDoctorCode, QStringLiteral("0"));
        QCOMPARE(session().RequestingDoctorName, QStringLiteral("DR. ONEIL"));
    }

    // Covers the check made on leaving a box, which runs from the event loop after the focus
    // change and not during it.
    void leavingTheBoxesChecksOnceTheFocusHasMoved()
    {
        QVERIFY(switchOffTheDefault());
        MessageScript script;
        script.expectDialog<frmRequestingDoctor>([&script](frmRequestingDoctor &form) {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTest::keyClicks(codeBox(form), QStringLiteral("x999"));
            // Pressing OK takes the focus; the check waits until the focus change is over.
            QTest::mousePress(okButton(form), Qt::LeftButton);
            // Directly after the press no message has been shown yet. QTRY_COMPARE then lets
            // events run until the delayed check has reported X999, after which the focus is back
            // in the code box.
            QCOMPARE(script.shown().size(), 0);
            QTRY_COMPARE(script.shown().size(), 1);
            QCOMPARE(form.focusWidget(), codeBox(form));
            // The press whose check failed is no click.
            QTest::mouseRelease(okButton(form), Qt::LeftButton);
            QVERIFY(form.isVisible());

            // On the way through the search button nothing is checked; the control after it checks.
            codeBox(form)->setText(QStringLiteral("d200"));
            // Processing events here gives a delayed check the chance to run, so the empty name
            // shows that none was queued for the search button.
            form.findChild<QPushButton *>(QStringLiteral("cmdReqDoc"))->setFocus();
            QCoreApplication::processEvents();
            QCOMPARE(nameBox(form)->text(), QString());
            // The focus now reaches a control that does check: d200 is looked up, the name appears
            // and the code is rewritten as D200.
            okButton(form)->setFocus();
            QTRY_COMPARE(nameBox(form)->text(), QStringLiteral("Lim, Ana"));
            QCOMPARE(codeBox(form)->text(), QStringLiteral("D200"));
            QTest::keyClick(okButton(form), Qt::Key_Space);
        });
        script.expectMessage(NotFound, Notification, ui::Icon::Information);
        QCOMPARE(showDialog(), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().RequestingDoctorCode, QStringLiteral("D200"));
    }

    // Goes through code 0 by keyboard alone. The check starts when the focus reaches OK and sends
    // it back to the name box.
    void codeZeroWithoutANameKeepsTheFocusInTheNameBox()
    {
        QVERIFY(switchOffTheDefault());
        MessageScript script;
        script.expectDialog<frmRequestingDoctor>([](frmRequestingDoctor &form) {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTest::keyClicks(codeBox(form), QStringLiteral("0"));
            // The name box is still off: Tab goes to the search button, which does not check, then to OK.
            QTest::keyClick(codeBox(form), Qt::Key_Tab);
            QCoreApplication::processEvents();
            QVERIFY(!nameBox(form)->isEnabled());
            // The focus is on the search button at this point. OK gets the focus first, and the
            // delayed check then moves it to the name box, hence a plain compare followed by one
            // that waits.
            QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
            QCOMPARE(form.focusWidget(), okButton(form));
            QTRY_COMPARE(form.focusWidget(), nameBox(form));
            QVERIFY(nameBox(form)->isEnabled());
            QTest::keyClicks(nameBox(form), QStringLiteral("dr. reyes"));
            // Enter moves on to the search button, and Tab to OK, which checks again and passes.
            QTest::keyClick(nameBox(form), Qt::Key_Return);
            QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
            QCOMPARE(form.focusWidget(), okButton(form));
            QTest::keyClick(okButton(form), Qt::Key_Space);
        });
        script.expectMessage(QStringLiteral("Please provide the name of the requesting doctor."), Notification,
                             ui::Icon::Warning);
        QCOMPARE(showDialog(), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().RequestingDoctorName, QStringLiteral("DR. REYES"));
    }

    // OK, Esc and closing the window are all tried with empty boxes, and the dialog must still be
    // open with nothing stored. The script holds one message for the three attempts.
    void itCannotBeLeftWithoutADoctor()
    {
        QVERIFY(switchOffTheDefault());
        MessageScript script;
        script.expectDialog<frmRequestingDoctor>([](frmRequestingDoctor &form) {
            QVERIFY(QTest::qWaitForWindowActive(&form));
            okButton(form)->click();
            QTest::keyClick(&form, Qt::Key_Escape);
            form.close();
            QVERIFY(form.isVisible());
            QCOMPARE(session().RequestingDoctorCode, QString());
            // The search button fills the boxes as the check does.
            codeBox(form)->setText(QStringLiteral("D100"));
            // A code already in the box is resolved directly, without a further dialog in the
            // script.
            form.findChild<QPushButton *>(QStringLiteral("cmdReqDoc"))->click();
            QCOMPARE(nameBox(form)->text(), QStringLiteral("Dela Cruz, Jose"));
            okButton(form)->click();
        });
        script.expectMessage(QStringLiteral("Please provide requesting doctor."), Notification, ui::Icon::Information);
        QCOMPARE(showDialog(), int(QDialog::Accepted));
        QVERIFY(script.done());
        QCOMPARE(session().RequestingDoctorCode, QStringLiteral("D100"));
    }
};

// A class with Q_OBJECT defined in a .cpp file needs its moc output included after it, or its
// meta-object is missing at link time.
SURGIVANT_TEST_MAIN(tst_frmRequestingDoctor)
#include "tst_frmRequestingDoctor.moc"
