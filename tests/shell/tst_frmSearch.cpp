/*
 * Runs the patient list inside a main window with a work area, against a database that init()
 * fills with two patients named Cruz. A test typically changes rows or settings first, then calls
 * openList(), searches, and clicks or moves in the grid. The results are read from the grid, from
 * the session's current patient record, from the main window's menu items, and from the properties
 * the chart screen was opened with. H1 has a room, a company and a doctor while H2 has none, so a
 * value left over from one patient shows at the next click. The session outlives a single test, so
 * init() resets it first.
 */
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ScopedScreen.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "Transaction.h"
#include "frmInfo.h"
#include "frmSearch.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <cmath>
#include <memory>
#include <optional>

using shell::frmSearch;

namespace {

// Gives a reference to the one record of the session, not a copy. Tests see what the list wrote at
// the latest click, and can write into the record as other screens would.
core::PatientContext &current()
{
    return core::session().CurrentPatient;
}

const QString noRecords = QStringLiteral("No records found.");

// The contrast of two colours as the readability guidelines measure it, from 1 to 21.
double contrast(const QColor &a, const QColor &b)
{
    // Each channel is turned into linear light before it is weighted. The weights add up to 1, so
    // white has luminance 1 and black 0.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps the divisor above zero: black and white give 1.05 / 0.05 = 21, two equal colours give
    // 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class tst_frmSearch : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Owns the menu items, the work area and, through the work area, the list. Resetting it takes
    // them all down.
    std::unique_ptr<QMainWindow> m_main;
    // The list belongs to its subwindow, not to this class. The QPointer turns null when the list
    // is deleted, so it does not dangle after cleanup().
    QPointer<frmSearch> m_list;
    // The properties of the latest chart opening only; the next one replaces them, while the
    // counter beside it goes on.
    core::ScreenProperties m_chartOpened;
    int m_chartOpenings = 0;
    // Optional because the registration has to begin in init() and end in cleanup(), not live as
    // long as the test object.
    std::optional<ScopedScreen> m_chart;

    bool addPatient(const QString &hospNum, const QString &last, const QString &first, const QVariant &middle,
                    const QString &sex = QStringLiteral("F"))
    {
        // The town is made from the last name, so Cruz lives in "Cruz Town", the text that the
        // address checks expect.
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                           {{QStringLiteral("HospNum"), hospNum}, {QStringLiteral("LastName"), last},
                            {QStringLiteral("FirstName"), first}, {QStringLiteral("MiddleName"), middle},
                            {QStringLiteral("Sex"), sex}, {QStringLiteral("Town"), last + QStringLiteral(" Town")}});
    }
    // An admission (tbPatient) or a visit (tbOutPatient) with the further columns given.
    bool addStay(const QString &table, const QString &idNum, const QString &hospNum, const QString &admDate,
                 std::initializer_list<std::pair<QString, QVariant>> more)
    {
        // The three key columns go in first and the further ones follow as updates. If the insert
        // fails, the updates are not tried.
        return m_db.insert(table, {{QStringLiteral("IDNum"), idNum}, {QStringLiteral("HospNum"), hospNum},
                                   {QStringLiteral("AdmDate"), admDate}})
               && update(table, idNum, more);
    }
    bool addAdmission(const QString &idNum, const QString &hospNum, std::initializer_list<std::pair<QString, QVariant>> more = {})
    {
        // The fixed date is what the grid and the record must show as 12/01/2026 08:00:00 AM.
        // Visits get another day and time, so the two tables cannot be mixed up unnoticed.
        return addStay(QStringLiteral("PATIENT_DATA..tbPatient"), idNum, hospNum, QStringLiteral("2026-12-01 08:00:00.000"), more);
    }
    bool addVisit(const QString &idNum, const QString &hospNum, std::initializer_list<std::pair<QString, QVariant>> more = {})
    {
        return addStay(QStringLiteral("PATIENT_DATA..tbOutPatient"), idNum, hospNum, QStringLiteral("2026-12-02 09:30:00.000"),
                       more);
    }
    bool update(const QString &table, const QString &idNum, std::initializer_list<std::pair<QString, QVariant>> values)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the values are bound. Each column is an update of its own: a failure stops the
        // loop and leaves the earlier columns changed. An empty list succeeds.
        for (const auto &[column, value] : values)
            if (!m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE IDNum = ?").arg(table, column), {value, idNum}))
                return false;
        return true;
    }
    bool setting(const QString &field, const QString &value)
    {
        if (!m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                         {{QStringLiteral("Field"), field}, {QStringLiteral("value"), value}}))
            return false;
        // The session works from loaded parameters, so a stored row alone would not take effect.
        // Call this before openList().
        core::session().SystemSettings.LoadParameters();
        return true;
    }

    // `count` in-patients, Long000 on, each with one admission.
    bool addLongList(int count)
    {
        // One transaction takes in both inserts of each patient, 500 rows for a count of 250. A
        // failed insert returns before the commit.
        db::Transaction tx(m_db.conn());
        for (int i = 0; i < count; ++i) {
            // Padding to three digits turns 7 into 007, so sorting by name gives the order of the
            // numbers. That holds for counts up to 1000.
            const QString n = QStringLiteral("%1").arg(i, 3, 10, QChar(u'0'));
            if (!addPatient(QStringLiteral("L") + n, QStringLiteral("Long") + n, QStringLiteral("Pat"), QVariant())
                || !addAdmission(QStringLiteral("B") + n, QStringLiteral("L") + n))
                return false;
        }
        tx.commit();
        return true;
    }

    // The main window's items that the list switches, and the list in its work area.
    frmSearch &openList()
    {
        auto *area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(area);
        // The subwindow made by addSubWindow() becomes the list's parent and deletes it, so there
        // is no delete here.
        m_list = new frmSearch;
        area->addSubWindow(m_list)->showMaximized();
        m_main->show();
        // Focus moves only in the active window.
        m_main->activateWindow();
        // An inactive window is only a warning, since many tests do not depend on the focus; those
        // that move it between the search boxes would fail later.
        if (!QTest::qWaitForWindowActive(m_main.get()))
            qWarning("The main window did not become active.");
        return *m_list;
    }
    QAction *item(const char *name) const { return m_main->findChild<QAction *>(QString::fromLatin1(name)); }
    QLineEdit *box(int i) const { return m_list->findChild<QLineEdit *>(QStringLiteral("txtSearch%1").arg(i)); }
    controls::FlexGrid &grid() const { return m_list->grid(); }

    void search(int box, const QString &text)
    {
        // Sets the text at once, without key events, and runs the search directly. Neither the key
        // filter of the box nor a disabled button plays a part; searchBoxesAndKeys() covers those.
        this->box(box)->setText(text);
        m_list->Command1_Click();
    }
    void clickRow(int row)
    {
        // The grid counts its heading as row 0, whereas the model starts at the first data row, so
        // grid row 2 is model row 1. Column 3, the name, is a shown column and gives the mouse a
        // real cell to hit.
        const QRect cell = grid().visualRect(grid().model()->index(row - 1, 3));
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell.center());
    }
    void chooseType(int type)
    {
        // A click on the button, unlike setting its checked state, goes the way of a user, and the
        // list answers it with a new search.
        m_list->findChild<QRadioButton *>(QStringLiteral("optPatientType%1").arg(type))->click();
    }

