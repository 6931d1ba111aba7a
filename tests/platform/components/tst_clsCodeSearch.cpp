/*
 * Runs one set of checks over fourteen kinds of catalogue, each described by a row of the fixtures
 * table and filled with the entries X1 and X2. SearchListing either opens a pick list or, with
 * search mode off, looks the text up directly as a code, and puts the result in the record
 * belonging to that kind. The helper chosen() reads those differently typed records in one common
 * form, so a single test body serves every kind. Filters and search mode stay set on the search
 * object between calls; init builds a new one for each test row.
 */
#include "ComponentFactory.h"
#include "MessageScript.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "clsCodeSearch.h"
#include "frmPickList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace components;

namespace {

// Describes where a kind is stored. The table and column names go straight into the INSERT text,
// so they must match the schema exactly.
struct CatalogueFixture
{
    int kind;
    const char *table;
    const char *codeColumn;
    const char *nameColumn;
    // True where the table has the columns RateA and RateI; it also tells the test whether
    // chosen() must return rates.
    bool priced;
};

// One catalogue per kind, as the hospital's build file holds it.
const CatalogueFixture fixtures[] = {
    {Doctors, "BUILD_FILE..tbCoDoctor", "DoctorID", "LastName", false},
    {Diets, "BUILD_FILE..tbCoDiet", "DietID", "Diet", false},
    {Services, "BUILD_FILE..tbCoService", "ServiceID", "Service", false},
    {Stations, "BUILD_FILE..tbCoStation", "StationID", "Station", false},
    {CTExams, "BUILD_FILE..tbCoCTExam", "CTExamID", "CTExam", true},
    {Dosages, "BUILD_FILE..tbCoDosage", "DosageID", "Frequency", false},
    {HSExams, "BUILD_FILE..tbCoHSExam", "HSExamID", "HSExam", true},
    {LabExams, "BUILD_FILE..tbCoLabExam", "LabExamID", "LabExam", true},
    {NuclearExams, "BUILD_FILE..tbCoNucExam", "NucExamID", "NuclearExam", true},
    {OtherRevenues, "BUILD_FILE..tbCoOtherRevenue", "OtherRevenueID", "OtherRevenue", true},
    {PTExams, "BUILD_FILE..tbCoPTExam", "PTExamID", "PTExam", true},
    {RTSExams, "BUILD_FILE..tbCoRtsExam", "RTSExamID", "RTSExam", true},
    {UltrasoundExams, "BUILD_FILE..tbCoUltraExam", "UltraExamID", "UltraExam", true},
    {XrayExams, "BUILD_FILE..tbCoXrayExam", "XrayExamID", "XrayExam", true},
};

// The chosen entry's code, name and rates as the kind's record holds them.
struct Chosen
{
    QString code;
    QString name;
    // Null for kinds without prices. Otherwise it points into the search object's own record, so
    // it must not outlive that object and shows whatever a later search writes there.
    const Rates *rates = nullptr;
};

// Copies code and name but only points at the rates, so call it again after another search. The
// priced records convert to Rates, which lets one pointer type serve them all. A new kind needs a
// case here as well as a row in fixtures.
Chosen chosen(const clsCodeSearch &s, int kind)
{
    switch (kind) {
    case Doctors:
        return {s.DoctorRecord().ResultCode, s.DoctorRecord().Lastname};
    case Diets:
        return {s.DietRecord().ResultCode, s.DietRecord().Diet};
    case Services:
        return {s.ServiceRecord().ResultCode, s.ServiceRecord().Service};
    case Stations:
        return {s.StationRecord().ResultCode, s.StationRecord().Station};
    case CTExams:
        return {s.CTExamRecord().ResultCode, s.CTExamRecord().CTExam, &s.CTExamRecord()};
    case Dosages:
        return {s.DosageRecord().ResultCode, s.DosageRecord().Frequency};
    case HSExams:
        return {s.HSExamRecord().ResultCode, s.HSExamRecord().HSExam, &s.HSExamRecord()};
    case LabExams:
        return {s.LabExamRecord().ResultCode, s.LabExamRecord().LabExam, &s.LabExamRecord()};
    case NuclearExams:
        return {s.NuclearExamRecord().ResultCode, s.NuclearExamRecord().NuclearExam, &s.NuclearExamRecord()};
    case OtherRevenues:
        return {s.OtherRevenueRecord().ResultCode, s.OtherRevenueRecord().OtherRevenue, &s.OtherRevenueRecord()};
    case PTExams:
        return {s.PTExamRecord().ResultCode, s.PTExamRecord().PTExam, &s.PTExamRecord()};
    case RTSExams:
        return {s.RTSExamRecord().ResultCode, s.RTSExamRecord().RTSExam, &s.RTSExamRecord()};
    case UltrasoundExams:
        return {s.UltrasoundRecord().ResultCode, s.UltrasoundRecord().UltraExam, &s.UltrasoundRecord()};
    case XrayExams:
        return {s.XrayExamRecord().ResultCode, s.XrayExamRecord().XrayExam, &s.XrayExamRecord()};
    }
    // A kind without a case gives empty texts and no rates, so the comparison with X1 fails
    // instead of passing unnoticed.
    return {};
}

// Queues one answer to a pick list and must therefore be called before the search that opens it.
// The list has to show the expected search text and row count before the code is selected and OK
// clicked.
void pickFromList(MessageScript &script, const QString &expectedSearch, int expectedRows, const QString &code)
{
    // Captures by value: the lambda runs later, when the arguments of this call may already be
    // gone.
    script.expectDialog<frmPickList>([=](frmPickList &list) {
        QCOMPARE(list.searchText(), expectedSearch);
        QCOMPARE(list.rowCount(), expectedRows);
        QVERIFY(list.selectCode(code));
        QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
}

} // namespace

class tst_clsCodeSearch : public QObject
{
    Q_OBJECT

    TestDatabase m_db;
    // Uses the connection of m_db, so it is released first in cleanup.
    std::unique_ptr<clsCodeSearch> m_search;

    // Builds an INSERT that fits the kind. Columns and values grow side by side in the same order,
    // since the placeholders are matched by position.
    bool addEntry(const CatalogueFixture &f, const QString &code, const QString &name, double rate)
    {
        QStringList columns = {QString::fromLatin1(f.codeColumn), QString::fromLatin1(f.nameColumn)};
        db::Params values = {code, name};
        if (f.priced) {
            columns << QStringLiteral("RateA") << QStringLiteral("RateI");
            // RateI is nine times RateA, so swapped columns would show: X1 gets 100 and 900, X2
            // gets 200 and 1800.
            values << rate << rate * 9;
        }
        if (f.kind == OtherRevenues) {
            columns << QStringLiteral("OtherSectionID");
            // The last character of the code decides the section: X1 goes to OR and X2 to AN,
            // which leaves one entry for each when the section filter is set.
            values << (code.endsWith(u'1') ? QStringLiteral("OR") : QStringLiteral("AN"));
        }
        if (f.kind == Doctors) {
            columns << QStringLiteral("FirstName") << QStringLiteral("Affiliated");
            // Only X1 is affiliated, so the affiliated filter leaves one doctor out of two.
            values << QStringLiteral("Ana") << (code.endsWith(u'1') ? 1 : 0);
        }
        if (f.kind == Diets) {
            columns << QStringLiteral("Remarks");
            values << QStringLiteral("no salt");
        }
        if (f.kind == LabExams) {
            columns << QStringLiteral("LabSectionID");
            values << QStringLiteral("CHEM");
        }
        // One question mark per column. Names are put into the text, while the values are bound as
        // parameters.
        const QStringList markers(columns.size(), QStringLiteral("?"));
        return m_db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(QString::fromLatin1(f.table), columns.join(QStringLiteral(", ")),
                                  markers.join(QStringLiteral(", "))),
                         values);
    }

private Q_SLOTS:
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        for (const CatalogueFixture &f : fixtures) {
            // The kind's number is part of the name, so a record filled from another kind's
            // catalogue would fail the name comparison.
            QVERIFY(addEntry(f, QStringLiteral("X1"), QStringLiteral("Alpha %1").arg(f.kind), 100));
            QVERIFY(addEntry(f, QStringLiteral("X2"), QStringLiteral("Beta %1").arg(f.kind), 200));
        }
        m_search = CreateComponentAs<clsCodeSearch>(QStringLiteral("Drelbix.clsCodeSearch"));
        QVERIFY(m_search);
        m_search->setConnection(m_db.conn());
    }
    void cleanup()
    {
        m_search.reset();
        m_db.close();
    }

