/*
 * Checks the clinical summary on two levels: the rich text that BuildClinicalSummary() writes into
 * a QTextEdit, and the tab that lists a patient's confinements. The tests share one database, one
 * patient search and one progress bar; init() loads the demo data and builds a new search before a
 * test, and cleanup() takes both down again. sources() bundles these for a direct build, while
 * openTab() takes the tab through patientLoaded() and then pageChosen(), the order in which it
 * fills its list. The expected ids, rooms and dates are those of the demo data.
 */
#include "ClinicalSummaryDocument.h"
#include "ClinicalSummaryTab.h"
#include "Component.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "clsConfinement.h"
#include "clsConfinementResults.h"
#include "clsPatientSearch.h"

#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

using namespace chart;

namespace {

const QString hospitalName = QStringLiteral("Mercy Valley General Hospital");
const QString hospitalAddress = QStringLiteral("1200 Riverside Avenue, Northfield");

// Every run of the document, one per line: font, size, colour, italic, then the text; a paragraph's end
// is written as "\n" at the end of the run that ended it.
QString dump(const QTextDocument &doc)
{
    // Neighbouring text of one format comes back as a single fragment, so the dump does not depend
    // on how many insertions produced it. An empty paragraph has no fragment and shows only as its
    // separator; no separator follows the last paragraph.
    QString out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            // Colour, italic mark and text go into one arg() call, which fills its markers in a
            // single pass: a "%1" inside the document's text is printed as it stands and not taken
            // for a marker. A run without a font family gets an empty name from value(0).
            out += QStringLiteral("[%1 %2 %3%4] \"%5\"\n")
                       .arg(c.fontFamilies().toStringList().value(0))
                       .arg(c.fontPointSize())
                       .arg(c.foreground().color().name(), c.fontItalic() ? QStringLiteral(" italic") : QString(), f.text());
        }
        if (block.next().isValid())
            out += QStringLiteral("<line break>\n");
    }
    return out;
}

} // namespace

