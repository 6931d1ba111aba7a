/*
 * Drives the surgical memorandum form through the operations index against a session database and
 * checks what its widgets show. Before each test or data row, init() builds the chart, the billed
 * appendectomy and the shared patient search; the test then adds its client code, settings and
 * stored row, all before the form opens, since the checks look at the form as it was opened. The
 * checks run in a callback that receives the open form. For stored records, the form's own table
 * of record fields is compared control by control with the row read back from the database,
 * through the helpers key(), stored() and shown(). Most other tests find widgets by object name
 * and compare them with literal values.
 */
#include "MemoFixture.h"
#include "OptionalPicker.h"
#include "RecordCodes.h"
#include "RecordFields.h"
#include "ScreenCaptions.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "SigningRoles.h"
#include "TestMain.h"
#include "clsPatientSearch.h"
#include "modGlobals.h"
#include "operative_record_queries.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QSet>
#include <QTimeEdit>

using namespace operative_record;
using surgical_memo::frmSurgicalMemo;

namespace {

// The database's server time is fixed to this moment, so a default taken from the clock can be
// compared exactly, down to the 15 seconds. The literals "2026-12-20" and "09:30:15" in the tests
// below are this value and must change with it.
const QDateTime ServerNow(QDate(2026, 12, 20), QTime(9, 30, 15));

// The shown tabs of a notebook, by index.
QList<int> shownTabs(QWidget &form, const QString &notebook)
{
    auto *tabs = child<QTabWidget>(form, notebook);
    QList<int> shown;
    // A hidden tab keeps its index, so the result may have gaps: {0, 1, 3} means that page 2
    // exists but is hidden.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            shown << i;
    return shown;
}

// A user's click on a notebook's tab.
void clickTab(QWidget &form, const QString &notebook, int tab)
{
    // A real mouse event is sent to the bar instead of setting the current index, so the form goes
    // through the same path as for a user's click. The tab must be visible, because the click is
    // aimed at the centre of its rectangle.
    QTabBar *bar = child<QTabWidget>(form, notebook)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

// A field of the read table by its column and first control.
QString key(const RecordField &field)
{
    // The column alone would not identify a field: SC is read once through optSponge0 and once
    // through optSpongeCount0, giving "SC@optSponge0" and "SC@optSpongeCount0". The field needs at
    // least one control, since the first one's name is taken without a check.
    return field.column + u'@' + field.controls.value(0)->objectName();
}

// What the stored row holds for a field in the form the field gives back.
QVariant stored(const db::ResultSet &row, const RecordField &field)
{
    // A signature column holds an identifier while its button can show only signed or unsigned, so
    // any non-empty text becomes true and an empty one false. Conversions not named here compare
    // as plain text.
    switch (field.conversion) {
    case Conversion::Date:
        return recordDate(row.value(field.column));
    case Conversion::Time:
        return recordTime(row.value(field.column));
    case Conversion::Signature:
        return !row.text(field.column).isEmpty();
    default:
        return row.text(field.column);
    }
}

// What one control of a text, picker or signature field shows, in the form the field gives back.
QVariant shown(const RecordField &field, QWidget *control)
{
    // The field is copied and narrowed to the one control, so fieldValue() reads that control even
    // where the column fills several. The form's own field table stays untouched.
    RecordField one = field;
    one.controls = {control};
    if (field.conversion == Conversion::Signature)
        return isSignedButton(*qobject_cast<QPushButton *>(control));
    const QVariant value = fieldValue(one);
    // Dates and times are reduced to a bare date or time, the counterparts of recordDate() and
    // recordTime() in stored(); everything else is compared as a string.
    if (field.conversion == Conversion::Date)
        return value.toDate();
    if (field.conversion == Conversion::Time)
        return value.toTime();
    return value.toString();
}

// These lists hold strings in the form key() builds, column then first control. They are the
// blocks from which the data rows put together the fields a layout must leave unread, so renaming
// a control or reordering a field's controls means changing them too.
const QStringList SpecimenColumns{"SpecimenInDate@dateSpecimenIn", "SpecimenInTime@dtpSpecimenIn",
                                  "SpecimenOutDate@dateSpecimenOut", "SpecimenOutTime@dtpSpecimenOut",
                                  "SpecimenText@txtEntry10"};
const QStringList SignatureColumns{"SurgeonSignID@cmdSignature0", "ASurgeonSignID@cmdSignature1", "AnestSignID@cmdSignature3",
                                   "CNurseSignID@cmdSignature6", "SNurseSignID@cmdSignature8"};
const QStringList DoneColumns{"AnesthesiaEndTime@dtpAnesDone", "AnesDoneDate@dtpAnesDoneDate"};
// These fields are read in two cases, with ORShowCompleteInc on or for client ZOVA, which is why
// the list is missing from the unread sets of those rows.
const QStringList AnesthesiaRecordColumns{"OperationProposed@txtProposed", "FoodIntake@txtFoodIntake", "ManualORNo@txtORNo",
                                          "PostOPRR@txtPreop4", "PostOPPR@txtPreop5", "PostOPO2Sat@txtPreop6",
                                          "PostOPBP@txtPreop7", "PostOPStatus@txtStatus", "SystemReview@txtSystemReview",
                                          "Premedication@txtPremedication", "Maintenance@txtMaintenance", "PostOPTO@optTO0"};
// SC is stored once but has two possible homes. In each data row below exactly one of the two SC
// keys is unread: either the count group is off and optSponge0 shows the value, or the count group
// is on and optSponge0 is left out.
const QStringList CountColumns{"SC@optSpongeCount0", "Instrument@optInstruments0", "Sutures@optSutures0"};
const QStringList SpongeColumn{"SC@optSponge0"};

} // namespace

// The surgical memorandum as the operations index opens it: its layout by settings and client, the
// defaults of a new record and a stored record in every control, group by group.
class tst_frmSurgicalMemo : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The update has no condition, so every hospital row gets the code. It has to run before the
    // form opens to have an effect on the layout.
    bool client(const QString &code)
    {
        return m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"), {code});
    }
    // Failure is returned, not asserted here, because QVERIFY inside a helper would leave just the
    // helper and let the test run on. The first key that cannot be stored ends the loop; an empty
    // list succeeds.
    bool settings(const QStringList &keys)
    {
        for (const QString &key : keys)
            if (!setting(m_db, key))
                return false;
        return true;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // The clock is fixed before any fixture data is stored, so nothing that follows can pick
        // up the real time from the server.
        m_db.conn().setFixedServerTime(ServerNow);
        QVERIFY(storeChartFixture(m_db));
        QVERIFY(setting(m_db, QStringLiteral("EnableSurgicalMemoForm")));
        QVERIFY(billAppendectomy(m_db));
        // The search object is connected to this test's database first and handed to the shared
        // components last, so they never hold one whose InitConnection() failed: QVERIFY returns
        // before the move.
        auto search = std::make_unique<components::clsPatientSearch>();
        QVERIFY(search->InitConnection(m_db.conn(), QString()));
        core::sharedComponents().PatientSearch = std::move(search);
    }
    void cleanup()
    {
        // The search was given the connection of m_db, so it is destroyed before that database
        // closes. Resetting it also keeps one test's object from reaching the next.
        core::sharedComponents().PatientSearch.reset();
        m_db.close();
    }

