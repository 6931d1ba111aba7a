/*
 * Tests the application's global helpers against a real test database and real Qt widgets. Before
 * each test the process state is reset and the database opened, which leaves the session's
 * connection leading to that database, so helpers that take no connection still read the clock and
 * tables prepared here. Results come back in three ways: as return values, through arguments
 * changed in place, and through the fields of the shared session. Message boxes are announced to a
 * script before the call that shows them, and the script is then asked whether it was used up.
 */
#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "HospitalConfiguration.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "modGlobals.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextEdit>
#include <memory>
#include <stdexcept>

namespace {

// A window that notes in `log` when it is asked to close, and may refuse.
template<class Base>
class LoggedWindow : public Base
{
public:
    // The window keeps a reference to the caller's log, so the list must be declared before the
    // window and outlive it. The name goes into objectName, from where closeEvent reads it back.
    LoggedWindow(const QString &name, QStringList &log, QWidget *parent = nullptr, bool refuse = false)
        : Base(parent), m_log(log), m_refuse(refuse)
    {
        this->setObjectName(name);
    }

protected:
    // Replaces the base class's handling entirely, so for a QDialog the usual reject on close does
    // not run either. The name is logged before the answer is given, so a window that refuses
    // still shows up in the log as having been asked.
    void closeEvent(QCloseEvent *event) override
    {
        m_log.append(this->objectName());
        event->setAccepted(!m_refuse);
    }

private:
    // Shared by the windows of one test, which makes the order of entries the order in which the
    // windows were asked.
    QStringList &m_log;
    bool m_refuse;
};

// Gives the property lookup a class with one declared property of its own, beside the objectName
// it inherits from QObject. Q_OBJECT is needed for the property to be in the meta-object at all.
class LabViewer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString PrintedByStation READ printedByStation WRITE setPrintedByStation)

public:
    QString printedByStation() const { return m_station; }
    void setPrintedByStation(const QString &station) { m_station = station; }

private:
    QString m_station;
};

} // namespace

// Qt Test runs init and cleanup around each data row, not just around each function, so rows
// cannot see one another's database rows. The matching _data function fills the table before the
// first of them.
class tst_modGlobals : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The greeting is a QVariant and not a QString so that a caller can pass an invalid one and
    // store Null. The result is the insert's own success, which callers check with QVERIFY.
    bool addHoliday(const QDate &date, const QString &name, const QVariant &greeting)
    {
        return m_db.insert(QStringLiteral("BUILD_FILE..tbHolidays"), {{QStringLiteral("HolidayDate"), date},
                                                                      {QStringLiteral("HolidayName"), name},
                                                                      {QStringLiteral("HolidayGreeting"), greeting}});
    }