class tst_ClinicalSummary : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    QProgressBar m_meter;
    std::unique_ptr<components::clsPatientSearch> m_search;
    components::clsConfinementResults m_results;

    // The ids given here are those of the open chart, which need not be the admission being
    // summarised. m_search is dereferenced, so this works only between init() and cleanup().
    ClinicalSummarySources sources(const QString &chartId, const QString &chartHosp)
    {
        return {*m_search, m_results, m_db.conn(), hospitalName, hospitalAddress, chartId, chartHosp, &m_meter};
    }
    std::unique_ptr<ClinicalSummaryTab> openTab(const QString &hospNum, const QString &idNum)
    {
        // The tab gets a function and not the search itself; it looks up m_search at the time of
        // the call, so it must not be called after cleanup() has reset the pointer.
        auto tab = std::make_unique<ClinicalSummaryTab>([this]() -> components::clsPatientSearch & { return *m_search; });
        core::ChartContext context;
        context.HospNum = hospNum;
        context.IdNum = idNum;
        tab->patientLoaded(context, m_meter);
        // The flag tells the tab that its list is out of date, and the tab has to clear it once it
        // has reloaded. A flag still set gives the caller a null tab, which its QVERIFY reports.
        core::ChartReloadFlags flags{{QStringLiteral("ReloadClinicalSummary"), true}};
        tab->pageChosen(flags);
        if (flags.value(QStringLiteral("ReloadClinicalSummary")))
            return nullptr;
        return tab;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        m_search = std::make_unique<components::clsPatientSearch>();
        QVERIFY(m_search->InitConnection(m_db.conn(), QString()));
    }
    void cleanup()
    {
        // The search was initialised with this database's connection, so it goes before the
        // connection is closed.
        m_search.reset();
        m_db.close();
    }

    void documentOfAConfinementMatchesItsDump()
    {
        QTextEdit box;
        BuildClinicalSummary(box, {QStringLiteral("2612003"), QStringLiteral("12/07/2026 06:34:00 PM"), QString()},
                             sources(QStringLiteral("2612003"), QStringLiteral("100003")));
        const QString actual = dump(*box.document());
        QFile expected(QStringLiteral(SURGIVANT_TEST_SOURCE_DIR "/expected/clinical_summary_2612003.txt"));
        // The file is opened without QIODevice::Text, so its bytes are compared as they are: it
        // must be UTF-8 with plain "\n" line ends, as dump() writes them.
        if (!expected.open(QIODevice::ReadOnly)) {
            // The dump goes under a different name, so a later run fails as well until somebody
            // has looked at it and put it in place as the expected file.
            QFile written(QStringLiteral(SURGIVANT_TEST_SOURCE_DIR "/expected/clinical_summary_2612003.actual.txt"));
            QVERIFY(written.open(QIODevice::WriteOnly));
            written.write(actual.toUtf8());
            QFAIL("No checked-in dump; the actual one was written beside where it belongs.");
        }
        QCOMPARE(actual, QString::fromUtf8(expected.readAll()));

        // Built twice, the same document.
        BuildClinicalSummary(box, {QStringLiteral("2612003"), QStringLiteral("12/07/2026 06:34:00 PM"), QString()},
                             sources(QStringLiteral("2612003"), QStringLiteral("100003")));
        // The second build goes into the box that already holds the first, so a builder that
        // appended instead of replacing would give twice the text here.
        QCOMPARE(dump(*box.document()), actual);
    }

    void aVisitShowsItsOwnRoomDoctorAndDiagnosis()
    {
        QTextEdit box;
        BuildClinicalSummary(box, {QStringLiteral("2615001B"), QStringLiteral("12/15/2026 02:25:00 PM"), QString()},
                             sources(QStringLiteral("2615001B"), QStringLiteral("100036")));
        // The line end belongs to each expected string: it proves that nothing follows the value.
        // For doctor, diagnosis and discharge date that means a label with five blanks behind the
        // colon, while the medications heading must be missing altogether.
        const QString text = box.toPlainText();
        QVERIFY(text.contains(QStringLiteral("Room/Ward Number : ER/OPD\n")));
        QVERIFY(text.contains(QStringLiteral("Admitting Doctor     :     \n")));
        QVERIFY(text.contains(QStringLiteral("Admitting Diagnosis  :     \n")));
        QVERIFY(text.contains(QStringLiteral("Date Discharged      :     \n")));
        QVERIFY(!text.contains(QStringLiteral("Medications :")));
    }

    void theSearchHoldsTheChartAdmissionAfterwardsAlsoAfterAnError()
    {
        QTextEdit box;
        // The summary is of 2503002 while the chart is open on 2612003. The diagnosis shows that
        // the older admission was read, and Admission() that the search was moved back; with equal
        // ids, as in the tests above, a search left in the wrong place would go unnoticed.
        BuildClinicalSummary(box, {QStringLiteral("2503002"), QStringLiteral("10/31/2025 06:34:00 PM"), QString()},
                             sources(QStringLiteral("2612003"), QStringLiteral("100003")));
        QVERIFY(box.toPlainText().contains(QStringLiteral("Dengue fever without warning signs")));
        QCOMPARE(m_search->Admission().IDNumber, QStringLiteral("2612003"));

        // A read failing half-way: the error goes on, the search is back on the chart's admission.
        m_db.conn().failStatement(4);
        // The error has to leave the build and not be swallowed there, and the search must be put
        // back on that way out too.
        QVERIFY_THROWS_EXCEPTION(db::DbError, BuildClinicalSummary(box, {QStringLiteral("2503002"), QString(), QString()},
                                                                    sources(QStringLiteral("2612003"), QStringLiteral("100003"))));
        m_db.conn().clearFault();
        QCOMPARE(m_search->Admission().IDNumber, QStringLiteral("2612003"));
    }

    void headingLinesAreCentredWithHalvesToEven_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("blanks");
        // The line is 80 wide. Length 25 leaves 55, half of it 27.5, which goes to the even 28;
        // length 27 leaves 53, half of it 26.5, which goes to the even 26. Cutting off would fail
        // the first, rounding halves up the second. Text longer than the line gets 0, not a
        // negative count.
        QTest::newRow("25") << 25 << 28;
        QTest::newRow("26") << 26 << 27;
        QTest::newRow("27") << 27 << 26;
        QTest::newRow("0") << 0 << 40;
        QTest::newRow("longer than 80") << 95 << 0;
    }
    void headingLinesAreCentredWithHalvesToEven()
    {
        QFETCH(int, length);
        QFETCH(int, blanks);
        QCOMPARE(centringBlanks(length), blanks);
    }

    void confinementsOfTheChartPatientFillTheList()
    {
        auto tab = openTab(QStringLiteral("100003"), QStringLiteral("2612003"));
        QVERIFY(tab);
        controls::FlexGrid *grid = tab->mshflexClin;
        // Latest first, the visit between the two admissions, without a room.
        QCOMPARE(grid->Rows(), 4);
        // Row 0 holds the headings, so the four rows are three confinements. Column 1 is the
        // admission number, column 2 its date and column 4 the room.
        QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("2612003"));
        QCOMPARE(grid->TextMatrix(1, 3), QString());
        QCOMPARE(grid->TextMatrix(2, 1), QStringLiteral("2615018B"));
        QCOMPARE(grid->TextMatrix(2, 4), QString());
        QCOMPARE(grid->TextMatrix(3, 1), QStringLiteral("2503002"));
        QCOMPARE(grid->TextMatrix(3, 2), QStringLiteral("10/31/2025 06:34:00 PM"));
        QCOMPARE(grid->TextMatrix(3, 4), QStringLiteral("208"));
        QCOMPARE(tab->lblClinHEad[9]->text(), QStringLiteral("16 Luna St., Santa Cruz, Eastbrook, Riverside"));
        QVERIFY(tab->cmdClinical[0]->isEnabled());
        QVERIFY(!tab->cmdClinicalOption[1]->isEnabled());

        // Another screen moved the search to another patient: the list still shows the chart's.
        QString other = QStringLiteral("2612001");
        QVERIFY(m_search->ValidateAdmission(other));
        // The click reloads the list while the search stands on 2612001. The list therefore has to
        // go by the ids given in patientLoaded(), not by the search's current admission.
        tab->cmdClinicalOption[0]->click();
        QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("2612003"));

        // A visit's chart lists the visit of its own patient.
        auto visit = openTab(QStringLiteral("100036"), QStringLiteral("2615001B"));
        QVERIFY(visit);
        QCOMPARE(visit->mshflexClin->TextMatrix(1, 1), QStringLiteral("2615001B"));
        QCOMPARE(visit->mshflexClin->TextMatrix(1, 4), QString());
    }

    void aPatientWithoutConfinementsDisablesTheList()
    {
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                            {{QStringLiteral("HospNum"), QStringLiteral("H9")}, {QStringLiteral("LastName"), QStringLiteral("Nobody")}}));
        auto tab = openTab(QStringLiteral("H9"), QStringLiteral("X9"));
        QVERIFY(tab);
        // The empty grid keeps one blank row under its headings, so the row count alone does not
        // tell it from a list of one; the disabled state does.
        QCOMPARE(tab->mshflexClin->Rows(), 2);
        QVERIFY(!tab->mshflexClin->isEnabled());
        QVERIFY(!tab->cmdClinical[0]->isEnabled());
        QVERIFY(tab->rtbClinical->toPlainText().isEmpty());
    }
};

// The Q_OBJECT class is declared in a .cpp file, so its moc code has to be included here, behind
// the class.
SURGIVANT_TEST_MAIN(tst_ClinicalSummary)
#include "tst_ClinicalSummary.moc"
