/*
 * Drives the whole program as a user would and checks that its registered screens, reports, chart
 * tabs and menu commands are wired up. A table of routes says for a screen which hospital setup it
 * needs, how it is reached and what the user does in the dialogs on the way. Walk stands in for
 * the user at message boxes and modal dialogs and collects faults, while the fixture signs in,
 * follows a route and judges the result. One signed-in window serves successive routes with the
 * same setup. The last tests compare the registry, the menu and the names used to open forms.
 */
#include "AllScreens.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "GridMouse.h"
#include "MenuCommands.h"
#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "ChartContents.h"
#include "ProcessState.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "PageDocument.h"
#include "ReportEngine.h"
#include "frmFinal.h"
#include "frmPickList.h"
#include "frmPharmacyRequest.h"
#include "frmReportViewer.h"
#include "frmSchedule.h"
#include "frmSearch.h"
#include "mdiORMenu.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

using shell::mdiORMenu;

namespace {

// The tail by which a box is known as an error box even where its icon is not the critical one. It
// has to match the program's common error text to the letter, line breaks included.
const QString ErrorBoxEnding = QStringLiteral("\r\n\r\nPlease notify your IT department.");

// A form's name as the registry knows it: its object name, else its class name without the namespace.
QString formName(const QObject &form)
{
    // The class name serves where no object name is set. It may carry a namespace:
    // "shell::frmSearch" cut at the colons gives "shell", an empty part and "frmSearch", and the
    // last part is taken.
    if (!form.objectName().isEmpty())
        return form.objectName();
    return QString::fromLatin1(form.metaObject()->className()).section(u':', -1);
}

QString describe(const ui::MessageRequest &r)
{
    // The same wording serves to record a fault and, in signIn(), to take a known one off the list
    // again, so both have to go through this function. Passing both texts to one arg() call keeps
    // a percent sign with a digit in the first from being replaced by the second.
    return QStringLiteral("\"%1\" (%2)").arg(r.text, r.title);
}

// The boxes and dialogs of a walk through the program as a user takes it: every dialog is shown, what
// the user does in it runs, and then the user leaves it, answering Yes to a question on the way out.
// An error box or a "not available" box is a fault of the route that brought it.
class Walk : public ui::Seam
{
public:
    // Takes over the program's boxes and dialogs for as long as the object lives, and gives them
    // back to the earlier seam afterwards. The fixture therefore creates it before the first
    // sign-in and destroys it after the last window is gone.
    Walk() : m_previous(ui::installedSeam()) { ui::installSeam(this); }
    ~Walk() override { ui::installSeam(m_previous); }

    // What the user does in a dialog of that name before leaving it.
    QHash<QString, std::function<void(QDialog &)>> inside;
    // The button the user answers a box whose text begins so, where it is not the way back.
    QHash<QString, QMessageBox::StandardButton> answers;
    // The names are added when a dialog appears, nested ones included, so an action can ask while
    // it still runs whether a further dialog came up. Faults hold what makes a route fail; boxes
    // hold the text of all messages, harmless ones too, to explain a route that led nowhere.
    QStringList seen;
    QStringList faults;
    QStringList boxes;

    // Also drops the prepared actions and answers, so a caller has to fill those in after this
    // call, not before it.
    void clear()
    {
        inside.clear();
        answers.clear();
        seen.clear();
        faults.clear();
        boxes.clear();
    }

    QMessageBox::StandardButton message(QWidget *, const ui::MessageRequest &r) override
    {
        // The box is recorded before it is answered, and a fault is noted whatever the answer will
        // be: preparing an answer for an error box does not make it acceptable.
        boxes.append(describe(r));
        if (r.icon == ui::Icon::Critical || r.text.endsWith(ErrorBoxEnding)
            || r.text == core::ScreenRegistry::notAvailableText())
            faults.append(describe(r));
        // Prepared answers go before the general rules, also while a window is being left. The
        // hash has no fixed order, so no two keys should be beginnings of the same text, or either
        // answer might be given.
        for (auto answer = answers.cbegin(); answer != answers.cend(); ++answer)
            if (r.text.startsWith(answer.key()))
                return answer.value();
        // While a window is being left, a question that offers Yes gets Yes, so that closing goes
        // through. At other times the same Yes/No box gets No by the loop below, which tries
        // Cancel, then No, then Ok and so takes the way back.
        if (m_leaving > 0 && r.buttons.testFlag(QMessageBox::Yes))
            return QMessageBox::Yes;
        for (QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
            if (r.buttons.testFlag(b))
                return b;
        return QMessageBox::NoButton;
    }

    // Runs in place of the dialog's own modal loop: the dialog is shown, measured, acted in and
    // left within this call. A dialog opened by an action enters this method again, and the outer
    // one goes on when the inner one has been left.
    int modal(QDialog &dialog) override
    {
        const QString name = formName(dialog);
        seen.append(name);
        dialog.show();
        // Events have to run once before the measuring, so that the layout has settled and the
        // sizes are those the user would see.
        QTest::qWait(5);
        // The workstation's screen: 1366 by 768, less the title bar the window manager puts above it. A
        // maximised window takes what the screen gives it and needs only its least size.
        const QSize needed = dialog.isMaximized() ? dialog.minimumSizeHint() : dialog.size().expandedTo(dialog.minimumSizeHint());
        // The height left is 768 less 22, that is 746, so a dialog 746 high passes and one of 747
        // is a fault. For a window not maximised the larger of its size and its least size counts,
        // width and height apart: 800 x 600 with a least size of 900 x 500 needs 900 x 600.
        if (needed.width() > 1366 || needed.height() > 768 - 22)
            faults.append(QStringLiteral("%1 needs %2 x %3").arg(name).arg(needed.width()).arg(needed.height()));
        // A title bar shows the title whole.
        if (!dialog.windowFlags().testFlag(Qt::FramelessWindowHint) && dialog.width() < ui::titleWidth(dialog.windowTitle()))
            faults.append(QStringLiteral("%1 cuts its title \"%2\"").arg(name, dialog.windowTitle()));
        // The action is a copy taken out of the hash, and it is empty for a dialog without an
        // entry. It may close the dialog itself, for example by pressing OK, which is why the next
        // step looks whether the dialog still shows.
        if (const auto act = inside.value(name))
            act(dialog);
        if (dialog.isVisible())
            leave(dialog);
        // A dialog that refuses to close is hidden by force, since the walk has to go on; the
        // fault makes the route fail all the same.
        if (dialog.isVisible()) {
            faults.append(name + QStringLiteral(" could not be left"));
            dialog.hide();
            return QDialog::Rejected;
        }
        return dialog.result();
    }

    // Closing may bring questions and even further dialogs, which message() and modal() handle
    // before close() returns. A counter is kept and not a flag, because a dialog that comes up on
    // the way out is left in turn: the count goes from 1 to 2 and back to 1, and the outer window
    // still counts as being left.
    void leave(QWidget &window)
    {
        ++m_leaving;
        window.close();
        --m_leaving;
    }

private:
    ui::Seam *m_previous;
    int m_leaving = 0;
};

// The demo hospital as loaded, or with one of its documented settings changed before signing in.
enum class Setup { Demo, ClientXZ, ClientZOVA, ClientKELV, ClientVEQ, NoCaseRate, NoSurgicalMemo };

QString setupName(Setup s)
{
    // The names go into the tags of the test rows. There is no default branch, so that a compiler
    // can warn when a new setup has no name here.
    switch (s) {
    case Setup::Demo: return QStringLiteral("the demo hospital");
    case Setup::ClientXZ: return QStringLiteral("clientname XZ");
    case Setup::ClientZOVA: return QStringLiteral("clientname ZOVA");
    case Setup::ClientKELV: return QStringLiteral("clientname KELV");
    case Setup::ClientVEQ: return QStringLiteral("clientname VEQ");
    case Setup::NoCaseRate: return QStringLiteral("CaseRateMode 0");
    case Setup::NoSurgicalMemo: return QStringLiteral("EnableSurgicalMemoForm 0");
    }
    return {};
}

} // namespace

// Every screen of the registry, opened the way a user reaches it (menu, toolbar, the patient list, the
// chart's buttons, keys and tabs, or a button of the screen that leads to it) on the demo hospital as
// its head nurse, and left again: it must come up, with no error box and no "not available" on the way.
// A screen registered later is covered by one row of `routes()`; one registered and reached by no row
// fails.
class tst_ScreenWiring : public QObject
{
    Q_OBJECT