private Q_SLOTS:
    // The reset goes first, because the session must keep the connection that the tests rely on
    // once the database is open. A failed QVERIFY here makes Qt Test skip the test body.
    void init() { core::resetProcessState(); QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    // The expected box can be scripted only inside the catch block, since its text is built from
    // the description the engine gave. That description is kept outside the try: if the query did
    // not throw, it would still be empty and the fragment check at the end would fail.
    void errorBoxShowsTheDatabaseOwnDescription()
    {
        QString description;
        try {
            m_db.conn().query(QStringLiteral("SELECT Remarks FROM STATION..tbNoSuchTable"));
        } catch (const db::DbError &e) {
            description = e.message();
            MessageScript script;
            script.expectMessage(description + QStringLiteral("\r\n\r\nPlease notify your IT department."),
                                 QStringLiteral("Notification"), ui::Icon::Information, QMessageBox::Ok,
                                 QMessageBox::Ok);
            core::ShowErrorMessage(e);
            QVERIFY(script.done());
        }
        // The engines word a missing table differently, so the fragment to look for depends on
        // which one the tests run on.
        const char *fragment = m_db.engine() == db::Engine::SQLite ? "no such table" : "does not exist";
        QVERIFY2(description.contains(QLatin1String(fragment)), qPrintable(description));
    }

    // An exception that is no DbError must take the same path: its what() text, a blank line and
    // the request to notify the IT department.
    void errorBoxShowsARunTimeErrorToo()
    {
        MessageScript script;
        script.expectMessage(QStringLiteral("Type mismatch\r\n\r\nPlease notify your IT department."),
                             QStringLiteral("Notification"), ui::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        core::ShowErrorMessage(std::invalid_argument("Type mismatch"));
        QVERIFY(script.done());
    }

    // The milliseconds in the fixed time matter: the comparison is exact, so a clock read that cut
    // the value to whole seconds would fail.
    void serverDateIsTheDatabaseClock()
    {
        const QDateTime fixed(QDate(2026, 3, 4), QTime(5, 6, 7, 890));
        m_db.conn().setFixedServerTime(fixed);
        core::GetServerDate();
        QCOMPARE(core::session().ServerDate, fixed);

        // An invalid QDateTime lifts the fixed time and brings back the running clock. As that
        // moves on between the two reads, the check allows a difference of less than 60 seconds.
        m_db.conn().setFixedServerTime({});
        core::GetServerDate();
        QVERIFY(qAbs(core::session().ServerDate.secsTo(QDateTime::currentDateTime())) < 60);
    }

    void failedClockReadKeepsTheServerDateAndReachesTheCaller()
    {
        const QDateTime before(QDate(2026, 3, 4), QTime(5, 6, 7));
        core::session().ServerDate = before;
        // Without a connection the clock read must throw. The old value is set beforehand so that
        // the last line can show that ServerDate is not cleared or half changed on the way out.
        core::session().connection = nullptr;
        QVERIFY_THROWS_EXCEPTION(db::DbError, core::GetServerDate());
        QCOMPARE(core::session().ServerDate, before);
    }

    // A count of 0 has two meanings. A known database without the procedure gives 0, and so does
    // an unknown database, but the latter also shows the error in a message box instead of
    // throwing it to the caller.
    void procParamCountNamesTheDatabaseAndShowsFailures()
    {
        auto registry = std::make_shared<db::ProcedureRegistry>();
        // The registered name includes the database. Three required parameters and one optional
        // one make the expected count 4, so optional parameters count too. The body is never
        // needed for its result, so it returns an empty set.
        registry->add(QStringLiteral("STATION..sp_Test_Revoke"),
                      {db::param(QStringLiteral("A")), db::param(QStringLiteral("B")), db::param(QStringLiteral("C")),
                       db::optionalParam(QStringLiteral("Station"))},
                      db::ProcAccess::Writes, [](db::Connection &, const QVariantList &) { return db::ResultSet(); });
        m_db.conn().setProcedures(registry);
        QCOMPARE(core::GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("sp_Test_Revoke")), 4);
        QCOMPARE(core::GetProcParamCount(QStringLiteral("BUILD_FILE"), QStringLiteral("sp_Test_Revoke")), 0);

        MessageScript script;
        script.expectMessage(QStringLiteral("Database 'NOWHERE' does not exist. Make sure that the name is entered "
                                            "correctly.\r\n\r\nPlease notify your IT department."),
                             QStringLiteral("Notification"), ui::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        QCOMPARE(core::GetProcParamCount(QStringLiteral("NOWHERE"), QStringLiteral("sp_Test_Revoke")), 0);
        QVERIFY(script.done());
    }

    void holidayRecordFollowsToday()
    {
        QVERIFY(addHoliday(QDate(2026, 12, 25), QStringLiteral("Christmas Day"), QStringLiteral("Merry Christmas!")));
        QVERIFY(addHoliday(QDate(2026, 12, 30), QStringLiteral("Founders' Day"), QVariant()));
        // A reference, not a copy: the checks below see what each CheckHolidayToday call has just
        // written to the session.
        const core::Session &s = core::session();

        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 25), QTime(8, 0)));
        QVERIFY(core::CheckHolidayToday());
        QVERIFY(s.IsHolidayToday);
        QCOMPARE(s.HolidayName, QStringLiteral("Christmas Day"));
        QCOMPARE(s.HolidayGreeting, QStringLiteral("Merry Christmas!"));

        // The day after a holiday must wipe the name and greeting of the day before, not merely
        // lower the flag.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 26), QTime(8, 0)));
        QVERIFY(!core::CheckHolidayToday());
        QVERIFY(!s.IsHolidayToday);
        QCOMPARE(s.HolidayName, QString());
        QCOMPARE(s.HolidayGreeting, QString());

        // One minute before midnight still belongs to the holiday, so the time of day must not
        // take part in the match. The Null greeting reads as empty text, and the name is set all
        // the same.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 30), QTime(23, 59)));
        QVERIFY(core::CheckHolidayToday());
        QCOMPARE(s.HolidayName, QStringLiteral("Founders' Day"));
        QCOMPARE(s.HolidayGreeting, QString());
    }

    void nullToSpaceGivesTextInPlace_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        // Null becomes one blank while empty text stays empty, so the two remain distinguishable
        // after the call.
        QTest::newRow("Null") << QVariant() << " ";
        QTest::newRow("empty text") << QVariant(QString()) << "";
        QTest::newRow("zero") << QVariant(0) << "0";
        QTest::newRow("decimal") << QVariant(2.5) << "2.5";
        QTest::newRow("text") << QVariant(QStringLiteral(" ward ")) << " ward ";
    }
    void nullToSpaceGivesTextInPlace()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(core::NullToSpace(value), expected);
        // The argument itself is changed, not just the return value: a number such as 2.5 must
        // have turned into the text "2.5" in the caller's variable.
        QCOMPARE(value, QVariant(expected));
    }

    void padRightPadsTheTrimmedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        // The trimmed length decides whether to pad. "  ab  " trims to 2 characters and gets 2
        // blanks to reach 4. " abcd" trims to exactly 4, so nothing is padded and the text comes
        // back as passed, with its leading blank, 5 characters long.
        QTest::newRow("blanks around") << "  ab  " << 4 << 1 << "ab  ";
        QTest::newRow("longer keeps its blank") << "abcde " << 4 << 1 << "abcde ";
        QTest::newRow("exactly wide, untrimmed") << " abcd" << 4 << 1 << " abcd";
        QTest::newRow("empty") << "" << 3 << 1 << "   ";
        // Mode 1 is the one that pads here; modes 0 and 2 give empty text, not the unpadded input.
        QTest::newRow("other mode") << "ab" << 4 << 2 << "";
        QTest::newRow("mode 0") << "ab" << 4 << 0 << "";
    }
    void padRightPadsTheTrimmedText()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        // The data columns are int because that is what the literals in the rows are; the casts
        // match the helper's 16-bit parameters.
        QCOMPARE(core::PadRight(text, qint16(width), qint16(mode)), expected);
    }

    void splitNamePartsAtTheFirstTwoCommas_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("no comma") << " DELA CRUZ " << QStringList{"DELA CRUZ", "", ""};
        QTest::newRow("one comma") << "DELA CRUZ , JUAN " << QStringList{"DELA CRUZ", "JUAN", ""};
        QTest::newRow("two commas") << "DELA CRUZ, JUAN, SANTOS" << QStringList{"DELA CRUZ", "JUAN", "SANTOS"};
        // Just the first two commas split. What follows the second goes whole into the third part,
        // so "A, B, C, D" ends in "C, D", trimmed at its ends but with its own comma kept.
        QTest::newRow("three commas") << "A, B, C, D" << QStringList{"A", "B", "C, D"};
        QTest::newRow("empty parts") << ",," << QStringList{"", "", ""};
    }
    void splitNamePartsAtTheFirstTwoCommas()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        // The outputs start with old text so that a part missing from the input must be
        // overwritten with empty text; leaving the variable alone would fail the row.
        QString first = QStringLiteral("old"), second = QStringLiteral("old"), third = QStringLiteral("old");
        core::SplitNameParts(text, first, second, third);
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping and would split the macro's arguments at the commas inside the list.
        QCOMPARE((QStringList{first, second, third}), parts);
    }

    void quantityIsDigitsUnlessDecimalsAreAllowed_data()
    {
        QTest::addColumn<bool>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("digits") << false << "120" << true;
        QTest::newRow("empty") << false << "" << true;
        QTest::newRow("decimal point") << false << "1.5" << false;
        QTest::newRow("minus") << false << "-1" << false;
        QTest::newRow("blank") << false << "1 " << false;
        // These are Arabic-Indic digits. They are digits to Unicode, so a check by Unicode
        // category would accept them, but the helper must take 0 to 9 only.
        QTest::newRow("other digits") << false << QString::fromUtf8("١٢") << false;
        QTest::newRow("decimals allowed") << true << "1.5" << true;
        // With decimals allowed the content is no longer checked, so even letters are valid.
        // Callers that need a number must check it themselves in that mode.
        QTest::newRow("decimals allowed, letters pass") << true << "abc" << true;
    }
    void quantityIsDigitsUnlessDecimalsAreAllowed()
    {
        QFETCH(bool, decimals);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // The row has to be in the table before LoadHospitalSettings runs, since that call is what
        // brings the setting into effect.
        if (decimals) {
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                                {{QStringLiteral("Field"), QStringLiteral("ORDecimalQty")},
                                 {QStringLiteral("value"), QStringLiteral("1")}}));
            core::LoadHospitalSettings();
        }
        QCOMPARE(core::IsValidQuantity(text), valid);
    }

    void hasFieldFindsColumnsInAnyCase()
    {
        // The alias gives the result a column name that the table does not have, so the lookup
        // must go by the result's columns. A default-made result set has no columns and finds
        // nothing.
        const db::ResultSet rs = m_db.conn().query(
            QStringLiteral("SELECT Field AS Prophylaxis, value FROM STATION..tbNurseSetup"));
        QVERIFY(core::HasField(rs, QStringLiteral("Prophylaxis")));
        QVERIFY(core::HasField(rs, QStringLiteral("PROPHYLAXIS")));
        QVERIFY(!core::HasField(rs, QStringLiteral("SpecificDesc")));
        QVERIFY(!core::HasField(db::ResultSet(), QStringLiteral("Prophylaxis")));
    }

    void isBlankTrimsTheText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("blank");
        QTest::newRow("Null") << QVariant() << true;
        QTest::newRow("empty") << QVariant(QString()) << true;
        QTest::newRow("blanks") << QVariant(QStringLiteral("   ")) << true;
        QTest::newRow("text") << QVariant(QStringLiteral(" a ")) << false;
        // Zero is a value, not a blank: its text "0" is not empty after trimming.
        QTest::newRow("zero") << QVariant(0) << false;
    }
    void isBlankTrimsTheText()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, blank);
        QCOMPARE(core::IsBlank(value), blank);
    }

    void objectHasPropertyFindsReadablePropertiesInAnyCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("declared") << "PrintedByStation" << true;
        QTest::newRow("declared, other case") << "printedbystation" << true;
        QTest::newRow("inherited") << "OBJECTNAME" << true;
        QTest::newRow("dynamic, other case") << "disableprintbutton" << true;
        QTest::newRow("missing") << "PrintedBy" << false;
        QTest::newRow("empty") << "" << false;
    }
    void objectHasPropertyFindsReadablePropertiesInAnyCase()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        LabViewer viewer;
        // A dynamic property belongs to this one object and not to its class, so a search through
        // the meta-object's declared properties alone would miss it.
        viewer.setProperty("DisablePrintButton", true);
        QCOMPARE(core::ObjectHasProperty(&viewer, name), found);
        QVERIFY(!core::ObjectHasProperty(nullptr, name));
    }

    void filterDigitKeyCancelsAllButDigitsAndBackspace_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("kept");
        QTest::newRow("no key") << 0 << 0;
        QTest::newRow("backspace") << 8 << 8;
        QTest::newRow("0") << 48 << 48;
        QTest::newRow("9") << 57 << 57;
        QTest::newRow("Enter") << 13 << 0;
        QTest::newRow("minus") << 45 << 0;
        QTest::newRow("decimal point") << 46 << 0;
        QTest::newRow("letter") << 65 << 0;
        QTest::newRow("high code") << 1000 << 0;
        // Codes below zero pass through unchanged, unlike the unwanted positive codes, which
        // become 0.
        QTest::newRow("negative code") << -1 << -1;
    }
    void filterDigitKeyCancelsAllButDigitsAndBackspace()
    {
        QFETCH(int, key);
        QFETCH(int, kept);
        // The helper changes the key code in place, as a key press handler would, hence a 16-bit
        // variable of its own.
        qint16 code = qint16(key);
        core::FilterDigitKey(code);
        QCOMPARE(int(code), kept);
    }

    void clinicalTextTakesTheGivenFont()
    {
        QTextEdit box;
        box.setPlainText(QStringLiteral("History: "));
        // The caret is put at the end with nothing selected, so the new text follows what is
        // there. The carriage return and line feed inside it must come out as one line break.
        box.moveCursor(QTextCursor::End);
        core::AppendClinicalText(box, QStringLiteral("Allergic\r\nto penicillin"), 12, QStringLiteral("Courier"),
                                 Qt::red, true);
        QCOMPARE(box.toPlainText(), QStringLiteral("History: Allergic\nto penicillin"));

        QTextCursor probe(box.document());
        // At a position without a selection, charFormat gives the format of the character before
        // it. "History: A" is 10 characters long, so position 10 reads the "A", the first inserted
        // character. Position 2 further down reads the "i" of "History", which must not have
        // turned italic.
        probe.setPosition(int(QStringLiteral("History: A").size()));
        QCOMPARE(probe.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Courier")});
        QCOMPARE(probe.charFormat().fontPointSize(), 12.0);
        QVERIFY(probe.charFormat().fontItalic());
        QCOMPARE(probe.charFormat().foreground().color(), QColor(Qt::red));
        probe.setPosition(2);
        QVERIFY(!probe.charFormat().fontItalic());
    }

    void clinicalTextCanGoBeforeTheSelection()
    {
        QTextEdit box;
        box.setPlainText(QStringLiteral("Note: stable"));
        QTextCursor cursor = box.textCursor();
        // "Note: " takes positions 0 to 5, so 6 to 12 selects "stable". The new text must go in
        // front of that selection without replacing it.
        cursor.setPosition(6);
        cursor.setPosition(12, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        core::AppendClinicalText(box, QStringLiteral("now "), 10, QStringLiteral("Serif"), Qt::blue, false,
                                 core::Placement::Prepend);
        QCOMPARE(box.toPlainText(), QStringLiteral("Note: now stable"));
        QTextCursor probe(box.document());
        // Position 12 reads the "t" of "stable", which was there before the call. It must be blue
        // as well, so the colour is applied to the selected text and not just to the inserted "now
        // ".
        probe.setPosition(int(QStringLiteral("Note: now st").size()));
        QCOMPARE(probe.charFormat().foreground().color(), QColor(Qt::blue));
    }

    void unloadAllFormsClosesLaterFormsFirstAndKeepsTheMainWindow()
    {
        QStringList log;
        // The main window owns the MDI area and the refusing dialog through their parents. The
        // floating window has no parent, so a unique_ptr holds it.
        LoggedWindow<QMainWindow> main(QStringLiteral("main"), log);
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.show();
        auto *chart = new LoggedWindow<QWidget>(QStringLiteral("chart"), log);
        area->addSubWindow(chart)->show();
        auto *chartDialog = new LoggedWindow<QDialog>(QStringLiteral("chartDialog"), log, chart);
        chartDialog->show();
        area->addSubWindow(new LoggedWindow<QWidget>(QStringLiteral("list"), log))->show();
        auto *dialog = new LoggedWindow<QDialog>(QStringLiteral("dialog"), log, &main, true);
        dialog->show();
        auto floating = std::make_unique<LoggedWindow<QWidget>>(QStringLiteral("floating"), log);
        floating->show();

        core::UnloadAllForms(main);
        // This is the exact reverse of the order of creation: chart, chartDialog, list, dialog,
        // floating. The chart's own dialog is therefore asked before the chart. The refusal by
        // "dialog" does not stop the pass, as three more windows follow it, and "main" is never
        // asked.
        QCOMPARE(log, (QStringList{"floating", "dialog", "list", "chartDialog", "chart"}));
        QVERIFY(main.isVisible());
        QVERIFY(dialog->isVisible());
        QVERIFY(!floating->isVisible());
        QVERIFY(area->subWindowList().isEmpty());

        log.clear();
        // A second pass asks just the dialog that refused. The floating window still exists, but
        // it is hidden by now and is left out.
        core::UnloadAllForms(main);
        QCOMPARE(log, QStringList{"dialog"});
        QVERIFY(main.isVisible());
    }

    void unloadAllFormsWithOnlyTheMainWindowDoesNothing()
    {
        QStringList log;
        LoggedWindow<QMainWindow> main(QStringLiteral("main"), log);
        main.setCentralWidget(new QMdiArea(&main));
        main.show();
        core::UnloadAllForms(main);
        QCOMPARE(log, QStringList());
        QVERIFY(main.isVisible());
    }
};

SURGIVANT_TEST_MAIN(tst_modGlobals)
#include "tst_modGlobals.moc"