    // Each group reads its columns only while it is shown; every column read stands in its controls.
    void aStoredMemorandumFillsTheControlsOfItsGroups_data()
    {
        QTest::addColumn<QString>("clientCode");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("unread");
        // With no group switched on everything listed is unread except SpongeColumn, because the
        // plain sponge option is then the control that shows SC.
        const QStringList none = SpecimenColumns + SignatureColumns + DoneColumns + AnesthesiaRecordColumns + CountColumns;
        QTest::newRow("no group") << QString() << QStringList() << none;
        QTest::newRow("specimen") << QString() << QStringList{"ORShowSpecimen"}
                                  << SignatureColumns + DoneColumns + AnesthesiaRecordColumns + CountColumns;
        QTest::newRow("signatures") << QString() << QStringList{"ORShowSignature"}
                                    << SpecimenColumns + DoneColumns + AnesthesiaRecordColumns + CountColumns;
        QTest::newRow("anaesthesia done") << QString() << QStringList{"ORShowAnesthesiaDone"}
                                          << SpecimenColumns + SignatureColumns + AnesthesiaRecordColumns + CountColumns;
        // This setting turns on two blocks at once, the anaesthesia record and the counts, and
        // moves SC from optSponge0 to optSpongeCount0. SpongeColumn therefore takes the place of
        // CountColumns among the unread fields.
        QTest::newRow("complete or incomplete, with the anaesthesia record")
            << QString() << QStringList{"ORShowCompleteInc"} << SpecimenColumns + SignatureColumns + DoneColumns + SpongeColumn;
        // The client code alone brings in the anaesthesia record but not the counts, so SC stays
        // with optSponge0.
        QTest::newRow("the anaesthesia record of ZOVA") << QStringLiteral("ZOVA") << QStringList()
                                                        << SpecimenColumns + SignatureColumns + DoneColumns + CountColumns;
        // Even with all groups on one key remains unread: optSponge0, since the counts now show
        // SC.
        QTest::newRow("everything") << QStringLiteral("ZOVA")
                                    << QStringList{"ORShowSpecimen", "ORShowSignature", "ORShowAnesthesiaDone", "ORShowCompleteInc"}
                                    << SpongeColumn;
    }
    void aStoredMemorandumFillsTheControlsOfItsGroups()
    {
        QFETCH(QString, clientCode);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, unread);
        QVERIFY(client(clientCode));
        QVERIFY(settings(keys));
        const qint64 n = storeMemorandum(m_db);
        QVERIFY(n > 0);
        // The row is fetched again here, apart from the form, with the number that
        // storeMemorandum() returned, so the expected values come from the database and not from
        // literals.
        db::ResultSet row = operativeRecord(m_db.conn(), QStringLiteral("100001"), QStringLiteral("2612001"), n);
        QVERIFY(row.next());
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            QCOMPARE(core::session().CurrentOperatingNum, QString::number(n));
            QStringList skipped;
            for (const RecordField &field : form.recordFields()) {
                // Unread fields are noted before the rule fields are passed over, so a rule field
                // that is not read would also have to appear in the expected set.
                if (!field.when)
                    skipped << key(field);
                // A rule field has no plain match between column and control, so it cannot go
                // through stored() and shown(). The literal comparisons after the loop cover the
                // results of the rules.
                if (field.conversion == Conversion::Rule)
                    continue;
                // Each option group is one value; a text or picker column may fill more than one control.
                const QList<QWidget *> controls =
                    field.conversion == Conversion::Option ? QList<QWidget *>{nullptr} : field.controls;
                // The null control stands for a whole option group: the value is then asked of the
                // field itself instead of one of its buttons.
                for (QWidget *control : controls) {
                    const QVariant value = control ? shown(field, control) : fieldValue(field);
                    const QString what = key(field) + QStringLiteral(" in ") + (control ? control->objectName() : QString());
                    // An unread field must differ from the row, which proves that it was really
                    // left alone. This works only while the stored memorandum holds something
                    // other than the default in these columns: a stored SurgeonSignID gives true,
                    // for example, while the untouched button gives false.
                    if (field.when)
                        QVERIFY2(value == stored(row, field), qPrintable(what));
                    else
                        QVERIFY2(value != stored(row, field), qPrintable(what));
                }
            }
            // Compared as sets, so the order of the form's field table does not matter. A field
            // that is wrongly read and one that is wrongly left out both fail here.
            QCOMPARE(QSet<QString>(skipped.begin(), skipped.end()), QSet<QString>(unread.begin(), unread.end()));
            // Two truth values are compared, so this checks both directions: the date is shown
            // with the setting on, and some other date stands in the picker with it off.
            QCOMPARE(child<QDateEdit>(form, "dtpAnesDoneDate")->date() == QDate(2026, 12, 20),
                     keys.contains(QStringLiteral("ORShowAnesthesiaDone")));
            // The rules: the category by its stored code, the code with its description and unit.
            QCOMPARE(textOf(form, "cboCategory"), QStringLiteral("Minor"));
            QCOMPARE(textOf(form, "txtPhicCode"), QStringLiteral("44950"));
            QCOMPARE(textOf(form, "txtRVSDescription"), QStringLiteral("APPENDECTOMY"));
            // By the unit rule 90 would give Major, as 81 does in the category test further down.
            // The category "Minor" checked above therefore comes from the stored code and not from
            // this unit.
            QCOMPARE(textOf(form, "lblInfo15"), QStringLiteral("90"));
            QCOMPARE(textOf(form, "txtOPerformed"), QStringLiteral("OR001"));
            QCOMPARE(textOf(form, "lblInfo9"), QStringLiteral("Appendectomy"));
            QCOMPARE(textOf(form, "txtRemarks"), QStringLiteral("Stable`s"));
        }));
    }

    void aNewRecordShowsTheDefaults()
    {
        // Both groups are switched on so that their empty state can be checked: the specimen
        // pickers must show as not entered, and the signature buttons must stay hidden even though
        // their setting is on.
        QVERIFY(settings({"ORShowSignature", "ORShowSpecimen"}));
        QVERIFY(openFromIndex(QString(), [](frmSurgicalMemo &form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("Surgical Procedures Entry"));
            // A new record has no number of its own yet; the session carries "0" until there is
            // one.
            QCOMPARE(core::session().CurrentOperatingNum, QStringLiteral("0"));
            QCOMPARE(textOf(form, "txtPatient"), QStringLiteral("Dela Cruz, Juan Cruz"));
            QCOMPARE(textOf(form, "txtDateAdmitted"), QStringLiteral("12/01/2026 02:05:00 PM"));
            QCOMPARE(core::session().CurrentPatient.InOut, QStringLiteral("I"));
            for (const char *picker : {"dtpOp", "dtpOut", "dtpAnesDate", "dtpCutDate", "dtpCloseDate"})
                QCOMPARE(textOf(form, picker), QStringLiteral("2026-12-20"));
            for (const char *picker : {"dtpTimeIn", "dtpTimeOut", "dtpAnesTime", "dtpCuttingTime", "dtpClosingTime"})
                QCOMPARE(textOf(form, picker), QStringLiteral("09:30:15"));
            // The earliest operation date is the day of admission, 1 December, with the time of
            // day 02:05 PM dropped.
            QCOMPARE(child<QDateEdit>(form, "dtpOperation0")->minimumDate(), QDate(2026, 12, 1));
            // Moments nobody recorded show as not entered, not as the clock.
            for (const char *picker : {"dateSpecimenIn", "dtpSpecimenIn", "dateSpecimenOut", "dtpSpecimenOut", "dtpMenarche",
                                       "dtpLMP", "dtpBabyOutTime", "dtpPlacentaOutTime", "dtpTimeOfInduction"}) {
                // Both the state and the visible text are checked, since a picker could count as
                // not entered and still display a date or time.
                auto *optional = child<OptionalPicker>(form, picker);
                QVERIFY2(!optional->isEntered(), picker);
                QCOMPARE(optional->text().trimmed(), QString());
            }
            for (const char *field : {"txtSurgeon0", "txtAnesthesiologist", "txtCNurse0", "txtSNurse1", "lblInfo7", "txtRemarks",
                                      "txtEntry7", "txtPhicCode", "txtRVSDescription", "lblInfo15", "cboCategory"})
                QCOMPARE(textOf(form, field), QString());
            // "New Procedure" hands the screen no procedure.
            QCOMPARE(textOf(form, "txtOPerformed"), QString());
            QVERIFY(child<QRadioButton>(form, "optSponge0")->isChecked());
            QCOMPARE(child<QComboBox>(form, "cboORRoom")->count(), 1);
            // isHidden() asks for the widget's own flag, so it is not satisfied merely because the
            // button lies on a page that is not in front.
            QVERIFY(child<QPushButton>(form, "cmdReset")->isHidden());
            for (const SigningRoleColumns &role : signingRoles)
                QVERIFY(!child<QPushButton>(form, indexed("cmdSignature", role.button))->isVisible());
            // The names stand over the signature buttons' room.
            QCOMPARE(child<QLabel>(form, "lblInfo0")->width(), child<QLabel>(form, "lblInfo2")->width());
            QCOMPARE(child<QLabel>(form, "lblInfo7")->width(), child<QLabel>(form, "lblInfo10")->width());
            QCOMPARE(child<QLabel>(form, "lblInfo5")->width(), child<QLabel>(form, "lblInfo6")->width());
            QCOMPARE(child<QLabel>(form, "lblInfo3")->width(), child<QLabel>(form, "lblInfo4")->width());
            // A picker never entered gives the save nothing.
            for (const RecordField &field : form.recordFields())
                if (field.column == u"Menarche" || field.column == u"SpecimenInTime")
                    QVERIFY(fieldValue(field).isNull());
        }));
    }

    // A blank moment is entered from the server's clock by its first step, and made blank again with Delete.
    void aBlankMomentIsEnteredFromTheClock()
    {
        QVERIFY(openFromIndex(QString(), [](frmSurgicalMemo &form) {
            auto *babyOut = child<OptionalPicker>(form, "dtpBabyOutTime");
            auto *menarche = child<OptionalPicker>(form, "dtpMenarche");
            babyOut->setFocus();
            // The first step only enters the clock's time, 09:30:15, without moving it. The second
            // step counts from there and raises the hour, giving 10:30:15.
            QTest::keyClick(babyOut, Qt::Key_Up);
            QCOMPARE(babyOut->enteredTime(), QTime(9, 30, 15));
            QTest::keyClick(babyOut, Qt::Key_Up);
            QCOMPARE(babyOut->enteredTime(), QTime(10, 30, 15));
            // The whole text is selected first so that a single Delete empties the picker, which
            // then counts as not entered again instead of holding midnight or the clock's time.
            babyOut->selectAll();
            QTest::keyClick(babyOut, Qt::Key_Delete);
            QVERIFY(!babyOut->isEntered());
            menarche->setFocus();
            // The direction of the first step makes no difference: Down gives 20 December itself,
            // not the 19th.
            QTest::keyClick(menarche, Qt::Key_Down);
            QCOMPARE(menarche->enteredDate(), QDate(2026, 12, 20));
        }));
    }

    void aRecordWhoseRowIsGoneOpensOnTheDefaultsWithItsButtons()
    {
        QVERIFY(settings({"ORShowSignature"}));
        const qint64 n = storeMemorandum(m_db);
        // The last argument is run after the index has listed the operation and before the form
        // reads it. The form thus receives a number whose row no longer exists and must open
        // without failing.
        QVERIFY(openFromIndex(
            QStringLiteral("REF1"),
            [n](frmSurgicalMemo &form) {
                QCOMPARE(core::session().CurrentOperatingNum, QString::number(n));
                QCOMPARE(textOf(form, "txtSurgeon0"), QString());
                QCOMPARE(textOf(form, "dtpOp"), QStringLiteral("2026-12-20"));
                // The procedure still shows because it comes from the opener and not from the
                // deleted row, while the surgeon, which only the row held, is blank.
                QCOMPARE(textOf(form, "txtOPerformed"), QStringLiteral("OR001"));
                QVERIFY(child<QPushButton>(form, "cmdReset")->isVisible());
                // Unlike on a new record, the reset and signature buttons are visible here. What
                // counts is that the form was opened with an operation number, not that the row
                // was found.
                for (const SigningRoleColumns &role : signingRoles) {
                    auto *button = child<QPushButton>(form, indexed("cmdSignature", role.button));
                    QVERIFY(button->isVisible() && !isSignedButton(*button));
                }
            },
            // Another workstation resets the operation while the index lists it.
            [this] { QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbORMasterFile"))); }));
    }

    // An older database without the operation performed or the prophylaxis opens without them; any other
    // column missing stops the opening.
    void onlyTwoColumnsMayBeMissing_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("field");
        QTest::newRow("Prophylaxis") << "Prophylaxis" << "txtProphylaxis";
        QTest::newRow("SpecificDesc") << "SpecificDesc" << "txtEntry9";
        // An empty field name marks the column whose absence must stop the opening; the test body
        // branches on it.
        QTest::newRow("SuturesText") << "SuturesText" << "";
    }
    void onlyTwoColumnsMayBeMissing()
    {
        QFETCH(QString, column);
        QFETCH(QString, field);
        QVERIFY(settings({"ORShowOperationDone"}));
        // The row is stored while the table is still complete, and the column is dropped
        // afterwards, so the remaining columns hold real values.
        QVERIFY(storeMemorandum(m_db) > 0);
        // An older database, whose table has not got the column.
        m_db.conn().executeScript(QStringLiteral("ALTER TABLE STATION..tbORMasterFile DROP COLUMN %1;").arg(column), true);
        if (field.isEmpty()) {
            QVERIFY(failsToOpenFromIndex(QStringLiteral("REF1")));
            return;
        }
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            QCOMPARE(textOf(form, field), QString());
            // The other optional column must still be filled, so losing one does not blank both.
            // With Prophylaxis dropped, txtEntry9 still shows "done"; with SpecificDesc dropped,
            // txtProphylaxis still shows "Cefazolin".
            QCOMPARE(textOf(form, field == u"txtEntry9" ? "txtProphylaxis" : "txtEntry9"),
                     field == u"txtEntry9" ? QStringLiteral("Cefazolin") : QStringLiteral("done"));
            QCOMPARE(textOf(form, "txtSutures"), QStringLiteral("Vicryl 2-0"));
        }));
    }

    void anAdmissionNotOnFileStopsTheOpening()
    {
        // The reference is empty as for a new record, so no stored memorandum is involved and the
        // failure comes from the admission number.
        QVERIFY(failsToOpenFromIndex(QString(), QStringLiteral("9999999")));
    }

    void theLayoutFollowsTheSettingsAndTheClient_data()
    {
        QTest::addColumn<QString>("clientCode");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("mainTabs");
        QTest::addColumn<QList<int>>("narrativeTabs");
        QTest::addColumn<QString>("sponge");
        // Pages 0 and 1 are shown in every row. Page 3 comes with ZOVA by itself but with TQB only
        // when ORShowCompleteInc is on; page 2 needs that setting for both clients.
        const QList<int> main{0, 1};
        QTest::newRow("defaults") << QString() << QStringList() << main << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << "Yes";
        QTest::newRow("ZOVA without complete or incomplete") << QStringLiteral("ZOVA") << QStringList() << QList<int>{0, 1, 3}
                                                             << QList<int>{0, 1, 4, 5, 6, 7} << "Yes";
        QTest::newRow("ZOVA with complete or incomplete") << QStringLiteral("ZOVA") << QStringList{"ORShowCompleteInc"}
                                                          << QList<int>{0, 1, 2, 3} << QList<int>{0, 1, 4, 5, 6, 7} << "";
        // TQB loses narrative pages 2 and 3, as ZOVA does, and page 6 as well. It also changes the
        // wording of the first sponge option from "Yes" to "Complete".
        QTest::newRow("TQB without complete or incomplete") << QStringLiteral("TQB") << QStringList() << main
                                                            << QList<int>{0, 1, 4, 5, 7} << "Complete";
        QTest::newRow("TQB with complete or incomplete") << QStringLiteral("TQB") << QStringList{"ORShowCompleteInc"}
                                                         << QList<int>{0, 1, 2, 3} << QList<int>{0, 1, 4, 5, 7} << "";
        QTest::newRow("operation performed and specimen")
            << QString() << QStringList{"ORShowOperationDone", "ORShowSpecimen"} << main << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 9, 10}
            << "Yes";
    }
    void theLayoutFollowsTheSettingsAndTheClient()
    {
        QFETCH(QString, clientCode);
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, mainTabs);
        QFETCH(QList<int>, narrativeTabs);
        QFETCH(QString, sponge);
        QVERIFY(client(clientCode));
        QVERIFY(settings(keys));
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            QCOMPARE(shownTabs(form, "SSTab2"), mainTabs);
            QCOMPARE(shownTabs(form, "SSTab1"), narrativeTabs);
            auto *yes = child<QRadioButton>(form, "optSponge0");
            // A hidden option is turned into an empty string, so one expected value covers both
            // visibility and caption. The empty entries in the data belong to the rows with
            // ORShowCompleteInc, where the count group takes over.
            QCOMPARE(yes->isVisible() ? yes->text() : QString(), sponge);
            // The button and page 3 must appear and disappear together.
            QCOMPARE(child<QPushButton>(form, "cmdOption3")->isVisible(), mainTabs.contains(3));
            QVERIFY(child<QGroupBox>(form, "fraAROD")->isHidden());
            QCOMPARE(captionColour(child<QWidget>(form, "fraScrub")),
                     clientCode == u"ZOVA" ? QColor(Qt::black) : QColor(Qt::red));
        }));
    }

    void theCategoryListFollowsItsSettings_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("entries");
        // When the category follows the units the list is complete, and ORHideMediumCategory has
        // no effect on it: Medium has to remain available because units 31 to 80 lead to it.
        QTest::newRow("following the units") << true << QStringList{"ORHideMediumCategory"}
                                             << QStringList{"Major", "Medium", "Minor", "NSVD", "Open Heart"};
        QTest::newRow("chosen, defaults") << false << QStringList() << QStringList{"Major", "Medium", "Minor", "NSVD"};
        // With this key on, Open Heart is in the list; without it, as in the row before, the list
        // ends at NSVD.
        QTest::newRow("Open Heart kept") << false << QStringList{"ORHideOpenHeartCategory"}
                                         << QStringList{"Major", "Medium", "Minor", "NSVD", "Open Heart"};
        QTest::newRow("Medium hidden") << false << QStringList{"ORHideMediumCategory"} << QStringList{"Major", "Minor", "NSVD"};
    }
    void theCategoryListFollowsItsSettings()
    {
        QFETCH(bool, automatic);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, entries);
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ORCategoryAuto = ?"), {automatic ? 1 : 0}));
        QVERIFY(settings(keys));
        QVERIFY(openFromIndex(QString(), [&](frmSurgicalMemo &form) {
            auto *category = child<QComboBox>(form, "cboCategory");
            QStringList listed;
            for (int i = 0; i < category->count(); ++i)
                listed << category->itemText(i);
            QCOMPARE(listed, entries);
            // The user can choose only when the category is not derived from the units.
            QCOMPARE(category->isEnabled(), !automatic);
        }));
    }

    void theCategoryFollowsTheUnitsOrTheStoredCode_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("category");
        // The four rows stand on both sides of the two limits: up to 30 is Minor, 31 to 80 is
        // Medium, and from 81 on it is Major. A missing unit gives no category instead of counting
        // as zero, which would be Minor.
        QTest::newRow("unit 30") << true << QVariant(30) << "Minor";
        QTest::newRow("unit 31") << true << QVariant(31) << "Medium";
        QTest::newRow("unit 80") << true << QVariant(80) << "Medium";
        QTest::newRow("unit 81") << true << QVariant(81) << "Major";
        QTest::newRow("no unit") << true << QVariant() << "";
        QTest::newRow("code 4, off the list") << false << QVariant(QStringLiteral("4")) << "Open Heart";
        QTest::newRow("code 5") << false << QVariant(QStringLiteral("5")) << "NSVD";
        QTest::newRow("unknown code") << false << QVariant(QStringLiteral("9")) << "";
    }
    void theCategoryFollowsTheUnitsOrTheStoredCode()
    {
        QFETCH(bool, automatic);
        QFETCH(QVariant, value);
        QFETCH(QString, category);
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ORCategoryAuto = ?"), {automatic ? 1 : 0}));
        // Only the code that the stored memorandum carries, 44950, gets the unit. In the rows with
        // a fixed code this value lands there too, but the category does not depend on it then.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE MEDICARE..TBMEDRVS SET UNIT = ? WHERE NODE_KEY = '44950'"), {value}));
        QList<std::pair<QString, QVariant>> columns = memorandumColumns();
        // The entries are bound by reference, so the change reaches the list that is stored. The
        // automatic rows all store the same code "2", so their differing categories can come only
        // from the unit.
        for (auto &[column, stored] : columns)
            if (column == u"Category")
                stored = automatic ? QVariant(QStringLiteral("2")) : value;
        QVERIFY(storeMemorandum(m_db, columns) > 0);
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            auto *combo = child<QComboBox>(form, "cboCategory");
            QCOMPARE(combo->currentText(), category);
            // Shown, not put back on the list.
            if (category == u"Open Heart")
                QCOMPARE(combo->findText(category), -1);
        }));
    }

    void theCaptionsShowWhatTheSettingsRequire_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("designed") << QStringList() << "Label10" << QColor(Qt::red) << "RVS Code (PHIC)";
        QTest::newRow("code not required") << QStringList{"ORDontRequirePHICCode"} << "Label12" << QColor(Qt::black) << "RVS Points";
        QTest::newRow("category required") << QStringList{"ORRequireChartCategory"} << "lblCategory" << QColor(Qt::red) << "Category";
        QTest::newRow("prophylaxis required") << QStringList{"ORRequireAntibioticGiven"} << "Frame5" << QColor(Qt::red)
                                              << "Antibiotic Prophylaxis Given";
        QTest::newRow("this client's RUV words") << QStringList{"ORClientRUVtext=XZ"} << "Label11" << QColor(Qt::red)
                                                 << "RUV Description";
    }
    void theCaptionsShowWhatTheSettingsRequire()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, widget);
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        // The client is set in every row, including those whose keys do not depend on it, so that
        // the last row finds a client matching the value given to its setting.
        QVERIFY(client(QStringLiteral("XZ0")));
        // A key with an equals sign is a setting that is stored with a value. "ORClientRUVtext=XZ"
        // is cut to the name "ORClientRUVtext" and stored with "XZ0", the client code set above;
        // the part after the sign only marks the case.
        for (const QString &key : keys)
            QVERIFY(key.contains(u'=') ? setting(m_db, key.section(u'=', 0, 0), QStringLiteral("XZ0")) : setting(m_db, key));
        QVERIFY(openFromIndex(QString(), [&](frmSurgicalMemo &form) {
            QWidget *w = child<QWidget>(form, widget);
            QCOMPARE(captionColour(w), colour);
            // A group box carries its caption as a title, so it is read separately from the
            // labels.
            if (auto *group = qobject_cast<QGroupBox *>(w))
                QCOMPARE(group->title(), text);
            else
                QCOMPARE(textOf(form, widget), text);
        }));
    }

    // Leaving "Operation Details" shows the caesarean page exactly for procedure "428"; other clicks
    // leave it as it is.
    void theCaesareanPageFollowsTheProcedureOnLeavingTheDetails()
    {
        QVERIFY(client(QStringLiteral("TQB")));
        // ORShowCompleteInc together with TQB makes all four main pages visible, which the clicks
        // on pages 2 and 3 need. TQB also starts with narrative page 6 hidden, so its appearance
        // can be noticed.
        QVERIFY(settings({"ClinicalOperationWithNoPostCharge", "ORShowCompleteInc"}));
        QVERIFY(openFromIndex(QString(), [](frmSurgicalMemo &form) {
            const auto caesarean = [&form] { return child<QTabWidget>(form, "SSTab1")->isTabVisible(6); };
            QVERIFY(!caesarean());
            auto *procedure = child<QLineEdit>(form, "txtOPerformed");
            procedure->setText(QStringLiteral("428"));
            // Page 0 holds the details. Going from 0 to 2 leaves it, so the procedure is examined
            // now and "428" brings up the page.
            clickTab(form, "SSTab2", 2);
            QVERIFY(caesarean());
            procedure->setText(QStringLiteral("OR001"));
            // The procedure has changed, but these clicks go from 2 to 1 and from 1 to 3 without
            // leaving page 0, so the caesarean page must stay.
            clickTab(form, "SSTab2", 1);
            clickTab(form, "SSTab2", 3);
            QVERIFY(caesarean());
            // Entering the details does not examine the procedure either. Only the next click,
            // from 0 to 1, does so and hides the page.
            clickTab(form, "SSTab2", 0);
            QVERIFY(caesarean());
            clickTab(form, "SSTab2", 1);
            QVERIFY(!caesarean());
            // The comparison is exact: with a leading space the text is not "428", so the page
            // remains hidden.
            procedure->setText(QStringLiteral(" 428"));
            clickTab(form, "SSTab2", 0);
            clickTab(form, "SSTab2", 1);
            QVERIFY(!caesarean());
        }));
    }

    void theProcedureNameReadsInFullOverItsLabel()
    {
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [](frmSurgicalMemo &form) {
            auto *name = child<QLabel>(form, "lblInfo9");
            QCOMPARE(name->toolTip(), QString());
            // The event is built and sent by hand so that the result does not depend on where the
            // real pointer is. The tooltip is empty before it and is filled in response to the
            // move.
            QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), name->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(name, &move);
            QCOMPARE(name->toolTip(), QStringLiteral("Appendectomy"));
        }));
    }

    void withoutAssistantNursesTheDetailsClose_data()
    {
        QTest::addColumn<bool>("assistantNurses");
        QTest::newRow("assistant nurses") << true;
        QTest::newRow("none") << false;
    }
    void withoutAssistantNursesTheDetailsClose()
    {
        QFETCH(bool, assistantNurses);
        if (assistantNurses)
            QVERIFY(settings({"EnableORPrcAsstNurse"}));
        QVERIFY(storeMemorandum(m_db) > 0);
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [&](frmSurgicalMemo &form) {
            QCOMPARE(child<QGroupBox>(form, "fraAssistNurse")->isVisible(), assistantNurses);
            // Read either way.
            QCOMPARE(textOf(form, "txtANurse1"), QStringLiteral("1003"));
            if (assistantNurses)
                return;
            // Without the nurses' group the form closes the gap: these are the reduced heights of
            // the notebook, the remarks group and its text box. They are exact pixel values, so a
            // change of the layout has to be made here too.
            QCOMPARE(child<QTabWidget>(form, "SSTab2")->height(), 471);
            QCOMPARE(child<QGroupBox>(form, "fraRemarks")->height(), 56);
            QCOMPARE(child<QPlainTextEdit>(form, "txtRemarks")->height(), 34);
            // The following frame must start less than 30 pixels below the scrub group. geometry()
            // is relative to the parent, so the comparison relies on both sharing one.
            QVERIFY(child<QGroupBox>(form, "Frame7")->geometry().top() < child<QGroupBox>(form, "fraScrub")->geometry().bottom() + 30);
        }));
    }

    void aDischargedAdmissionsMemorandumCannotBeSaved()
    {
        QVERIFY(settings({"ORDontAllowDischargedClinicalOperation"}));
        // The discharge lies a day before the fixed server time, so the admission counts as
        // discharged when the form opens.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?"), {QDateTime(QDate(2026, 12, 19), QTime(8, 0))}));
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [](frmSurgicalMemo &form) {
            QVERIFY(!child<QPushButton>(form, "cmdOption0")->isEnabled());
            QCOMPARE(textOf(form, "txtDateDischarged"), QStringLiteral("12/19/2026 08:00:00 AM"));
        }));
    }

    // Closing asks first and blanks the opener's values.
    void theCloseAsksAndBlanksTheOpenersValues()
    {
        QVERIFY(storeMemorandum(m_db) > 0);
        QVERIFY(openFromIndex(QStringLiteral("REF1"), [](frmSurgicalMemo &form) {
            QCOMPARE(form.RefNum(), QStringLiteral("REF1"));
            MessageScript script;
            const QString question = QStringLiteral("Are you sure to close this window?");
            // The answers are used up in the order given: No for the first click, which must leave
            // the form open, and Yes for the second, which closes it.
            script.expectMessage(question, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::No);
            script.expectMessage(question, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes);
            child<QPushButton>(form, "cmdOption1")->click();
            QVERIFY(form.isVisible());
            child<QPushButton>(form, "cmdOption1")->click();
            // Checks that both questions were really asked; otherwise a close without a question
            // could go unnoticed.
            QVERIFY(script.done());
            QVERIFY(!form.isVisible());
            // The form object outlives its closing, so its values can still be read here. They
            // must be blank so that the next opening does not start with this operation.
            QCOMPARE(form.RefNum(), QString());
            QCOMPARE(form.ProcedureID(), QString());
            QCOMPARE(form.ProcedureName(), QString());
        }));
    }

    void anOutPatientRegistrationShowsItsVisit()
    {
        // The empty braces mean that nothing is changed while the index lists the operation, and
        // the last argument opens this registration instead of the usual admission. Its date shows
        // without a time, unlike that of an in-patient, and the session's patient becomes "O"
        // instead of "I".
        QVERIFY(openFromIndex(
            QString(),
            [](frmSurgicalMemo &form) {
                QCOMPARE(textOf(form, "txtRoom"), QStringLiteral("OPD"));
                QCOMPARE(textOf(form, "txtDateAdmitted"), QStringLiteral("12/19/2026"));
                QCOMPARE(core::session().CurrentPatient.InOut, QStringLiteral("O"));
            },
            {}, QStringLiteral("OP001B")));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated meta-object code has to be
// included below, after the class definition.
SURGIVANT_TEST_MAIN(tst_frmSurgicalMemo)
#include "tst_frmSurgicalMemo.moc"