    struct Route
    {
        // The screen that has to come up, as a modal dialog or as a window in the main area;
        // walk() looks for both and ignores case.
        QString form;
        // Routes are grouped by this value for the run. A route that leaves it out, or whose data
        // differ in nothing but the patient, belongs to the unchanged demo hospital.
        Setup setup = Setup::Demo;
        QString where;
        // The way to the screen. It uses QtTest checks that return from the function they stand
        // in, so whoever calls it has to ask currentTestFailed() before going on.
        std::function<void()> go;
        // What the user does in the dialogs on the way (by form name) before leaving them.
        QHash<QString, std::function<void(QDialog &)>> inside = {};
        // The boxes on the way that the user answers otherwise than by going back.
        QHash<QString, QMessageBox::StandardButton> answers = {};
    };

    // One database serves all tests of the class, in contrast to a new one for each test. What a
    // route saves, such as a credit memo or a late charge, is still there for the routes after it.
    TestDatabase m_db;
    QTemporaryDir m_folder;
    // The captions of what went straight to the printer.
    QStringList m_printed;
    // Declared before the window and so destroyed after it: closing the window can still raise
    // boxes, and they need someone to answer them.
    std::unique_ptr<Walk> m_walk;
    std::unique_ptr<mdiORMenu> m_window;
    // The setup of the last sign-in. It says something while a window exists; without one, the
    // next route signs in whatever stands here.
    Setup m_setup = Setup::Demo;

    // Needs a signed-in window, because the pointer is not checked. The helpers that search the
    // area share this condition.
    QMdiArea &area() { return *m_window->mdiArea(); }

    QWidget *child(const QString &name)
    {
        // The first window that fits is returned, and null when none does. Case is ignored, as it
        // is for the dialogs in walk(), so one spelling of a route's form serves both.
        for (QMdiSubWindow *sub : area().subWindowList())
            if (sub->widget() && formName(*sub->widget()).compare(name, Qt::CaseInsensitive) == 0)
                return sub->widget();
        return nullptr;
    }
    template<class Form>
    Form *child()
    {
        // Searches by type where the caller needs the form's own methods. A window without a
        // widget is passed over, since qobject_cast gives null for null.
        for (QMdiSubWindow *sub : area().subWindowList())
            if (auto *form = qobject_cast<Form *>(sub->widget()))
                return form;
        return nullptr;
    }
    // A form in the main area has its QMdiSubWindow as parent, and it is this frame that the area
    // activates or closes. That is why other places here go through parentWidget() too.
    void bringToFront(QWidget *form) { area().setActiveSubWindow(qobject_cast<QMdiSubWindow *>(form->parentWidget())); }

    // The documented settings a setup changes, written before signing in as an administrator would.
    bool applySetup(Setup setup)
    {
        // The three values are written on each call, not just the one that differs, and this
        // undoes the setup before. Going from ClientZOVA to NoCaseRate, for instance, sets the
        // client back to DEMO, CaseRateMode to 0 and EnableSurgicalMemoForm to 1.
        const QString client = setup == Setup::ClientXZ     ? QStringLiteral("XZ")
                               : setup == Setup::ClientZOVA ? QStringLiteral("ZOVA")
                               : setup == Setup::ClientKELV ? QStringLiteral("KELV")
                               : setup == Setup::ClientVEQ  ? QStringLiteral("VEQ")
                                                            : QStringLiteral("DEMO");
        if (!m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"), {client}))
            return false;
        // The statement changes rows that exist and adds none, so the demo data must already hold
        // a row for the field.
        const auto setting = [this](const char *field, bool on) {
            return m_db.exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = ? WHERE Field = ?"),
                             {on ? QStringLiteral("1") : QStringLiteral("0"), QString::fromLatin1(field)});
        };
        return setting("CaseRateMode", setup != Setup::NoCaseRate)
               && setting("EnableSurgicalMemoForm", setup != Setup::NoSurgicalMemo);
    }