    void everyKindPicksFromItsListOrTakesAStoredCode_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("priced");
        for (const CatalogueFixture &f : fixtures)
            QTest::newRow(f.table) << f.kind << f.priced;
    }
    // Checks both ways of choosing for one kind, first through the list and then by code. The
    // block around the first half ends its script before the second, silent one begins.
    void everyKindPicksFromItsListOrTakesAStoredCode()
    {
        QFETCH(int, kind);
        QFETCH(bool, priced);
        {
            MessageScript script;
            pickFromList(script, QStringLiteral("alpha"), 1, QStringLiteral("X1"));
            // The blanks are trimmed before the text reaches the list, which therefore shows
            // "alpha" and finds just the entry named Alpha, whatever the case.
            QVERIFY(m_search->SearchListing(QStringLiteral(" alpha "), kind));
            QVERIFY(script.done());
        }
        Chosen picked = chosen(*m_search, kind);
        QCOMPARE(picked.code, QStringLiteral("X1"));
        QCOMPARE(picked.name, QStringLiteral("Alpha %1").arg(kind));
        QCOMPARE(picked.rates != nullptr, priced);
        if (priced) {
            QCOMPARE(picked.rates->RateA, 100.0);
            QCOMPARE(picked.rates->RateI, 900.0);
        }

        // Holds no expected dialog: with search mode off, neither a hit nor a miss may open the
        // list.
        MessageScript quiet;
        m_search->setSearchMode(false);
        // Doctors X2 is not affiliated, which only matters with AffiliatedOnly.
        QVERIFY(m_search->SearchListing(QStringLiteral("x2"), kind));
        picked = chosen(*m_search, kind);
        QCOMPARE(picked.code, QStringLiteral("X2"));
        QCOMPARE(picked.name, QStringLiteral("Beta %1").arg(kind));
        // X begins both codes but equals neither. A direct lookup needs the whole code, so this
        // gives false and the X2 chosen before stays in the record.
        QVERIFY(!m_search->SearchListing(QStringLiteral("X"), kind));
        QCOMPARE(chosen(*m_search, kind).code, QStringLiteral("X2"));
        QVERIFY(quiet.done());
    }

    void recordsCarryTheKindsOwnColumns()
    {
        m_search->setSearchMode(false);
        QVERIFY(m_search->SearchListing(QStringLiteral("X1"), Doctors));
        QCOMPARE(m_search->DoctorRecord().FirstName, QStringLiteral("Ana"));
        QVERIFY(m_search->SearchListing(QStringLiteral("X1"), Diets));
        QCOMPARE(m_search->DietRecord().Remarks, QStringLiteral("no salt"));
        QVERIFY(m_search->SearchListing(QStringLiteral("X1"), LabExams));
        QCOMPARE(m_search->LabExamRecord().LabSectionID, QStringLiteral("CHEM"));
        QVERIFY(m_search->SearchListing(QStringLiteral("X2"), OtherRevenues));
        QCOMPARE(m_search->OtherRevenueRecord().OtherSectionID, QStringLiteral("AN"));
        // Empties the records filled by the searches above; two of the kinds stand for the rest.
        m_search->Initialize_Classes();
        QVERIFY(m_search->DoctorRecord().ResultCode.isEmpty());
        QVERIFY(m_search->OtherRevenueRecord().OtherRevenue.isEmpty());
    }

    void affiliatedOnlyAndSectionNarrowTheSearch()
    {
        // Both filters are set together, yet each acts on its own kind: affiliation on doctors,
        // the section on other revenues.
        m_search->setAffiliatedOnly(true);
        m_search->setOtherSectionID(QStringLiteral("OR"));
        {
            MessageScript script;
            // Empty text would list both entries, so a count of one shows the filter at work. The
            // two answers are used in the order of the two searches below.
            pickFromList(script, QString(), 1, QStringLiteral("X1"));
            pickFromList(script, QString(), 1, QStringLiteral("X1"));
            QVERIFY(m_search->SearchListing(QString(), Doctors));
            QVERIFY(m_search->SearchListing(QString(), OtherRevenues));
            QVERIFY(script.done());
        }
        m_search->setSearchMode(false);
        // The filters hold for direct lookups too: X2 exists in both tables but is neither
        // affiliated nor in section OR. Lifting the filters below makes the same code acceptable.
        QVERIFY(!m_search->SearchListing(QStringLiteral("X2"), Doctors));
        QVERIFY(!m_search->SearchListing(QStringLiteral("X2"), OtherRevenues));
        m_search->setAffiliatedOnly(false);
        m_search->setOtherSectionID(QString());
        QVERIFY(m_search->SearchListing(QStringLiteral("X2"), Doctors));
        QVERIFY(m_search->SearchListing(QStringLiteral("X2"), OtherRevenues));
    }

    void nothingIsChosenOnCancelAnUnknownKindOrAWildcard()
    {
        MessageScript script;
        script.expectDialog<frmPickList>([](frmPickList &list) {
            QCOMPARE(list.rowCount(), 2);
            list.reject();
        });
        // A typed % is a character to look for, not a wildcard.
        script.expectDialog<frmPickList>([](frmPickList &list) {
            QCOMPARE(list.rowCount(), 0);
            // With no row to take, OK leaves the window open, so the script has to reject it to
            // let SearchListing return.
            QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
            QVERIFY(list.isVisible());
            list.reject();
        });
        QVERIFY(!m_search->SearchListing(QString(), Services));
        QVERIFY(!m_search->SearchListing(QStringLiteral("%"), Services));
        // The unknown kind fails without a window, which is why three searches need only two
        // scripted dialogs.
        QVERIFY(!m_search->SearchListing(QStringLiteral("X1"), 2));
        QVERIFY(script.done());
        QVERIFY(m_search->ServiceRecord().ResultCode.isEmpty());
    }

    void typingInThePickWindowSearchesAgain()
    {
        MessageScript script;
        script.expectDialog<frmPickList>([](frmPickList &list) {
            QCOMPARE(list.rowCount(), 2);
            auto *search = list.findChild<QLineEdit *>(QStringLiteral("txtSearch"));
            // Real key events are sent, so the list must refresh from typing alone: "bet" leaves
            // Beta and drops Alpha.
            QTest::keyClicks(search, QStringLiteral("bet"));
            QCOMPARE(list.rowCount(), 1);
            // Picks by keyboard only: Down in the search box, then Return in the list, which
            // accepts the remaining row X2 without the OK button.
            QTest::keyClick(search, Qt::Key_Down);
            QTest::keyClick(list.findChild<QTreeWidget *>(QStringLiteral("lvwList")), Qt::Key_Return);
        });
        QVERIFY(m_search->SearchListing(QString(), Stations));
        QVERIFY(script.done());
        QCOMPARE(m_search->StationRecord().ResultCode, QStringLiteral("X2"));
    }
};

SURGIVANT_TEST_MAIN(tst_clsCodeSearch)
#include "tst_clsCodeSearch.moc"