private Q_SLOTS:
    void init()
    {
        // Client code, settings and the current patient live in the session of the process.
        // Without the reset a test would start with those of the test before.
        core::resetProcessState();
        QVERIFY(m_db.open());
        m_main = std::make_unique<QMainWindow>();
        // The list finds these items by their object names. They start disabled, so an enabled one
        // later on proves that the list switched it.
        for (const char *name : {"mnuInfo", "mnuRS", "mnuLedger", "mnuCVOR", "mnuSOA", "Operation"}) {
            auto *action = new QAction(QString::fromLatin1(name), m_main.get());
            action->setObjectName(QString::fromLatin1(name));
            action->setEnabled(false);
        }
        item("mnuSOA")->setVisible(false);
        auto *inquiry = new QMenu(QStringLiteral("&Inquiry"), m_main.get());
        inquiry->setObjectName(QStringLiteral("mnuInquiry"));

        m_chartOpenings = 0;
        m_chartOpened.clear();
        // Takes the place of the chart under its screen name: no chart is built, the opening is
        // counted and its properties are kept for the checks.
        m_chart.emplace(QStringLiteral("frmFinal"), [this](QWidget *, const core::ScreenProperties &p) {
            ++m_chartOpenings;
            m_chartOpened = p;
        });

        // These three rows are reached through admission A1 alone. They supply the room rate, the
        // doctor's name and the company expected after a click on H1.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoRoom"), {{QStringLiteral("RoomID"), QStringLiteral("301")},
                                                                    {QStringLiteral("RoomClassID"), QStringLiteral("C")},
                                                                    {QStringLiteral("RoomRate"), 4200}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"), {{QStringLiteral("DoctorID"), QStringLiteral("D1")},
                                                                      {QStringLiteral("LastName"), QStringLiteral("Lim")},
                                                                      {QStringLiteral("FirstName"), QStringLiteral("Rosa")},
                                                                      {QStringLiteral("MiddleName"), QStringLiteral("Go")}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoCompany"), {{QStringLiteral("AccountNum"), QStringLiteral("C9")},
                                                                       {QStringLiteral("Company"), QStringLiteral("Acme Health")}}));
        QVERIFY(addPatient(QStringLiteral("H1"), QStringLiteral("Cruz"), QStringLiteral("Ana"), QStringLiteral("Lopez")));
        QVERIFY(addPatient(QStringLiteral("H2"), QStringLiteral("Cruz"), QStringLiteral("Ben"), QVariant(), QStringLiteral("M")));
        QVERIFY(addAdmission(QStringLiteral("A1"), QStringLiteral("H1"),
                             {{QStringLiteral("RoomID"), QStringLiteral("301")}, {QStringLiteral("AccountNum"), QStringLiteral("C9")},
                              {QStringLiteral("AttendingDoctorID1"), QStringLiteral("D1")}}));
        // A2 has neither room, company nor doctor, which makes it the counterpart of A1: its
        // record must show the defaults and nothing of A1.
        QVERIFY(addAdmission(QStringLiteral("A2"), QStringLiteral("H2")));
    }
    void cleanup()
    {
        m_chart.reset();
        // The list goes with the main window and has to be gone before the database closes under
        // it.
        m_main.reset();
        m_db.close();
    }

    void lastNamesAreFoundByTheirLetters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("Ñ typed, ñ stored") << QStringLiteral("MUÑ") << QStringList{"H7"};
        QTest::newRow("ñ typed, Ñ stored") << QStringLiteral("peña") << QStringList{"H8"};
        // Taken as a pattern, P_Ñ would match PEÑA, so the empty result shows that the underscore
        // stands for itself.
        QTest::newRow("wildcards are letters") << QStringLiteral("P_Ñ") << QStringList();
        QTest::newRow("percent is a letter") << QStringLiteral("100%") << QStringList{"H9"};
    }
    void lastNamesAreFoundByTheirLetters()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, numbers);
        QVERIFY(addPatient(QStringLiteral("H7"), QStringLiteral("Muñoz"), QStringLiteral("Elena"), QVariant()));
        QVERIFY(addPatient(QStringLiteral("H8"), QStringLiteral("PEÑA"), QStringLiteral("Jose"), QVariant()));
        QVERIFY(addPatient(QStringLiteral("H9"), QStringLiteral("100% Test"), QStringLiteral("Ann"), QVariant()));
        // The digit of the admission number is used again for the patient, so A7 belongs to H7.
        for (const char *id : {"A7", "A8", "A9"})
            QVERIFY(addAdmission(QLatin1String(id), QStringLiteral("H") + QLatin1Char(id[1])));
        openList();
        search(0, typed);
        QStringList shown;
        // A search without a match still leaves one blank row in the grid. Skipping blank numbers
        // makes that case compare equal to the empty list.
        for (int row = 1; row < grid().Rows(); ++row)
            if (!grid().TextMatrix(row, 1).isEmpty())
                shown.append(grid().TextMatrix(row, 1));
        QCOMPARE(shown, numbers);
    }

    // A list longer than its first screen reads the rest as it is shown, every row still there.
    void aLongListReadsItsRowsAsTheyAreShown()
    {
        QVERIFY(addLongList(250));
        openList();
        search(0, QStringLiteral("LONG"));
        QCoreApplication::processEvents(); // the count follows the first screen
        // The full length, 250 patients and the heading, must be known before the later rows have
        // been read.
        QCOMPARE(grid().Rows(), 251);
        QCOMPARE(grid().TextMatrix(1, 1), QStringLiteral("L000"));
        QCOMPARE(grid().TextMatrix(250, 1), QStringLiteral("L249"));
        // Row 150 lies beyond the first screen and has not been scrolled to, yet asking for its
        // text must give the right patient.
        QCOMPARE(grid().TextMatrix(150, 3), QStringLiteral("Long149, Pat"));
        // Scrolling alone may leave the painting for later. The repaint forces it now, so the rows
        // around 240 are read and coloured before the check.
        grid().setTopRow(240);
        grid().viewport()->repaint();
        QCOMPARE(grid().CellBackColor(240, 1), QColor(197, 226, 254)); // even rows coloured as they arrive
    }

    // A search repaints only the rows that changed, once: the same rows again paint nothing, neither
    // the headings set again nor the count repaints what is shown, and a long list's first screen shows
    // before it is counted.
    void aSearchRepaintsOnlyTheRowsThatChanged()
    {
        QVERIFY(addLongList(250));
        openList();
        search(0, QStringLiteral("LONG"));
        QTRY_COMPARE(grid().Rows(), 251);
        // The scroll range tells how long the list looks to the user. A range that shrank to the
        // first screen would betray a repeated search even if no paint was seen.
        const int fullLength = grid().verticalScrollBar()->maximum();

        // Notes the grid's row count at each paint, which tells both how often it painted and what
        // it held then. It only overrides a virtual function, so it needs no Q_OBJECT. Returning
        // false lets the paint go on, and Qt drops the filter when this local object is destroyed.
        struct Paints : QObject
        {
            const controls::FlexGrid *grid = nullptr;
            QList<int> rowsWhenPainted;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    rowsWhenPainted.append(grid->Rows());
                return false;
            }
        } paints;
        paints.grid = &grid();
        grid().viewport()->installEventFilter(&paints);

        search(0, QStringLiteral("LONG"));
        QTRY_COMPARE(grid().Rows(), 251);
        // Paint events may still be waiting in the queue when the row count is right. The pause
        // lets them arrive, so an empty list really means no paint.
        QTest::qWait(50);
        QCOMPARE(paints.rowsWhenPainted, QList<int>());
        QCOMPARE(grid().verticalScrollBar()->maximum(), fullLength);

        // Other rows: painted once, and a long list's first screen before its count.
        search(0, QStringLiteral("LONG00"));
        QTest::qWait(50);
        // LONG00 matches Long000 to Long009: ten rows and the heading.
        QCOMPARE(grid().Rows(), 11);
        search(0, QStringLiteral("LONG"));
        QTRY_COMPARE(grid().Rows(), 251);
        QTest::qWait(50);
        // The first entry is the short list, the second the first screen of the long one. If the
        // count repainted the grid, a third entry of 251 would follow.
        QCOMPARE(paints.rowsWhenPainted, (QList<int>{11, 102})); // 101 rows read for the first screen, and the headings
        QCOMPARE(grid().verticalScrollBar()->maximum(), fullLength);
        // Row 11 is the first one past the ten rows of the short search, where a mix of old and
        // new rows would show.
        QCOMPARE(grid().TextMatrix(11, 1), QStringLiteral("L010"));
    }

    void secondClickedRowIsTheOnlyPatientInTheRecord()
    {
        openList();
        // Types and clicks as a user does, in small letters, instead of calling search(), so the
        // whole way from the key to the grid is covered once.
        QTest::keyClicks(box(0), QStringLiteral("cruz"));
        QTest::mouseClick(m_list->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(grid().Rows(), 3);
        QCOMPARE(grid().TextMatrix(1, 3), QStringLiteral("Cruz, Ana Lopez"));
        QCOMPARE(grid().TextMatrix(2, 3), QStringLiteral("Cruz, Ben"));

        clickRow(1);
        QCOMPARE(current().HospNum, QStringLiteral("H1"));
        QCOMPARE(current().PatientName, QStringLiteral("Cruz, Ana Lopez"));
        QCOMPARE(current().RoomID, QStringLiteral("301"));
        QCOMPARE(current().RoomRate, QStringLiteral("4200"));
        QCOMPARE(current().AccountNumber, QStringLiteral("C9"));
        QCOMPARE(current().AccountHolder, QStringLiteral("Acme Health"));
        QCOMPARE(current().AttendingDoctor, QStringLiteral("Lim, Rosa Go"));
        // The list does not fill this field itself; the chart does. The next click has to clear it
        // too, or H2 would carry a text about H1.
        current().ChartAddress = QStringLiteral("written by the chart for H1");

        clickRow(2);
        // Starts from an empty record, so each field not set below, such as the room, the doctor
        // and the discharge date, is expected to be empty.
        core::PatientContext expected;
        expected.HospNum = QStringLiteral("H2");
        expected.IdNum = QStringLiteral("A2");
        expected.InOut = QStringLiteral("I");
        // The record keeps the blank before the missing middle name, while the grid shows the same
        // name without it.
        expected.PatientName = QStringLiteral("Cruz, Ben ");
        expected.Sex = QStringLiteral("M");
        expected.PatientAddress = QStringLiteral("Cruz Town");
        // An admission without a room gives a rate of "0", not an empty text.
        expected.RoomRate = QStringLiteral("0");
        expected.AdmissionDate = QStringLiteral("12/01/2026 08:00:00 AM");
        // Without an account of its own the admission falls back to the patient's hospital number,
        // and the holder reads PERSONAL.
        expected.AccountNumber = QStringLiteral("H2");
        expected.AccountHolder = QStringLiteral("PERSONAL");
        expected.PatientListRow = expected.PatientListRow2 = 2;
        const core::PatientContext &got = current();
        // The fields are compared in a loop so that a failure names the field and both values. The
        // type of the list comes from the first entry, which is why that one alone spells out
        // std::tuple.
        for (const auto &[name, a, b] :
             {std::tuple{"HospNum", got.HospNum, expected.HospNum}, {"IdNum", got.IdNum, expected.IdNum},
              {"InOut", got.InOut, expected.InOut}, {"PatientName", got.PatientName, expected.PatientName},
              {"Sex", got.Sex, expected.Sex}, {"PatientAddress", got.PatientAddress, expected.PatientAddress},
              {"ChartAddress", got.ChartAddress, expected.ChartAddress}, {"RoomClassID", got.RoomClassID, expected.RoomClassID},
              {"RoomID", got.RoomID, expected.RoomID}, {"RoomRate", got.RoomRate, expected.RoomRate},
              {"AdmissionDate", got.AdmissionDate, expected.AdmissionDate},
              {"DischargeDate", got.DischargeDate, expected.DischargeDate},
              {"AccountNumber", got.AccountNumber, expected.AccountNumber},
              {"AccountHolder", got.AccountHolder, expected.AccountHolder},
              {"AttendingDoctor", got.AttendingDoctor, expected.AttendingDoctor}})
            QVERIFY2(a == b, qPrintable(QStringLiteral("%1: \"%2\" instead of \"%3\"").arg(QLatin1String(name), a, b)));
        QCOMPARE(got.PatientListRow, qint16(2));
        QCOMPARE(got.PatientListRow2, qint16(2));
        QVERIFY(item("mnuInfo")->isEnabled() && item("mnuLedger")->isEnabled() && item("mnuRS")->isEnabled());
    }

    void arrowKeysLeaveNoFieldOfThePatientClickedBefore()
    {
        openList();
        search(0, QStringLiteral("CRUZ"));
        clickRow(1);
        QCOMPARE(current().PatientName, QStringLiteral("Cruz, Ana Lopez"));

        // Moving by key fills only part of the record: the numbers and the row are those of H2,
        // while name and room are emptied. Keeping Ana's name beside Ben's number would be the
        // worst outcome.
        QTest::keyClick(&grid(), Qt::Key_Down);
        QCOMPARE(current().HospNum, QStringLiteral("H2"));
        QCOMPARE(current().IdNum, QStringLiteral("A2"));
        QCOMPARE(current().PatientListRow, qint16(2));
        QCOMPARE(current().PatientName, QString());
        QCOMPARE(current().RoomID, QString());
        QCOMPARE(m_list->findChild<QLabel *>(QStringLiteral("lblRecNum"))->text(), QStringLiteral("2  out of  2"));
        QVERIFY(item("Operation")->isEnabled());
    }

    void patientMasterThatDoesNotValidateLeavesTheNameEmpty()
    {
        // A2 gets a patient of its own, whose master row can then be deleted without touching H1
        // or H2. Sorted by name, Carl comes second, after Ana.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET HospNum = 'H9' WHERE IDNum = 'A2'")));
        QVERIFY(addPatient(QStringLiteral("H9"), QStringLiteral("Cruz"), QStringLiteral("Carl"), QVariant()));
        openList();
        search(0, QStringLiteral("CRUZ"));
        clickRow(1);
        // Deleted after the search, so the grid still shows the row. The click looks the master up
        // again and finds nothing, and Ana's name, address and sex must not remain.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbMaster WHERE HospNum = 'H9'")));

        clickRow(2);
        QCOMPARE(current().HospNum, QStringLiteral("H9"));
        QCOMPARE(current().PatientName, QString());
        QCOMPARE(current().PatientAddress, QString());
        QCOMPARE(current().Sex, QString());
        // The admission itself still exists, so the record keeps its number and its in-patient
        // mark; only the fields from the master are empty.
        QCOMPARE(current().InOut, QStringLiteral("I"));
    }

    void searchWithoutRowsLeavesOneEmptyRowThatFindsNoRecords()
    {
        openList();
        search(0, QStringLiteral("NOBODY"));
        QCOMPARE(grid().Rows(), 2);
        QVERIFY(grid().isEnabled());
        // The search sets the mark from the chosen patient type, before a row is clicked. The
        // failed click below empties it again.
        QCOMPARE(current().InOut, QStringLiteral("I"));

        MessageScript script;
        script.expectMessage(noRecords, QStringLiteral("Notification"), ui::Icon::Information);
        clickRow(1);
        QVERIFY(script.done());
        QCOMPARE(current().InOut, QString());
        QVERIFY(!item("mnuInfo")->isEnabled());
    }

    void aSearchThatFindsNobodyEmptiesTheRecordNumberAndTheLegend()
    {
        // OkeyLab 0 on an admission that is not billed makes it cash basis, so moving to Ben's row
        // shows the legend that the next search must hide.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient2"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A2")}, {QStringLiteral("OkeyLab"), 0}}));
        openList();
        search(0, QStringLiteral("CRUZ"));
        QTest::keyClick(&grid(), Qt::Key_Down);
        auto *recNum = m_list->findChild<QLabel *>(QStringLiteral("lblRecNum"));
        auto *legend = m_list->findChild<QLabel *>(QStringLiteral("lblLegend1"));
        QCOMPARE(recNum->text(), QStringLiteral("2  out of  2"));
        // isVisibleTo() asks whether the label is hidden within the list, whatever the state of
        // the windows around it.
        QVERIFY(legend->isVisibleTo(m_list));

        search(0, QStringLiteral("NOBODY"));
        QCOMPARE(recNum->text(), QString());
        QVERIFY(!legend->isVisibleTo(m_list));
        QCOMPARE(current().HospNum, QString());
    }

    void doubleClickOpensTheChartOnlyForAValidatedRow()
    {
        QVERIFY(addPatient(QStringLiteral("H3"), QStringLiteral("Cruz"), QStringLiteral("Cora"), QVariant()));
        QVERIFY(addAdmission(QStringLiteral("A3"), QStringLiteral("H3")));
        openList();
        search(0, QStringLiteral("CRUZ"));
        // The admission goes away between the search and the click.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient WHERE IDNum = 'A3'")));
        const QModelIndex third = grid().model()->index(2, 3);
        {
            MessageScript script;
            // One message is expected for two signals: the click reports the missing admission,
            // and the double click after it must neither report again nor open the chart.
            script.expectMessage(noRecords, QStringLiteral("Notification"), ui::Icon::Information);
            grid().setCurrentIndex(third);
            emit grid().clicked(third);
            emit grid().doubleClicked(third);
            QVERIFY(script.done());
        }
        QCOMPARE(m_chartOpenings, 0);

        const QModelIndex first = grid().model()->index(0, 3);
        // The signals are sent in the order of a real double click, where clicked() comes first.
        // That click validates the row, and the double click relies on it.
        grid().setCurrentIndex(first);
        emit grid().clicked(first);
        emit grid().doubleClicked(first);
        QCOMPARE(m_chartOpenings, 1);
        QCOMPARE(m_chartOpened.value(QStringLiteral("txtPno")).toString(), QStringLiteral("H1"));
        QCOMPARE(m_chartOpened.value(QStringLiteral("txtId")).toString(), QStringLiteral("A1"));
        QCOMPARE(m_chartOpened.value(QStringLiteral("tabSSTab1")).toInt(), 0);
        // The double click asks for these results to be loaded again; the links below must not.
        QVERIFY(m_chartOpened.value(QStringLiteral("ReloadNeuroResults")).toBool());

        // Enter clicks the current row, then opens it.
        grid().setCurrentIndex(grid().model()->index(1, 3));
        QTest::keyClick(&grid(), Qt::Key_Return);
        QCOMPARE(m_chartOpenings, 2);
        QCOMPARE(m_chartOpened.value(QStringLiteral("txtId")).toString(), QStringLiteral("A2"));
    }

    void linksOpenTheChartOnTheirTab_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("tab");
        QTest::newRow("orders") << 0 << 0;
        QTest::newRow("results") << 1 << 2;
        // The number of a link is not the number of its tab: link 1 leads to tab 2 and link 2 to
        // tab 6.
        QTest::newRow("clinical summary") << 2 << 6;
    }
    void linksOpenTheChartOnTheirTab()
    {
        QFETCH(int, link);
        openList();
        search(0, QStringLiteral("CRUZ"));
        auto *label = m_list->findChild<QLabel *>(QStringLiteral("lblProcedures%1").arg(link));
        // The search has filled the grid, but no row has been clicked. Without a validated patient
        // the link must do nothing.
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(m_chartOpenings, 0);

        clickRow(2);
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(m_chartOpenings, 1);
        QTEST(m_chartOpened.value(QStringLiteral("tabSSTab1")).toInt(), "tab");
        QCOMPARE(m_chartOpened.value(QStringLiteral("txtPno")).toString(), QStringLiteral("H2"));
        QVERIFY(!m_chartOpened.contains(QStringLiteral("ReloadNeuroResults")));
        QVERIFY(m_chartOpened.value(QStringLiteral("ReloadClinicalSummary")).toBool());
    }

    void rowColours_data()
    {
        QTest::addColumn<QVariant>("billingDate");
        QTest::addColumn<int>("okeyLab");
        QTest::addColumn<QColor>("fore");
        QTest::addColumn<QString>("cashFlag");
        QTest::addColumn<bool>("legendShown");
        QTest::addColumn<QString>("legend");
        const QColor windowText = QPalette().color(QPalette::WindowText);
        QTest::newRow("plain") << QVariant() << 1 << windowText << "0" << false << "";
        QTest::newRow("billed") << QVariant(QStringLiteral("2026-12-03 10:00:00.000")) << 1 << QColor(0, 0, 255) << "0"
                                << false << "";
        // Billing wins over cash basis: the row is blue, the flag stays "0" and no legend appears,
        // although OkeyLab is 0.
        QTest::newRow("billed on cash basis") << QVariant(QStringLiteral("2026-12-03 10:00:00.000")) << 0
                                              << QColor(0, 0, 255) << "0" << false << "";
        QTest::newRow("cash basis") << QVariant() << 0 << QColor(255, 0, 0) << "1" << true << "CASH BASIS: LABORATORY";
    }
    void rowColours()
    {
        QFETCH(QVariant, billingDate);
        QFETCH(int, okeyLab);
        QVERIFY(update(QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("A1"),
                       {{QStringLiteral("BillingDate"), billingDate}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient2"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("OkeyLab"), okeyLab}}));
        openList();
        search(1, QStringLiteral("H1"));
        QCOMPARE(grid().Rows(), 2);
        QTEST(grid().CellForeColor(1, 3), "fore");
        QTEST(grid().TextMatrix(1, 7), "cashFlag");
        QCOMPARE(grid().CellBackColor(1, 3), QColor(255, 255, 255));
        // Selected, the row keeps its text colour on a selection at least as readable as red on white.
        const QPalette selected = grid().palette();
        QTEST(selected.color(QPalette::HighlightedText), "fore");
        QVERIFY2(contrast(selected.color(QPalette::Highlight), selected.color(QPalette::HighlightedText)) >= 3.0,
                 qPrintable(selected.color(QPalette::Highlight).name()));
        auto *legend = m_list->findChild<QLabel *>(QStringLiteral("lblLegend1"));
        QTEST(legend->isVisibleTo(m_list), "legendShown");
        // A hidden legend may hold any text, so its words are compared only when it is shown.
        if (legend->isVisibleTo(m_list))
            QTEST(legend->text(), "legend");
    }

    void columnsHoldTheirTextsAndTheDataColumnsStayHidden()
    {
        // The two dates differ, so the check of column 5 proves that it holds the discharge and
        // not the billing date.
        QVERIFY(update(QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("A1"),
                       {{QStringLiteral("DcrDate"), QStringLiteral("2026-12-28 10:58:58.000")},
                        {QStringLiteral("BillingDate"), QStringLiteral("2026-12-28 12:48:38.000")}}));
        openList();
        search(1, QStringLiteral("H1"));
        QCOMPARE(grid().TextMatrix(1, 5), QStringLiteral("12/28/2026 10:58:58 AM"));
        const QFontMetrics cells(grid().font());
        const QFontMetrics headings(grid().horizontalHeader()->font());
        for (int col = 1; col <= 6; ++col) {
            QVERIFY2(!grid().isColumnHidden(col), qPrintable(QStringLiteral("column %1 hidden").arg(col)));
            // A column needs room for the wider of its cell and its heading. The headings carry
            // padding blanks, which are trimmed so that they do not count as text.
            const int needed = std::max(cells.horizontalAdvance(grid().TextMatrix(1, col)),
                                        headings.horizontalAdvance(grid().TextMatrix(0, col).trimmed()));
            QVERIFY2(grid().columnWidth(col) > needed,
                     qPrintable(QStringLiteral("column %1: %2 pixels for a text of %3")
                                    .arg(col).arg(grid().columnWidth(col)).arg(needed)));
        }
        // The name column stays the widest, as laid out.
        QVERIFY(grid().columnWidth(3) > grid().columnWidth(4));
        // Column 0 takes the precaution colour, which is switched off here; columns 7 and 8 hold
        // the cash flag and the legend's text for the code.
        for (int col : {0, 7, 8})
            QVERIFY2(grid().isColumnHidden(col), qPrintable(QStringLiteral("column %1 shown").arg(col)));
    }

    void evenRowsAreBlueAndCashBasisWithoutTextShowsAnEmptyLegend()
    {
        openList();
        search(0, QStringLiteral("CRUZ"));
        QCOMPARE(grid().CellBackColor(2, 1), QColor(197, 226, 254));
        // Writes the flag without a text straight into the grid, because the legend is taken from
        // these two cells when the row becomes current. It must then appear empty, not keep an
        // older text.
        grid().setTextMatrix(2, 7, QStringLiteral("1"));
        grid().setTextMatrix(2, 8, QString());
        QTest::keyClick(&grid(), Qt::Key_Down);
        auto *legend = m_list->findChild<QLabel *>(QStringLiteral("lblLegend1"));
        QVERIFY(legend->isVisibleTo(m_list));
        QCOMPARE(legend->text(), QString());
    }

    void precautionColours_data()
    {
        QTest::addColumn<bool>("useBuild");
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("none recorded reads as 1") << false << QVariant() << QColor(255, 255, 255);
        QTest::newRow("2 blue") << false << QVariant(QStringLiteral("2")) << QColor(0, 0, 255);
        QTest::newRow("3 green") << false << QVariant(QStringLiteral("3")) << QColor(0, 255, 0);
        QTest::newRow("4 red") << false << QVariant(QStringLiteral("4")) << QColor(255, 0, 0);
        QTest::newRow("5 yellow") << false << QVariant(QStringLiteral("5")) << QColor(255, 255, 0);
        // An invalid QColor means that the cell has no colour of its own.
        QTest::newRow("6 uncoloured") << false << QVariant(QStringLiteral("6")) << QColor();
        // The stored colour 8388736 is 128 * 65536 + 128, which gives 128 for red, 0 for green and
        // 128 for blue.
        QTest::newRow("build colour") << true << QVariant(QStringLiteral("6")) << QColor(128, 0, 128);
        // The build file gets a row for code 6 only, so code 7 finds none and takes the colour for
        // unknown codes.
        QTest::newRow("missing from the build file") << true << QVariant(QStringLiteral("7")) << QColor(0, 128, 128);
    }
    void precautionColours()
    {
        QFETCH(bool, useBuild);
        QFETCH(QVariant, code);
        QVERIFY(setting(QStringLiteral("OREnableNewPrecaution"), QStringLiteral("1")));
        if (useBuild)
            QVERIFY(setting(QStringLiteral("UseBuildPrecaution"), QStringLiteral("1")));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoPrecautions"),
                            {{QStringLiteral("PrecautionID"), QStringLiteral("6")}, {QStringLiteral("Color"), QStringLiteral("8388736")}}));
        QVERIFY(update(QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("A1"), {{QStringLiteral("PrecautionID"), code}}));
        openList();
        search(1, QStringLiteral("H1"));
        QTEST(grid().CellBackColor(1, 0), "colour");
        // With the precaution setting on, the otherwise hidden first column gets a width, so its
        // colour can be seen.
        QCOMPARE(grid().ColWidth(0), 200);
    }

    void emergencyPatientsAreOutPatientRegistrations()
    {
        // Both visits lie in the out-patient table. The emergency number alone puts V1B under type
        // 2 and leaves V2B under type 1.
        QVERIFY(addVisit(QStringLiteral("V1B"), QStringLiteral("H1"),
                         {{QStringLiteral("ERNum"), QStringLiteral("ER-1")}, {QStringLiteral("DoctorID2"), QStringLiteral("D1")},
                          {QStringLiteral("AccountNum"), QStringLiteral("H1")}}));
        QVERIFY(addVisit(QStringLiteral("V2B"), QStringLiteral("H2")));
        // The button for type 2 is shown for this client alone, so the code has to be set before
        // the list is built.
        core::session().HospitalInfo.ClientCode = QStringLiteral("ZOVA");
        openList();
        chooseType(2);
        QCOMPARE(current().InOut, QStringLiteral("O"));
        QCOMPARE(grid().Rows(), 2);
        QCOMPARE(grid().TextMatrix(1, 2), QStringLiteral("V1B"));

        clickRow(1);
        QCOMPARE(current().InOut, QStringLiteral("O"));
        // A visit has no room row behind it: room OPD and class A are set values, and the rate is
        // empty, not "0" as for an admission without a room.
        QCOMPARE(current().RoomID, QStringLiteral("OPD"));
        QCOMPARE(current().RoomClassID, QStringLiteral("A"));
        QCOMPARE(current().RoomRate, QString());
        QCOMPARE(current().AttendingDoctor, QStringLiteral("Lim, Rosa Go"));
        QCOMPARE(current().AdmissionDate, QStringLiteral("12/02/2026 09:30:00 AM"));
        // The account number equals the hospital number H1, which counts as paying for oneself, so
        // no company is looked up.
        QCOMPARE(current().AccountHolder, QStringLiteral("PERSONAL"));

        chooseType(1);
        QCOMPARE(grid().TextMatrix(1, 2), QStringLiteral("V2B"));
    }

    void payOrServiceLabelOnlyForZova_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("label");
        QTest::newRow("ZOVA") << "ZOVA" << "PAY PATIENT";
        QTest::newRow("other client") << "XZ" << "";
    }
    void payOrServiceLabelOnlyForZova()
    {
        QFETCH(QString, client);
        core::session().HospitalInfo.ClientCode = client;
        // Both clients get the same patient class P, so the difference in the label can come from
        // the client code alone.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient2"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("PatientClass"), QStringLiteral("P")}}));
        openList();
        QCOMPARE(m_list->findChild<QRadioButton *>(QStringLiteral("optPatientType2"))->isVisibleTo(m_list), client == u"ZOVA");
        search(1, QStringLiteral("H1"));
        clickRow(1);
        QTEST(current().PatientClassLabel, "label");
    }

    void searchBoxesAndKeys()
    {
        openList();
        auto *searchButton = m_list->findChild<QPushButton *>(QStringLiteral("Command1"));
        QVERIFY(!searchButton->isEnabled());
        box(0)->setFocus();
        // The name box drops the digit and the apostrophe and raises the letters, so cr1u'z
        // becomes CRUZ.
        QTest::keyClicks(box(0), QStringLiteral("cr1u'z"));
        QCOMPARE(box(0)->text(), QStringLiteral("CRUZ"));
        QVERIFY(searchButton->isEnabled());

        // Entering a box empties the other one, so a search goes by name or by number and not by
        // both. With the text gone the button is disabled again.
        box(1)->setFocus();
        QCOMPARE(box(0)->text(), QString());
        QVERIFY(!searchButton->isEnabled());
        // The number box drops the apostrophe as well but keeps digits, so H'2 becomes H2.
        QTest::keyClicks(box(1), QStringLiteral("H'2"));
        QCOMPARE(box(1)->text(), QStringLiteral("H2"));
        QTest::keyClick(box(1), Qt::Key_Return);
        QCOMPARE(grid().Rows(), 2);
        QCOMPARE(grid().TextMatrix(1, 1), QStringLiteral("H2"));

        // Enter searches even with the button disabled: an empty search lists those not discharged.
        QVERIFY(update(QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("A2"),
                       {{QStringLiteral("DcrDate"), QStringLiteral("2026-12-04 10:00:00.000")}}));
        box(1)->clear();
        QTest::keyClick(box(1), Qt::Key_Return);
        QCOMPARE(grid().Rows(), 2);
        QCOMPARE(grid().TextMatrix(1, 1), QStringLiteral("H1"));
    }

    void closingTheListDisablesThePatientItems()
    {
        openList();
        search(0, QStringLiteral("CRUZ"));
        clickRow(1);
        QVERIFY(item("mnuLedger")->isEnabled());
        // Closes the subwindow, as a user would. The list may be gone after this line, so the
        // checks below use only the main window and the session.
        m_list->parentWidget()->close();
        QVERIFY(!item("mnuInfo")->isEnabled());
        QVERIFY(!item("mnuLedger")->isEnabled());
        QVERIFY(!item("mnuRS")->isEnabled());
        // Closing switches the menu items off but leaves the patient in the record.
        QCOMPARE(current().HospNum, QStringLiteral("H1"));
    }

    void rightClickNamesTheCVORTag_data()
    {
        QTest::addColumn<int>("tagged");
        QTest::addColumn<QString>("caption");
        QTest::newRow("tagged") << 1 << "Untag as CVOR/RR Patient";
        QTest::newRow("not tagged") << 0 << "Tag as CVOR/RR Patient";
    }
    void rightClickNamesTheCVORTag()
    {
        QFETCH(int, tagged);
        QVERIFY(setting(QStringLiteral("EnableCVORTag"), QStringLiteral("1")));
        QVERIFY(update(QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("A1"), {{QStringLiteral("isCVOR"), tagged}}));
        openList();
        search(1, QStringLiteral("H1"));
        clickRow(1);
        // Sends the signal of a right click directly; the row clicked before decides the caption,
        // not this position.
        emit grid().customContextMenuRequested(QPoint(5, 5));
        QTEST(item("mnuCVOR")->text(), "caption");
        auto *inquiry = m_main->findChild<QMenu *>(QStringLiteral("mnuInquiry"));
        // The menu opens without blocking the test. It has to be closed here, or it would stay
        // open as a popup.
        QVERIFY(inquiry->isVisible());
        inquiry->close();
        QVERIFY(!item("mnuSOA")->isVisible());
    }

    void infoWindowShowsTheSelectedRow()
    {
        openList();
        search(0, QStringLiteral("CRUZ"));
        clickRow(1);
        shell::registerPatientListScreens();
        MessageScript script;
        // The expectation must stand before the screen is opened, since the dialog runs inside
        // open(). The handler reads its labels and accepts it, which lets open() return.
        script.expectDialog<shell::frmInfo>([](shell::frmInfo &info) {
            QCOMPARE(info.findChild<QLabel *>(QStringLiteral("lblInfo0"))->text(), QStringLiteral("H1"));
            QCOMPARE(info.findChild<QLabel *>(QStringLiteral("lblInfo1"))->text(), QStringLiteral("A1"));
            QCOMPARE(info.findChild<QLabel *>(QStringLiteral("lblInfo2"))->text(), QStringLiteral("12/01/2026 08:00:00 AM"));
            QCOMPARE(info.findChild<QLabel *>(QStringLiteral("lblInfo3"))->text(), QStringLiteral("301"));
            QCOMPARE(info.findChild<QLabel *>(QStringLiteral("lblPatient"))->text(), QStringLiteral("Cruz, Ana Lopez"));
            info.accept();
        });
        QVERIFY(core::screens().open(QStringLiteral("frmInfo"), m_main.get()));
        QVERIFY(script.done());
    }

    void registryOpensTheListOnceInTheWorkArea()
    {
        shell::registerPatientListScreens();
        auto *area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(area);
        m_main->show();
        QVERIFY(core::screens().open(QStringLiteral("frmSearch"), m_main.get()));
        // The second call must find the window that is already there, so the work area still holds
        // one subwindow.
        QVERIFY(core::screens().open(QStringLiteral("frmSearch"), m_main.get()));
        QCOMPARE(area->subWindowList().size(), 1);
        QVERIFY(area->subWindowList().first()->isMaximized());
        auto *list = qobject_cast<frmSearch *>(area->subWindowList().first()->widget());
        QVERIFY(list);
        // No search was made: the list fills itself when it opens, here with the heading and the
        // two patients of init().
        QCOMPARE(list->grid().Rows(), 3);
        QCOMPARE(list->windowTitle(), QStringLiteral("Patient List"));
    }
};

SURGIVANT_TEST_MAIN(tst_frmSearch)
#include "tst_frmSearch.moc"