    void signIn(Setup setup)
    {
        // The old window goes before the settings change, and the new one is made after it, so
        // that no running program sees its settings replaced and the new one starts with them.
        signOut();
        QVERIFY(applySetup(setup));
        m_setup = setup;
        shell::StartupEnvironment env = shell::StartupEnvironment::program();
        // The lock file lies in the test's temporary folder, apart from the one that a program
        // used on the same machine would take.
        env.instanceLockPath = m_folder.filePath(QStringLiteral("surgivant.lock"));
        // Replaced because ending the program would end the test run with it; here it becomes a
        // failed test with a reason.
        env.endProgram = [] { QFAIL("The program was ended."); };
        m_walk->clear();
        // Inserted after clear(), which would have dropped it. The login dialog comes up inside
        // Form_Load(), so the action has to be ready before that call.
        m_walk->inside.insert(QStringLiteral("frmLogin"), [](QDialog &login) {
            QTest::keyClicks(login.findChild<QLineEdit *>(QStringLiteral("txtUserID")), QStringLiteral("1001"));
            QTest::keyClicks(login.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), QStringLiteral("demo"));
            QTest::mouseClick(login.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        m_window = std::make_unique<mdiORMenu>(env);
        QCOMPARE(m_window->Form_Load(), mdiORMenu::LoadResult::Started);
        m_window->show();
        // The patient list is awaited here because pickPatient(), and with it most ways into the
        // chart, starts from it.
        QTRY_VERIFY_WITH_TIMEOUT(child<shell::frmSearch>(), 5000);
        // The histopathology request component is not part of this version: for its client the start-up
        // says so in the common error box and goes on.
        if (setup == Setup::ClientZOVA)
            m_walk->faults.removeAll(describe({QStringLiteral("Cannot create object Sarvoleth.clsBiopsyOrder.") + ErrorBoxEnding,
                                               QStringLiteral("Notification")}));
        // Whatever else was noted during the start makes the sign-in fail. Only the one text named
        // above is taken off, and only for its client, so the same box under another setup still
        // counts.
        QVERIFY2(m_walk->faults.isEmpty(), qPrintable(m_walk->faults.join(u'\n')));
    }

    void signOut()
    {
        // Without a window there is nothing to do, so signIn() and the cleanup can call this at
        // any time.
        if (!m_window)
            return;
        // The window is closed before it is destroyed, so that the program's own way out runs
        // while its forms still exist.
        m_window->close();
        m_window.reset();
        // Objects given to deleteLater() are normally deleted when control returns to the event
        // loop. Delivering those events here makes them go now, before the next sign-in builds a
        // new window or the database is closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- the ways in

    void choose(const QString &name)
    {
        // An action can be triggered from code although the user could not see it, so visibility
        // and enabled state are checked first. Items that the layout hides are reached through
        // hiddenMenu() instead.
        QAction *item = m_window->menuItem(name);
        QVERIFY2(item, qPrintable(name));
        QVERIFY2(item->isVisible() && item->isEnabled(), qPrintable(name + QStringLiteral(" cannot be chosen")));
        item->trigger();
    }

    void clickToolbar(const QString &key)
    {
        // The buttons are found by object name, so a key such as "Operation" must be the name the
        // main window gave its button.
        auto *button = m_window->findChild<QToolButton *>(key);
        QVERIFY2(button && button->isEnabled(), qPrintable(key));
        button->click();
    }

    void clickAlert(const QString &name)
    {
        auto *button = qobject_cast<QToolButton *>(m_window->alertControl(name));
        QVERIFY2(button, qPrintable(name));
        // The button shows once its poll has found what it announces.
        QTRY_VERIFY2_WITH_TIMEOUT(m_window->isAlertShown(name), qPrintable(name + QStringLiteral(" does not show")), 12000);
        button->click();
    }

    // The patient's row of the list, clicked as the user does (out-patients from the list's second type).
    void pickPatient(const QString &idNum, bool twice = false)
    {
        // Chooses a patient for the commands that follow: the list comes to the front, the patient
        // type is set, the row is found and then clicked. With `twice` a double click follows,
        // which opens the chart.
        auto *list = child<shell::frmSearch>();
        QVERIFY(list);
        bringToFront(list);
        // The kind of patient is read from the number: "2615003B" ends in B and uses
        // optPatientType1, "2612001" does not and uses optPatientType0.
        const bool outpatient = idNum.endsWith(u'B');
        auto *type = list->findChild<QRadioButton *>(QStringLiteral("optPatientType%1").arg(outpatient ? 1 : 0));
        if (!type->isChecked()) {
            // Clicked only when the type has to change; the short wait lets pending events run
            // before the rows are read.
            type->click();
            QTest::qWait(10);
        }
        controls::FlexGrid &grid = list->grid();
        int row = -1;
        QStringList listed;
        // Row 0 is the heading, so the search starts at 1 and stops at the first match. The
        // numbers read on the way are kept for the message, which then shows what the list held
        // instead.
        for (int r = 1; r < grid.Rows() && row < 0; ++r) {
            listed.append(grid.TextMatrix(r, 2).trimmed());
            if (listed.last() == idNum)
                row = r;
        }
        QVERIFY2(row > 0, qPrintable(idNum + QStringLiteral(" is not in the patient list: ") + listed.join(u' ')));
        // The grid counts its heading as row 0 and the model does not, so grid row 3 is model row
        // 2. The row is scrolled into view first, because the position of a cell outside the
        // viewport cannot be hit by a click.
        grid.scrollTo(grid.model()->index(row - 1, 3));
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, 3));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        if (twice)
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Gives the chart of the patient, or null when it did not come up within five seconds. The
    // checks in pickPatient() return from that function alone, so the result has to be asked for
    // here, and callers have to test the pointer.
    chart::frmFinal *openChart(const QString &idNum)
    {
        pickPatient(idNum, true);
        if (QTest::currentTestFailed())
            return nullptr;
        if (!QTest::qWaitFor([this] { return child<chart::frmFinal>() && child<chart::frmFinal>()->isReady(); }, 5000))
            return nullptr;
        chart::frmFinal *chart = child<chart::frmFinal>();
        // The double click was made in the patient list, which leaves the list in front; the chart
        // is activated so that the clicks and keys that follow reach the window the user would be
        // working in.
        bringToFront(chart);
        return chart;
    }

    void clickSideButton(const QString &idNum, int index)
    {
        chart::frmFinal *chart = openChart(idNum);
        QVERIFY2(chart, qPrintable(idNum));
        // The index is part of the button's name, so index 5 is cmdNextPatient5. Visibility is
        // checked separately because click() works on a hidden button as long as it is enabled,
        // and the route would pass by a way no user has.
        auto *button = chart->findChild<QPushButton *>(QStringLiteral("cmdNextPatient%1").arg(index));
        QVERIFY2(button && button->isVisible() && button->isEnabled(),
                 qPrintable(QStringLiteral("side button %1 cannot be clicked").arg(index)));
        button->click();
    }

    void pressChartKey(const QString &idNum, Qt::Key key)
    {
        chart::frmFinal *chart = openChart(idNum);
        QVERIFY2(chart, qPrintable(idNum));
        // The key goes to the tab widget and not to the form, as it would with the focus inside
        // the chart; Qt hands a key that a widget does not use on to its parent.
        QTest::keyClick(chart->findChild<QTabWidget *>(QStringLiteral("tabSSTab1")), key);
    }

    // Used inside dialogs. A button that cannot be clicked is noted as a fault, such as
    // "frmReturn.cmdPosted cannot be clicked", and the walk goes on, so the dialog is still left
    // in the usual way and walk() reports it at the end.
    void clickIn(QDialog &dialog, const QString &button)
    {
        auto *b = dialog.findChild<QAbstractButton *>(button);
        if (!b || !b->isVisible() || !b->isEnabled()) {
            m_walk->faults.append(formName(dialog) + u'.' + button + QStringLiteral(" cannot be clicked"));
            return;
        }
        b->click();
    }

    // ---- the table

    std::function<void()> menu(const char *name)
    {
        // This helper and the ones after it return the step instead of doing it. The table of
        // routes is also built to name the rows and to compare the registry, when there may be no
        // window, so nothing may run while it is put together. The names are kept as bare pointers
        // and therefore have to be literals.
        return [this, name] { choose(QString::fromLatin1(name)); };
    }
    std::function<void()> patientMenu(const char *idNum, const char *name)
    {
        return [this, idNum, name] {
            // The patient is chosen first, since the command that follows is meant for the patient
            // picked in the list.
            pickPatient(QString::fromLatin1(idNum));
            choose(QString::fromLatin1(name));
        };
    }
    std::function<void()> side(const char *idNum, int index)
    {
        return [this, idNum, index] { clickSideButton(QString::fromLatin1(idNum), index); };
    }
    std::function<void()> key(const char *idNum, Qt::Key k)
    {
        return [this, idNum, k] { pressChartKey(QString::fromLatin1(idNum), k); };
    }
    std::function<void(QDialog &)> click(const char *button)
    {
        return [this, button](QDialog &d) { clickIn(d, QString::fromLatin1(button)); };
    }

    std::function<void()> hiddenMenu(const char *name)
    {
        return [this, name] {
            QAction *item = m_window->menuItem(QString::fromLatin1(name));
            // The item has to be hidden. Once a layout shows it, this check fails, and the route
            // should then choose it like a user, through menu().
            QVERIFY2(item && !item->isVisible(), name);
            item->trigger();
        };
    }
    std::function<void()> operation(const char *idNum)
    {
        return [this, idNum] {
            pickPatient(QString::fromLatin1(idNum));
            clickToolbar(QStringLiteral("Operation"));
        };
    }
    QHash<QString, std::function<void(QDialog &)>> firstOperation()
    {
        // The action for the index of operations that `operation()` brings up. More than one row
        // means at least one entry below the heading, and a double click on row 1 opens the first
        // of them.
        return {{QStringLiteral("frmPatientIndex"), [](QDialog &index) {
                     auto *list = index.findChild<controls::FlexGrid *>(QStringLiteral("grdAdmissionList"));
                     QVERIFY(list && list->isEnabled() && list->Rows() > 1);
                     doubleClickRow(*list, 1);
                 }}};
    }

    // A click on a grid's cell as the user makes it (rows from 1), and a text typed into its floating
    // editor with Enter.
    static void clickCell(controls::FlexGrid &grid, int row, int col)
    {
        // Rows are counted as the grid does, from 1 below the heading, so the model's row is one
        // less. As in pickPatient(), the cell is scrolled into view before its place is worked
        // out.
        const QModelIndex index = grid.model()->index(row - 1, col);
        grid.scrollTo(index);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    }
    // The editor must be open already, by clickCell() or by the Enter before. Selecting all makes
    // the typed text replace what is there; with an empty text nothing is typed, so the content
    // stays and Enter alone is pressed.
    static void enterIn(controls::FlexGrid &grid, const QString &typed)
    {
        QLineEdit *editor = grid.editor();
        QVERIFY2(editor->isVisible(), qPrintable(typed));
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Compares trimmed text from row 1 on and returns -1 when nothing fits, which is why callers
    // ask for a result above 0.
    static int rowWith(const controls::FlexGrid &grid, int col, const QString &text)
    {
        for (int row = 1; row < grid.Rows(); ++row)
            if (grid.TextMatrix(row, col).trimmed() == text)
                return row;
        return -1;
    }
    // The demo's head nurse signs, with a reason where the dialog asks one; and approves as supervisor.
    static std::function<void(QDialog &)> signAsHeadNurse()
    {
        // One action serves several dialogs with the same fields. The reason is typed where its
        // field exists and shows, so a dialog without one can use the action too.
        return [](QDialog &d) {
            QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("txtUserID")), QStringLiteral("1001"));
            QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), QStringLiteral("demo"));
            if (auto *reason = d.findChild<QPlainTextEdit *>(QStringLiteral("txtRemarks")); reason && reason->isVisible())
                QTest::keyClicks(reason, QStringLiteral("NOT USED"));
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        };
    }
    static std::function<void(QDialog &)> approveAsSupervisor()
    {
        // Kept apart from signAsHeadNurse() because this dialog is confirmed by a button named
        // cmdOption_0, not cmdOK.
        return [](QDialog &d) {
            QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("txtUserID")), QStringLiteral("1001"));
            QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), QStringLiteral("demo"));
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdOption_0")), Qt::LeftButton);
        };
    }
    // A pick list answered with the code's row, or with its first row.
    static std::function<void(QDialog &)> pickInList(const char *code = nullptr)
    {
        // The cast is not checked, so the action may be entered for frmPickList alone. Without a
        // code the list's row 0 is taken; these rows count from 0, unlike those of the grids.
        return [code](QDialog &d) {
            auto &list = static_cast<components::frmPickList &>(d);
            QVERIFY(code ? list.selectCode(QString::fromLatin1(code)) : list.selectRow(0));
            QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        };
    }
    // The report viewers the main window holds, by their titles.
    QMdiSubWindow *viewerTitled(const QString &title)
    {
        // Returns the frame and not the viewer, so that the caller can close it. Titles tell a
        // first print from a reprint: "Print ChargeSlip" and "Reprint ChargeSlip" are different
        // windows.
        for (QMdiSubWindow *sub : area().subWindowList())
            if (qobject_cast<reports::frmReportViewer *>(sub->widget()) && sub->widget()->windowTitle() == title)
                return sub;
        return nullptr;
    }

    // The cash assessment of Magbanua (2612104), whose receipt OR-558812 the cashier processed: its
    // line chosen, "Cash Credit Memo"; the cash screen is left again afterwards.
    void openCashCreditMemo()
    {
        // Side button 7 opens the cash assessment. As the click is made in a helper with its own
        // checks, a failure has to be looked for before the screen is used.
        clickSideButton(QStringLiteral("2612104"), 7);
        if (QTest::currentTestFailed())
            return;
        QWidget *cash = child(QStringLiteral("frmCashAssessment"));
        QVERIFY(cash);
        auto *list = cash->findChild<controls::FlexGrid *>(QStringLiteral("mshflexList"));
        // The list is awaited until it is enabled, since its rows cannot be relied on before. The
        // receipt number stands in column 11, while the click goes to column 2 of the same row.
        QTRY_VERIFY(list->isEnabled());
        const int row = rowWith(*list, 11, QStringLiteral("OR-558812"));
        QVERIFY(row > 0);
        clickCell(*list, row, 2);
        auto *memo = cash->findChild<QPushButton *>(QStringLiteral("cmdCashCM"));
        QVERIFY(memo->isVisible() && memo->isEnabled());
        // The click brings up frmCashCM, where the action from creditALine() runs before control
        // comes back. Afterwards this screen is left too, so that it does not remain open for the
        // next route.
        memo->click();
        m_walk->leave(*cash->parentWidget());
    }
    // A line of the receipt not credited yet, chosen and saved; its advice slip goes to the printer.
    std::function<void(QDialog &)> creditALine()
    {
        return [this](QDialog &d) {
            auto *grid = d.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexCashCM"));
            // Column 2 holds the item's code. The line has to be one not yet credited, so a route
            // that credited the same line earlier in the run would be in the way of this one.
            const int row = rowWith(*grid, 2, QStringLiteral("OX001"));
            QVERIFY(row > 0);
            clickCell(*grid, row, 2);
            // The control is a label, which has no click() of its own, so a real mouse click is
            // sent. Signing happens in a nested dialog during that click, and the caption of the
            // printed slip can be checked right after it.
            QTest::mouseClick(d.findChild<QLabel *>(QStringLiteral("lblExit1")), Qt::LeftButton);
            QVERIFY2(m_printed.contains(QStringLiteral("CASH CREDIT MEMO PRINTING")), qPrintable(m_printed.join(u',')));
        };
    }
    // One unit of the first item issued to the ward patient returned and posted: its credit memo shows.
    std::function<void(QDialog &)> returnIssuedStock()
    {
        return [this](QDialog &d) {
            auto *grid = d.findChild<controls::FlexGrid *>(QStringLiteral("flexMSEntry"));
            // The steps rest on one another: Enter in the empty editor brings up the pick list,
            // whose action takes the first row; the item's code is then in column 0, and the
            // quantity 1 is typed into the editor that follows.
            clickCell(*grid, 1, 1);
            QVERIFY(grid->isEditorOpen());
            QTest::keyClick(grid->editor(), Qt::Key_Return);
            QVERIFY(!grid->TextMatrix(1, 0).isEmpty());
            enterIn(*grid, QStringLiteral("1"));
            // Posting runs the signing and approving dialogs as nested ones. When it returns, the
            // credit memo must be among the dialogs seen and the quantity cell must be empty
            // again, which shows that the entry was cleared after posting.
            clickIn(static_cast<QDialog &>(d), QStringLiteral("cmdPrintSave"));
            QVERIFY2(m_walk->seen.contains(QStringLiteral("frmReportMedicationsheet")), qPrintable(m_walk->seen.join(u' ')));
            QCOMPARE(grid->TextMatrix(1, 1), QString());
        };
    }
    // A transcription note of one medicine saved; at the next opening, its list of pending notes.
    std::function<void(QDialog &)> transcribeThenList()
    {
        // The same dialog is opened twice in one route and behaves differently the second time.
        // The count is shared through a pointer because a std::function is copied freely, and a
        // plain captured number would start again at 0 in a copy. Each call of this helper begins
        // a new count.
        auto openings = std::make_shared<int>(0);
        return [this, openings](QDialog &d) {
            if ((*openings)++ > 0) {
                clickIn(d, QStringLiteral("cmdListTranscription"));
                return;
            }
            auto *grid = d.findChild<controls::FlexGrid *>(QStringLiteral("mshflexEntry"));
            // Four entries go into the row one after the other, with Enter moving the editor on to
            // the next cell. The last is empty, so that field is passed with Enter alone.
            for (const char *typed : {"10001", "OD", "1", ""})
                enterIn(*grid, QString::fromLatin1(typed));
            clickIn(d, QStringLiteral("cmdMedOption0"));
            // Saving has to close the dialog by itself; if it stayed open, modal() would close it
            // and a note that was not saved would go unnoticed.
            QVERIFY(!d.isVisible());
        };
    }
    // Receivable Update for Lopez (2612009): the laboratory's frozen section charged late at his class's
    // price and saved, its charge slip; then the line chosen in the list and its slip printed again.
    void postLateCharge()
    {
        choose(QStringLiteral("mnuRecvbles"));
        QWidget *screen = child(QStringLiteral("frmRecievable"));
        QVERIFY(screen);
        // Opens the search, in which the route's own action looks up the patient and takes the
        // first row. The entry grid can be used once that dialog has gone and the pending events
        // have run.
        screen->findChild<QPushButton *>(QStringLiteral("Command13"))->click();
        auto *grid = screen->findChild<controls::FlexGrid *>(QStringLiteral("mshflexEntry"));
        QCoreApplication::processEvents();
        clickCell(*grid, 1, 1);
        // The section, the item and the quantity, each ended with Enter. The price in column 5 is
        // checked before saving, since a wrong class would give another amount without any error
        // box.
        for (const char *typed : {"LB", "LBS01", "1"})
            enterIn(*grid, QString::fromLatin1(typed));
        QCOMPARE(grid->TextMatrix(1, 5), QStringLiteral("1100"));
        // Saving asks whether the items are correct, outside of any window being left, so the box
        // would be answered with the way back. The route therefore prepares a Yes for it.
        screen->findChild<QPushButton *>(QStringLiteral("Command10"))->click();
        QTRY_VERIFY(viewerTitled(QStringLiteral("Print ChargeSlip")));
        // The slip is closed and the screen brought back to the front, because the viewer took its
        // place and the next click belongs to the screen's list.
        viewerTitled(QStringLiteral("Print ChargeSlip"))->close();
        bringToFront(screen);
        auto *list = screen->findChild<controls::FlexGrid *>(QStringLiteral("mshflexList"));
        QTRY_VERIFY(list->isEnabled());
        // The charge just saved is looked up by its code in column 2. It has to be chosen in the
        // list before the reprint, which is told apart by the other title of its viewer.
        const int row = rowWith(*list, 2, QStringLiteral("LBS01"));
        QVERIFY(row > 0);
        clickCell(*list, row, 2);
        screen->findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click();
        QTRY_VERIFY(viewerTitled(QStringLiteral("Reprint ChargeSlip")));
        viewerTitled(QStringLiteral("Reprint ChargeSlip"))->close();
    }

    // Registered for an opener still to come: no menu, button or screen shows them in this version.
    static QStringList screensWithoutOpener()
    {
        // noScreenIsRegisteredThatNothingOpens() holds this list to account from both sides: a
        // name here must be registered, and it must leave the list as soon as a route reaches it.
        return {QStringLiteral("frmPipe"), QStringLiteral("frmCancelPackage"), QStringLiteral("frmPrintRequestForm")};
    }

    // The chart of `patient` on its order tab, then what the user does there.
    std::function<void()> orderTab(const char *patient, std::function<void(QWidget &)> act)
    {
        return [this, patient, act] {
            chart::frmFinal *chart = openChart(QString::fromLatin1(patient));
            QVERIFY(chart);
            auto *tabs = chart->findChild<QTabWidget *>(QStringLiteral("tabSSTab1"));
            QVERIFY(tabs);
            // The order tab is at index 0. The action receives the page and not the chart, so its
            // searches for controls do not meet those of other tabs.
            tabs->setCurrentIndex(0);
            QVERIFY(tabs->currentWidget());
            act(*tabs->currentWidget());
        };
    }
    // The entry of the order tab's "Other Departments" list whose code is `department`, ticked.
    std::function<void()> otherDepartment(const char *patient, const char *department)
    {
        return orderTab(patient, [department](QWidget &tab) {
            auto *others = tab.findChild<QListWidget *>(QStringLiteral("lstListOthers"));
            // The list is filled after the tab has come up, so the test waits for an enabled list
            // with entries.
            QTRY_VERIFY(others && others->isEnabled() && others->count() > 0);
            for (int row = 0; row < others->count(); ++row)
                if (others->item(row)->text().endsWith(QLatin1String(department))) {
                    // Entries are matched by the end of their text, where the code stands, and the
                    // first match is ticked. Ticking is what opens the department's screen, and
                    // the return after it keeps the failure below for a code that is not listed.
                    others->item(row)->setCheckState(Qt::Checked);
                    return;
                }
            QFAIL(qPrintable(QStringLiteral("No other department %1").arg(QLatin1String(department))));
        });
    }
    static std::function<void(QDialog &)> transcriptionButton()
    {
        return [](QDialog &d) {
            auto *button = d.findChild<QPushButton *>(QStringLiteral("cmdRequest0"));
            // The button has to be hidden and disabled, and click() does nothing on a disabled
            // button, so the handler is called directly. If the button is ever shown, this check
            // fails and the route should press it instead.
            QVERIFY(button && !button->isVisible() && !button->isEnabled());
            static_cast<ward_requests::frmPharmacyRequest &>(d).cmdRequest_Click(0);
        };
    }

    // The table is built anew by each call and a test row keeps no more than an index into it, so
    // the order must not depend on anything that changes between calls. A new screen needs one
    // entry here: form, setup, description, way in, and then the actions and answers where dialogs
    // come on the way.
    QList<Route> routes()
    {
        const auto toolbar = [this](const char *k) { return [this, k] { clickToolbar(QString::fromLatin1(k)); }; };
        const auto alert = [this](const char *n) { return [this, n] { clickAlert(QString::fromLatin1(n)); }; };
        // Dela Cruz, with request forms to reprint; a ward patient with nothing pending; an out-patient
        // visit on cash basis.
        const char *inpatient = "2612001";
        // The patients are chosen for their state in the demo data, because the same side button
        // can open different screens: button 6 leads to frmHBPSCaseRate for the discharge patient
        // and to frmUpdateORRecord for an open out-patient visit.
        const char *ward = "2612003";
        const char *cashVisit = "2615003B";
        // Preliminary case-rate order, nothing pending: the discharge order opens.
        const char *discharge = "2612012";
        return {
            // The main window
            {"frmSearch", Setup::Demo, "toolbar Patient List",
             [this, toolbar] {
                 // The patient list is open from the sign-in, so it has to be closed first, and
                 // its going awaited; otherwise the toolbar button would prove nothing.
                 qobject_cast<QMdiSubWindow *>(child<shell::frmSearch>()->parentWidget())->close();
                 QTRY_VERIFY(!child<shell::frmSearch>());
                 toolbar("Open")();
             }},
            {"frmUserRights", Setup::Demo, "File > User Settings", menu("mnuUser"),
             {{"frmLogin", [](QDialog &login) {
                   // In this login the access code alone is typed and no user number, in contrast
                   // to the login at the start of the program.
                   QTest::keyClicks(login.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), QStringLiteral("demo"));
                   QTest::mouseClick(login.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
               }}}},
            {"frmUserLogs", Setup::Demo, "File > User Logs", menu("mnuUserLogs")},
            {"frmBuildORRooms", Setup::Demo, "File > Build OR Rooms", menu("mnuBuild")},
            {"frmMarkupSettings", Setup::Demo, "File > Mark Up Settings", menu("mnuMarkUp")},
            {"frmTagORProcedures", Setup::Demo, "File > Tag Procedures", menu("mnuTagProcedures")},
            {"frmCVORPatients", Setup::Demo, "Reports > CVOR Census Report", menu("mnuCVORCensus")},
            {"frmCSFDoctors", Setup::Demo, "Reports > PhilHealth CSF Template", menu("mnuCSFTemplate")},
            {"frmStockMonitoring", Setup::Demo, "Reports > Stocks Monitoring", menu("mnuStocksMonitoring")},
            {"frmSchedule", Setup::Demo, "Operation Schedule", menu("mnuSchedule")},
            {"frmRecievable", Setup::Demo, "Receivable Update", menu("mnuRecvbles")},
            {"frmDischargeNotice", Setup::Demo, "List Discharge Notices", menu("mnuListDischargeNotice")},
            {"frmPatientIndex", Setup::Demo, "toolbar Clinical Operation", toolbar("Operation")},
            // The RVS component's own list of codes.
            {"frmPickList", Setup::Demo, "toolbar RUV List", toolbar("RUV")},
            {"frmRevokedRequests", Setup::Demo, "toolbar revoked requests", alert("cmdRevokedRequests")},
            {"frmPanicValues", Setup::Demo, "toolbar panic values", alert("cmdPanicLab")},
            {"frmCommunicationSchedule", Setup::Demo, "toolbar schedule requests", alert("cmdRequestSched")},
            {"frmAdmittedPatients", Setup::ClientXZ, "toolbar admissions", alert("cmdAdmissions")},
            {"frmAutoPrint", Setup::ClientVEQ, "toolbar results to print", alert("cmdCommunication")},
            // The Inquiry menu, also the patient list's right-click menu
            {"frmInfo", Setup::Demo, "Inquiry > Personal Info", patientMenu(inpatient, "mnuInfo")},
            {"frmCSFDoctors", Setup::Demo, "Inquiry > PhilHealth CSF", patientMenu(inpatient, "mnuCSF")},
            {"frmReprintLabForm", Setup::Demo, "Inquiry > Reprint Laboratory Request Form",
             patientMenu(inpatient, "mnuReprintLab")},
            {"frmSchedule", Setup::Demo, "Inquiry > New OR Schedule", patientMenu(inpatient, "mnuORSchedEntry")},
            {"frmSpecialTreatment", Setup::ClientXZ, "Inquiry > Consent for Special Treatment",
             patientMenu(inpatient, "mnuSpecialTreatment")},
            {"frmSterilization", Setup::ClientXZ, "Inquiry > Consent for Sterilization Procedure",
             patientMenu(inpatient, "mnuSterilizationConsent")},
            {"frmSurgicalTreatment", Setup::ClientXZ, "Inquiry > Consent for Surgical Treatment",
             patientMenu(inpatient, "mnuSurgicalTreatment")},
            {"frmTreatment", Setup::ClientXZ, "Inquiry > Consent for Treatment", patientMenu(inpatient, "mnuConsentTreatment")},
            {"frmFluid", Setup::ClientXZ, "Inquiry > Fluid Intake and Output", patientMenu(inpatient, "mnuFluid")},
            {"frmHourlyMonitor", Setup::ClientXZ, "Inquiry > Hourly Monitoring Sheet",
             patientMenu(inpatient, "mnuHourlyMonitoring")},
            {"frmLRForm", Setup::ClientXZ, "Inquiry > Labor Room Form", patientMenu(inpatient, "mnuLRForm")},
            {"frmNursePreopChecklist", Setup::ClientXZ, "Inquiry > Nurse Pre-operative Checklist",
             patientMenu(inpatient, "mnuPreOp")},
            {"frmPreAnesthetic", Setup::ClientXZ, "Inquiry > Pre-Anesthetic Evaluation", patientMenu(inpatient, "mnuPreAnesFirst")},
            {"frmSSC", Setup::ClientXZ, "Inquiry > Surgical Safety Checklist", patientMenu(inpatient, "mnuSSC")},
            // The chart
            {"frmFinal", Setup::Demo, "a patient list row, double-clicked",
             [this, inpatient] { QVERIFY(openChart(QString::fromLatin1(inpatient))); }},
            {"frmPharmacyRequest", Setup::Demo, "chart > Pharmacy", side(ward, 1)},
            {"frmPharmacyRequest", Setup::Demo, "chart > Central Supply", side(ward, 2)},
            {"frmCharge", Setup::Demo, "chart > Post Charges", side(ward, 5)},
            {"frmHBPSCaseRate", Setup::Demo, "chart > ICD/RVS", side(discharge, 6)},
            {"frmHBPS", Setup::NoCaseRate, "chart > Send Discharge Order", side(discharge, 6)},
            {"frmUpdateORRecord", Setup::Demo, "chart of an open out-patient visit > Result Entry (Discharge Entry)",
             side("2615001B", 6)},
            {"frmCashAssessment", Setup::Demo, "chart > CASH Assessment Entry", side(cashVisit, 7)},
            {"frmAssessmentClinical", Setup::Demo, "chart > Clinical Assessment", side(cashVisit, 9)},
            {"frmDischargeMenu", Setup::ClientKELV, "chart > Discharge Patient / Room Transfer", side(ward, 4)},
            {"frmReprintLabFormZOVA", Setup::ClientZOVA, "chart > Reprint Lab Request Form", side(inpatient, 8)},
            {"frmNotificationforHemodialysis", Setup::ClientZOVA, "chart > Notification for Hemodialysis",
             side(ward, 10)},
            {"frmPHEntry", Setup::Demo, "chart > F6", key(ward, Qt::Key_F6)},
            {"frmCSREntry", Setup::Demo, "chart > F7", key(ward, Qt::Key_F7)},
            {"frmPrecautions", Setup::Demo, "chart > Precautions",
             [this, inpatient] {
                 chart::frmFinal *chart = openChart(QString::fromLatin1(inpatient));
                 QVERIFY(chart);
                 auto *precautions = chart->findChild<QPushButton *>(QStringLiteral("cmdPrecautions"));
                 // The button must show for this patient; clicking a hidden one would open the
                 // screen by a way that the user does not have.
                 QVERIFY(precautions && precautions->isVisible());
                 precautions->click();
             }},
            // The order tab's search buttons and its list of other departments
            {"frmRequest", Setup::Demo, "chart > Search Laboratory Exams", orderTab(ward, [](QWidget &tab) {
                 auto *search = tab.findChild<QPushButton *>(QStringLiteral("cmdLabMore"));
                 QVERIFY(search && search->isVisible() && search->isEnabled());
                 search->click();
             })},
            {"frmRequest", Setup::Demo, "chart > Other Departments > MRI", otherDepartment(ward, "MR")},
            {"frmCTfile", Setup::Demo, "chart > Other Departments > CT", otherDepartment(ward, "CT")},
            // The pharmacy menu keeps its transcription button hidden and disabled; its command runs as the
            // button's.
            {"frmTranscription", Setup::Demo, "chart > Pharmacy > Transcription Request Entry (a hidden, disabled button)",
             side(ward, 1), {{"frmPharmacyRequest", transcriptionButton()}}},
            {"frmTranscriptionStatus", Setup::Demo,
             "chart > Pharmacy > Transcription Request Entry > List of Pending Transcription Notes", side(ward, 1),
             {{"frmPharmacyRequest", transcriptionButton()}, {"frmTranscription", click("cmdListTranscription")}}},
            // Reached from another screen
            {"frmMessage", Setup::Demo, "chart with an unsent request > Back to Patient List",
             [this, ward] {
                 chart::frmFinal *chart = openChart(QString::fromLatin1(ward));
                 QVERIFY(chart);
                 chart->findChild<QTabWidget *>(QStringLiteral("tabSSTab1"))->setCurrentIndex(0);
                 auto *laboratory = chart->findChild<QListWidget *>(QStringLiteral("lstListLaboratory"));
                 QTRY_VERIFY(laboratory && laboratory->isEnabled() && laboratory->count() > 0);
                 // Ticking an examination brings up the remarks dialog, which the route's action
                 // confirms, and leaves a request that has not been sent. Leaving the chart with
                 // such a request is what makes frmMessage appear.
                 laboratory->item(0)->setCheckState(Qt::Checked);
                 chart->findChild<QPushButton *>(QStringLiteral("cmdExit"))->click();
             },
             {{"frmRemarks", click("cmdEnter")}}},
            {"frmReturn", Setup::Demo, "chart > Pharmacy > Post Returned Medicines", side(ward, 1),
             {{"frmPharmacyRequest", click("cmdRequest3")}}},
            {"frmRequestReprint", Setup::Demo, "chart > Pharmacy > Reprint Request Forms", side(ward, 1),
             {{"frmPharmacyRequest", click("cmdRequest4")}}},
            {"frmListPosted", Setup::Demo, "chart > Pharmacy > Post Returned Medicines > List of Posted Medicines",
             side(ward, 1),
             {{"frmPharmacyRequest", click("cmdRequest3")}, {"frmReturn", click("cmdPosted")}}},
            // Further on, where the screens lead: a credit memo of cash, a return of issued stock with its
            // credit memo, a transcription note with its list, a late charge with its slip and reprint.
            {"frmCashCM", Setup::Demo, "chart > CASH Assessment Entry > a processed line > Cash Credit Memo > Save/Print",
             [this] { openCashCreditMemo(); }, {{"frmCashCM", creditALine()}, {"frmTransaction_UserValidation", signAsHeadNurse()}}},
            {"frmReportMedicationsheet", Setup::Demo,
             "chart > Pharmacy > Post Returned Medicines > issued stock returned > Post (its credit memo)", side(ward, 1),
             {{"frmPharmacyRequest", click("cmdRequest3")},
              {"frmReturn", returnIssuedStock()},
              {"frmPickList", pickInList()},
              {"frmTransaction_UserValidation", signAsHeadNurse()},
              {"frmSupervisorAccessCode", approveAsSupervisor()}}},
            {"frmTranscriptionStatus", Setup::Demo,
             "chart > Pharmacy > Transcription Request Entry: a note saved, then its List of Pending Transcription Notes",
             side(ward, 1),
             {{"frmPharmacyRequest",
               [](QDialog &d) {
                   // The command runs twice so that the transcription dialog opens twice: the
                   // first opening saves a note, the second asks for the list of pending notes.
                   // The count in transcribeThenList() relies on exactly this order.
                   auto &pharmacy = static_cast<ward_requests::frmPharmacyRequest &>(d);
                   transcriptionButton()(d);
                   pharmacy.cmdRequest_Click(0);
               }},
              {"frmTranscription", transcribeThenList()},
              {"frmTranscriptionStatus", [](QDialog &d) {
                   auto *notes = d.findChild<controls::FlexGrid *>(QStringLiteral("MSHFlexAssess"));
                   // The note saved a moment ago must be listed, found by its medicine code 10001
                   // in column 3. A list that opened without it would not be enough for this
                   // route.
                   QVERIFY(notes && notes->Rows() > 1 && rowWith(*notes, 3, QStringLiteral("10001")) > 0);
               }}}},
            {"frmRecievable", Setup::Demo, "Receivable Update > a late charge saved, its slip, and its reprint",
             [this] { postLateCharge(); },
             {{"frmSearchRecievable", [](QDialog &d) {
                   auto *number = d.findChild<QLineEdit *>(QStringLiteral("txtSearch2"));
                   QTest::keyClicks(number, QStringLiteral("2612009"));
                   QTest::keyClick(number, Qt::Key_Return);
                   auto *found = d.findChild<controls::FlexGrid *>(QStringLiteral("MSHFlexList"));
                   // The search is awaited until the patient stands in row 1, the row that is
                   // double-clicked next; any other place would take someone else's account.
                   QTRY_VERIFY(rowWith(*found, 2, QStringLiteral("2612009")) == 1);
                   doubleClickRow(*found, 1);
               }},
              {"frmPickList", pickInList("LBS01")},
              {"frmTransaction_UserValidation", signAsHeadNurse()}},
             {{"Please verify that the item(s) entered are true and correct.", QMessageBox::Yes}}},
            {"frmScheduleRequestStatus", Setup::Demo, "Operation Schedule > request status", menu("mnuSchedule"),
             {{"frmSchedule", click("cmdSaveSchedule_0")}}},
            {"frmClearPatient", Setup::Demo, "List Discharge Notices > a notice, selected", menu("mnuListDischargeNotice"),
             {{"frmDischargeNotice", [this](QDialog &d) {
                   auto *notices = d.findChild<QTreeWidget *>(QStringLiteral("lvwRequest"));
                   QVERIFY(notices && notices->topLevelItemCount() > 0);
                   // The notice is made the current one and also clicked, so that the choice is
                   // there for code that asks the tree and for code that waits for the click.
                   notices->setCurrentItem(notices->topLevelItem(0));
                   QTest::mouseClick(notices->viewport(), Qt::LeftButton, {},
                                     notices->visualItemRect(notices->topLevelItem(0)).center());
                   clickIn(d, QStringLiteral("cmdSelect"));
               }}}},
            // The operations index opens the record screen the hospital uses.
            {"frmSurgicalMemo", Setup::Demo, "toolbar Clinical Operation > an operation", operation(inpatient), firstOperation()},
            {"frmChart", Setup::NoSurgicalMemo, "toolbar Clinical Operation > an operation", operation(inpatient),
             firstOperation()},
            {"frmChart_XZ", Setup::ClientXZ, "toolbar Clinical Operation > an operation", operation(inpatient),
             firstOperation()},
            // The menu layout keeps these items hidden; their command runs as the item's.
            {"frmAssessmentEntry", Setup::Demo, "Assessment Entry (a hidden, disabled item)",
             [this] {
                 QVERIFY(!m_window->menuItem(QStringLiteral("mnuAssessment"))->isVisible());
                 // The handler is called directly, since a hidden and disabled item gives the user
                 // nothing to choose. The check before it fails once the item is shown.
                 m_window->mnuAssessment_Click();
             }},
            {"frmCdfViewing", Setup::ClientZOVA, "chart of a patient with a CDF > Post Charges > CDF",
             [this] {
                 // The charge screen is a window in the main area, so it is looked up as a child
                 // and not among the dialogs. Its CDF button has to show for this client and
                 // patient before it is clicked.
                 clickSideButton(QStringLiteral("2612003"), 5);
                 QWidget *charge = child(QStringLiteral("frmCharge"));
                 QVERIFY(charge);
                 auto *cdf = charge->findChild<QPushButton *>(QStringLiteral("cmdCDF"));
                 QVERIFY2(cdf && cdf->isVisible() && cdf->isEnabled(), "CDF cannot be clicked");
                 cdf->click();
             }},
            {"frmChargeSlipVerification", Setup::Demo, "File > Charge Slip Setting (a hidden item)", hiddenMenu("mnuChargeSlip"),
             {{"frmTransaction_UserValidation", [](QDialog &d) {
                   QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("txtUserID")), QStringLiteral("1001"));
                   QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), QStringLiteral("demo"));
                   // Confirmed with Enter in the access code field instead of the OK button, so
                   // this route also covers the way in by keyboard.
                   QTest::keyClick(d.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), Qt::Key_Return);
               }}}},
        };
    }

    // Opens the route's screen and leaves it; false (with the reason given) when it did not come up clean.
    void walk(const Route &route)
    {
        // Clearing comes first, because it would also remove the route's own actions and answers.
        // The printed captions are cleared too, so that a slip of an earlier route cannot satisfy
        // a check in this one.
        m_walk->clear();
        m_walk->inside = route.inside;
        m_walk->answers = route.answers;
        m_printed.clear();
        route.go();
        if (QTest::currentTestFailed())
            return;
        // A screen may be shown by an event that is still waiting, so events are given a moment
        // before the result is judged.
        QTest::qWait(20);
        // A modal dialog is gone by now and known by its name alone, while a window of the main
        // area is still open and found as a child. Either one counts as opened.
        bool opened = m_walk->seen.contains(route.form, Qt::CaseInsensitive);
        if (QWidget *form = child(route.form)) {
            opened = true;
            // The patient list and the chart stay for the next routes, as they do for a user.
            if (route.form != shell::PatientListForm && route.form != shell::ChartForm)
                m_walk->leave(*form->parentWidget());
        }
        // Faults are reported before the missing screen, since an error box on the way usually
        // tells why the screen did not open. They are checked after the screen was left, so a
        // fault on the way out counts as well.
        QVERIFY2(m_walk->faults.isEmpty(), qPrintable(m_walk->faults.join(u'\n')));
        QVERIFY2(opened, qPrintable(QStringLiteral("did not open; shown: %1; boxes: %2")
                                        .arg(m_walk->seen.join(u' '), m_walk->boxes.join(u' '))));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        // The program is started by signIn() and takes its database from the environment, so this
        // is set before any sign-in. The data folder is moved into the temporary one for the same
        // reason, and keeps the run out of the user's own files.
        qputenv("SURGIVANT_DATABASE", m_db.settings().toString().toUtf8());
        qputenv("XDG_DATA_HOME", m_folder.filePath(QStringLiteral("data")).toUtf8());
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        app::registerAllScreens();
        // Installed before any test can open a dialog, as an unanswered modal dialog would hold up
        // the run.
        m_walk = std::make_unique<Walk>();
        // The handler takes the place of the printer and keeps the caption alone. It refers to
        // this object and is therefore taken away again in cleanupTestCase().
        reports::setPrintHandler([this](const reports::PageDocument &, const QString &caption) { m_printed.append(caption); });
    }

    void cleanupTestCase()
    {
        reports::setPrintHandler({});
        // The window goes while Walk can still answer its boxes and while the database is open;
        // after that both can go.
        signOut();
        m_walk.reset();
        qunsetenv("SURGIVANT_DATABASE");
        qunsetenv("XDG_DATA_HOME");
        m_db.close();
    }

    void everyRegisteredScreenOpensFromWhereTheUserReachesIt_data()
    {
        // A row carries just the position of its route, because a route is made of functions,
        // which are no good as test data. The test builds the table again and takes the route at
        // that position.
        QTest::addColumn<int>("index");
        // The outer loop goes by setup, so a setup missing from its list would leave its routes
        // without a row, and they would not be run.
        const QList<Route> all = routes();
        // Grouped by setup, so that each setting is signed in once.
        for (Setup s : {Setup::Demo, Setup::NoCaseRate, Setup::NoSurgicalMemo, Setup::ClientXZ, Setup::ClientZOVA,
                        Setup::ClientKELV, Setup::ClientVEQ})
            for (int i = 0; i < all.size(); ++i)
                if (all[i].setup == s)
                    QTest::addRow("%s from %s (%s)", qPrintable(all[i].form), qPrintable(all[i].where),
                                  qPrintable(setupName(s)))
                        << i;
    }

    void everyRegisteredScreenOpensFromWhereTheUserReachesIt()
    {
        QFETCH(int, index);
        const Route route = routes().at(index);
        // The window of the row before is used again when the setup is the same. With none, as
        // when a single row is run by itself, the test signs in, so rows do not depend on one
        // another for the sign-in.
        if (!m_window || m_setup != route.setup) {
            signIn(route.setup);
            if (QTest::currentTestFailed())
                return;
        }
        walk(route);
    }

    // Every report of the Reports menu that the hospital shows, chosen as the user does with a patient
    // picked in the list and the offered period confirmed: each comes up in its viewer, or opens its
    // screen, with no error box on the way.
    void everyReportOfTheReportsMenuComesUp_data()
    {
        QTest::addColumn<int>("setup");
        QTest::newRow("the demo hospital") << int(Setup::Demo);
        QTest::newRow("clientname ZOVA") << int(Setup::ClientZOVA);
    }
    void everyReportOfTheReportsMenuComesUp()
    {
        QFETCH(int, setup);
        // Signs in anew for each row, so windows left open by the routes before are not taken for
        // something a report opened.
        signIn(Setup(setup));
        if (QTest::currentTestFailed())
            return;
        pickPatient(QStringLiteral("2612001"));
        QList<QAction *> items;
        // Goes down into submenus and keeps the items at the ends. A hidden submenu is passed over
        // with all it holds, as the user cannot get there. It is a std::function because a lambda
        // cannot call itself by the name of an auto variable.
        std::function<void(QMenu *)> collect = [&](QMenu *menu) {
            for (QAction *item : menu->actions())
                if (item->isVisible() && !item->isSeparator())
                    item->menu() ? collect(item->menu()) : items.append(item);
        };
        collect(m_window->menuItem(QStringLiteral("mnuReports"))->menu());
        // Items that open a screen instead of a report viewer are recognised by these names among
        // the dialogs seen.
        const QStringList screens{"frmCVORPatients", "frmCSFDoctors", "frmStockMonitoring", "frmReportMedicationsheet"};
        QStringList faults;
        QStringList nothing;
        for (QAction *item : std::as_const(items)) {
            QVERIFY2(item->isEnabled(), qPrintable(item->text()));
            m_walk->clear();
            // The three period dialogs are confirmed with the dates they offer, so no date is set
            // here. An item that asks for no period simply does not use the action.
            for (const char *dialog : {"frmReport", "frmReportMonth", "frmReportDate"})
                m_walk->inside.insert(QString::fromLatin1(dialog), [](QDialog &d) {
                    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdOption0")), Qt::LeftButton);
                });
            // What the item opened is the difference from this list. Viewers found are closed at
            // once, so the next item starts from the same windows.
            const QList<QMdiSubWindow *> before = area().subWindowList();
            item->trigger();
            QTest::qWait(10);
            QStringList opened;
            for (QMdiSubWindow *sub : area().subWindowList())
                if (!before.contains(sub) && qobject_cast<reports::frmReportViewer *>(sub->widget())) {
                    opened << sub->widget()->windowTitle();
                    sub->close();
                }
            for (const QString &name : std::as_const(m_walk->seen))
                if (screens.contains(name))
                    opened << name;
            // Noted and not failed on the spot: the loop goes through the whole menu, and the
            // checks at the end then name all items at fault in one run, with the dialogs that did
            // come up.
            if (opened.isEmpty())
                nothing << item->text() + QStringLiteral(" (") + m_walk->seen.join(u' ') + u')';
            for (const QString &fault : std::as_const(m_walk->faults))
                faults << item->text() + QStringLiteral(": ") + fault;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY2(nothing.isEmpty(), qPrintable(QStringLiteral("nothing came up for ") + nothing.join(QStringLiteral(", "))));
    }

    // Each tab of the chart, chosen as the user does: the pages that subsystems fill are there, none says
    // "not available", and no error box comes.
    void everyChartTabShowsItsPage()
    {
        signIn(Setup::Demo);
        if (QTest::currentTestFailed())
            return;
        m_walk->clear();
        chart::frmFinal *chart = openChart(QStringLiteral("2612001"));
        QVERIFY(chart);
        auto *tabs = chart->findChild<QTabWidget *>(QStringLiteral("tabSSTab1"));
        // The count is fixed on purpose, because the positions of the filled pages used below
        // would no longer fit if a tab were added or removed.
        QVERIFY(tabs && tabs->count() == 8);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            // The click goes to the middle of the tab's own rectangle on the bar, so the page is
            // changed by the control's own handling and not by setting the index.
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
            QTRY_COMPARE(tabs->currentIndex(), tab);
            QTest::qWait(20);
            const QString caption = tabs->tabText(tab);
            // Send Requests, Nurses Activity Request, View Results and Schedule Operation are filled pages.
            if (QList<int>{0, 1, 2, 7}.contains(tab)) {
                auto *page = tabs->widget(tab)->findChild<core::ChartPage *>();
                QVERIFY2(page && page->isVisible(), qPrintable(caption));
            }
            // Looked at on all eight tabs, the ones without a filled page included, so a
            // placeholder text is found wherever it stands.
            for (const QLabel *label : tabs->widget(tab)->findChildren<QLabel *>())
                QVERIFY2(label->text() != core::ChartContentRegistry::notAvailableText(), qPrintable(caption));
        }
        QVERIFY2(m_walk->faults.isEmpty(), qPrintable(m_walk->faults.join(u'\n')));
    }

    void noScreenIsRegisteredThatNothingOpens()
    {
        // Names are kept in small letters, so a different spelling in the table and in the
        // registry does not count as a missing route.
        QSet<QString> reached;
        for (const Route &route : routes())
            reached.insert(route.form.toLower());
        for (const QString &name : screensWithoutOpener()) {
            QVERIFY2(core::screens().has(name), qPrintable(name));
            // Keeps the list of exceptions short: when a route is added for one of its screens,
            // the name has to be taken off, or this check fails.
            QVERIFY2(!reached.contains(name.toLower()), qPrintable(name + QStringLiteral(" has an opener now")));
            reached.insert(name.toLower());
        }
        QStringList unreached;
        for (const QString &name : core::screens().names())
            if (!reached.contains(name.toLower()))
                unreached.append(name);
        QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(u' ')));
    }

    void everyMenuItemHasACommand()
    {
        // A window of its own is enough here, without a sign-in: the menu is there once the window
        // is constructed. The process state is reset first and the screens are registered after
        // that.
        signOut();
        core::resetProcessState();
        app::registerAllScreens();
        shell::mdiORMenu window;
        QStringList missing;
        // An action that carries a submenu needs no command, since choosing it opens the submenu.
        // The rest is recognised by the "mnu" at the start of the object name.
        for (const QAction *item : window.findChildren<QAction *>())
            if (item->objectName().startsWith(QLatin1String("mnu")) && !item->menu()
                && !shell::menuCommands().contains(item->objectName()))
                missing.append(item->objectName());
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
    }

    void noItemSaysNotAvailableForAScreenThatIsBuilt()
    {
        QStringList wrong;
        // Catches an entry left as it was after its screen came: the kind still says NotBuilt
        // while the registry already has the form. Entries that name no form cannot be judged and
        // are passed over.
        for (auto it = shell::menuCommands().cbegin(); it != shell::menuCommands().cend(); ++it)
            if (it->kind == shell::MenuCommand::Kind::NotBuilt && !it->form.isEmpty() && core::screens().has(it->form))
                wrong.append(it.key());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u' ')));
    }

    void everyFormOpenedByNameIsRegisteredOrOfALaterVersion()
    {
        // The names from the toolbar and the chart are joined with those of the menu in a set, so
        // a form that several places open is checked, and reported, once.
        const QStringList named = shell::toolbarAndChartForms();
        QSet<QString> forms(named.cbegin(), named.cend());
        for (const shell::MenuCommand &command : shell::menuCommands())
            if (!command.form.isEmpty())
                forms.insert(command.form);
        QStringList wrong;
        for (const QString &form : std::as_const(forms))
            // Both would be a list that was not updated when the screen came; neither a misspelling.
            if (core::screens().has(form) == core::isNotInThisVersion(form))
                wrong.append(form);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u' ')));
    }

    // "New OR Schedule" hands the board these by name.
    void theDayBoardTakesWhatNewORScheduleSets()
    {
        // The properties are set by name, and Qt does not report a misspelt one as an error:
        // setProperty() would just add a dynamic property to the object. Checking the meta-object
        // for a writable property of that name finds such a mismatch without opening the board.
        for (const char *member : {"SetHospNum", "SetIDNum", "PatientName"}) {
            const int index = scheduling::frmSchedule::staticMetaObject.indexOfProperty(member);
            QVERIFY2(index >= 0 && scheduling::frmSchedule::staticMetaObject.property(index).isWritable(), member);
        }
    }
};

SURGIVANT_TEST_MAIN(tst_ScreenWiring)
#include "tst_ScreenWiring.moc"
