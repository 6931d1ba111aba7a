/*
 * Checks the department result lists at two levels: the rows the results component reads for an
 * admission and a kind, and the grids the radiology and laboratory tabs fill from them. Before
 * each test init opens the database and adds a small catalogue of doctors, exams and laboratory
 * sections; the tests then add their own results and read them through one shared helper. Further
 * tests cover the section colours, the date format, failing reads and the upgrade that divides an
 * older results table among the departments.
 */
#include "Component.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "HospitalDatabase.h"
#include "LaboratoryTab.h"
#include "RadiologyTab.h"
#include "ResultList.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "clsResults.h"

using namespace results;

// The department lists as the results component gives them and the chart's lists show them.
class tst_ResultLists : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    components::clsResults m_results;

    // The component is given a connection string and not the connection itself, so each read also
    // tests that the string leads back to the open database.
    db::ResultSet read(const QString &idNum, const QString &kind)
    {
        return m_results.GetResults(components::ConnectionString(m_db.conn()), idNum, kind);
    }
    // Item, radiologist, interpretation and date are variants: an empty QVariant stores Null,
    // which is how the tests make incomplete records. The date is Null unless given.
    bool radiology(const QString &table, const QString &request, const QString &idNum, const QVariant &item,
                   const QVariant &radiologist, const QVariant &interpretation, const QVariant &transDate = {})
    {
        return m_db.insert(table, {{QStringLiteral("Requestnum"), request}, {QStringLiteral("IdNum"), idNum},
                                   {QStringLiteral("ItemCode"), item}, {QStringLiteral("RadCode"), radiologist},
                                   {QStringLiteral("TransDate"), transDate}, {QStringLiteral("Interpretation"), interpretation}});
    }
    // The section may be Null, in which case the list has to find it through the exam.
    bool laboratory(const QString &request, const QString &idNum, const QString &exam, const QVariant &section,
                    const QVariant &reference)
    {
        return m_db.insert(QStringLiteral("LABORATORY..TBLABLOGBOOK"),
                           {{QStringLiteral("RequestNum"), request}, {QStringLiteral("IdNum"), idNum},
                            {QStringLiteral("LabExamID"), exam}, {QStringLiteral("LabSectionID"), section},
                            {QStringLiteral("Reference"), reference}});
    }
    // Takes every column, including the empty column 0, so expected rows begin with an empty text.
    static QStringList row(const controls::FlexGrid &grid, int r)
    {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells.append(grid.TextMatrix(r, c));
        return cells;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // R1 has a middle name and R2 has none. The null pointer is stored as a database Null and
        // not as an empty text, so the lists meet a real Null.
        const std::tuple<const char *, const char *, const char *, const char *> doctors[] = {
            {"R1", "Villa", "Tess", "Bau"}, {"R2", "Mendoza", "Ramon", nullptr}};
        for (const auto &[id, last, first, middle] : doctors)
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoDoctor"),
                                {{QStringLiteral("DoctorID"), QString::fromLatin1(id)},
                                 {QStringLiteral("LastName"), QString::fromLatin1(last)},
                                 {QStringLiteral("FirstName"), QString::fromLatin1(first)},
                                 {QStringLiteral("MiddleName"), middle ? QVariant(QString::fromLatin1(middle)) : QVariant()}}));
        // X1 is the only X-ray exam in the catalogue; a test uses X9 for a record whose exam is
        // unknown.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoXrayExam"),
                            {{QStringLiteral("XrayExamID"), QStringLiteral("X1")}, {QStringLiteral("XrayExam"), QStringLiteral("Chest PA")}}));
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoUltraExam"),
                            {{QStringLiteral("UltraExamID"), QStringLiteral("U1")}, {QStringLiteral("UltraExam"), QStringLiteral("Pelvic")}}));
        // The exam carries section HEM, which stands in for a laboratory record that has no
        // section of its own.
        QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                            {{QStringLiteral("LabExamID"), QStringLiteral("L1")}, {QStringLiteral("LabExam"), QStringLiteral("CBC")},
                             {QStringLiteral("LabSectionID"), QStringLiteral("HEM")}}));
        // Spellings chosen for the colour rules: HEM matches as it is, MIC matches once its blanks
        // are trimmed, while LOW fails on letter case and MCR on spelling.
        for (const auto &[id, name] : {std::pair{"HEM", "HEMATOLOGY"}, std::pair{"CM", "CLINICAL MICROSCOPY"},
                                       std::pair{"LOW", "hematology"}, std::pair{"MIC", " MICBIOLOGY "},
                                       std::pair{"MCR", "MICROBIOLOGY"}})
            QVERIFY(m_db.insert(QStringLiteral("LABORATORY..tbLabSection"),
                                {{QStringLiteral("LabSectionID"), QString::fromLatin1(id)},
                                 {QStringLiteral("SectionName"), QString::fromLatin1(name)}}));
    }
    void cleanup() { m_db.close(); }

    // The lookup trims blanks at both ends but then compares exactly. "  HEMATOLOGY " therefore
    // has a colour while "Hematology" has none, and a section not listed also gives none.
    void sectionColours_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("colour"); // empty: none
        QTest::newRow("blood chemistry") << "BLOOD CHEMISTRY" << "#ffc0c0";
        QTest::newRow("hematology") << "HEMATOLOGY" << "#ff8080";
        QTest::newRow("serology") << "SEROLOGY" << "#ff8000";
        QTest::newRow("histopathology") << "HISTOPATHOLOGY" << "#ffff80";
        QTest::newRow("micbiology as the laboratory spells it") << "MICBIOLOGY" << "#80ff80";
        QTest::newRow("blood bank") << "BLOOD BANK" << "#80ffff";
        QTest::newRow("virology") << "VIROLOGY" << "#8080ff";
        QTest::newRow("clinical microscopy") << "CLINICAL MICROSCOPY" << "#ff80ff";
        QTest::newRow("blanks around") << "  HEMATOLOGY " << "#ff8080";
        QTest::newRow("other letter case") << "Hematology" << "";
        QTest::newRow("microbiology spelt out") << "MICROBIOLOGY" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("another section") << "IMMUNOLOGY" << "";
    }
    void sectionColours()
    {
        QFETCH(QString, section);
        QFETCH(QString, colour);
        const std::optional<QColor> c = labSectionColour(section);
        // QColor::name() writes lower-case hex digits, which is why the table does too. No colour
        // becomes an empty text, so both outcomes fit one comparison.
        QCOMPARE(c ? c->name() : QString(), colour);
    }

    // A result's date as the lists write it, on the twelve-hour clock.
    void resultDatesReadAsTheListsWriteThem_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Hour 0 is shown as 12 AM and hour 12 as 12 PM, the two cases where the twelve-hour clock
        // does not follow from subtracting 12.
        QTest::newRow("after midnight") << QStringLiteral("2026-03-01 00:05:09") << QStringLiteral("03/01/2026 12:05:09 AM");
        QTest::newRow("noon") << QStringLiteral("2026-03-01 12:00:00") << QStringLiteral("03/01/2026 12:00:00 PM");
        // Milliseconds are dropped and not rounded: 23:59:59.750 stays 11:59:59 PM and does not
        // move to the next day.
        QTest::newRow("evening, with milliseconds") << QStringLiteral("2026-11-30 23:59:59.750")
                                                    << QStringLiteral("11/30/2026 11:59:59 PM");
        QTest::newRow("morning") << QStringLiteral("2026-12-01 09:10:00") << QStringLiteral("12/01/2026 09:10:00 AM");
    }
    void resultDatesReadAsTheListsWriteThem()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QVERIFY(radiology(QStringLiteral("RADIOLOGY..tbXRResult"), QStringLiteral("101"), QStringLiteral("A1"),
                          QStringLiteral("X1"), QVariant(), QVariant(), stored));
        db::ResultSet rows = read(QStringLiteral("A1"), components::clsResults::xray());
        QVERIFY(rows.next());
        QCOMPARE(rows.text(QStringLiteral("TRANS. DATE")), shown);
        // The record was added without a result date, so the column exists in the row but is Null.
        QVERIFY(rows.isNull(QStringLiteral("RESULT DATE")));
    }

    void radiologyListsTakeEveryRecordInOrderWithNullsEmpty()
    {
        // A first record without a number must not be written over by the second; Null fields give empty
        // cells in any row; an exam outside the catalogue and a result without a radiologist stay listed.
        QVERIFY(radiology(QStringLiteral("RADIOLOGY..tbXRResult"), QStringLiteral(""), QStringLiteral("A1"), QStringLiteral("X1"),
                          QStringLiteral("R1"), QStringLiteral("{\\rtf1 {\\b Normal} chest\\par No effusion\\par}"),
                          QStringLiteral("2026-12-01 09:10:00")));
        QVERIFY(radiology(QStringLiteral("RADIOLOGY..tbXRResult"), QStringLiteral("102"), QStringLiteral("A1"),
                          QStringLiteral("X9"), QVariant(), QVariant()));
        QVERIFY(radiology(QStringLiteral("RADIOLOGY..tbXRResult"), QStringLiteral("103"), QStringLiteral("A2"),
                          QStringLiteral("X1"), QStringLiteral("R1"), QStringLiteral("another patient")));
        QVERIFY(radiology(QStringLiteral("RADIOLOGY..tbUlResult"), QStringLiteral("201"), QStringLiteral("A1"),
                          QStringLiteral("U1"), QStringLiteral("R1"), QStringLiteral("plain")));
        QVERIFY(radiology(QStringLiteral("RADIOLOGY..tbUlResult"), QStringLiteral("202"), QStringLiteral("A1"),
                          QStringLiteral("U1"), QStringLiteral("R2"), QVariant()));

        RadiologyTab xray(xrayMember());
        // The admission number is passed with a trailing blank and must still find the records
        // stored under "A1".
        db::ResultSet rows = read(QStringLiteral("A1 "), components::clsResults::xray());
        xray.fillList(rows);
        // The caption row and two records; the record of admission A2 is left out.
        QCOMPARE(xray.grid().Rows(), 3);
        // Column 7, the middle name, is empty although R1 has one: the X-ray list leaves it out,
        // the ultrasound list below shows it. The rich text is reduced to one line, its inner
        // paragraph mark becoming a blank and its last one leaving nothing behind.
        QCOMPARE(row(xray.grid(), 1), (QStringList{QString(), QString(), QStringLiteral("Chest PA"),
                                                    QStringLiteral("12/01/2026 09:10:00 AM"), QString(),
                                                    QStringLiteral("Villa"), QStringLiteral("Tess"), QString(),
                                                    QStringLiteral("Normal chest No effusion")}));
        // Exam X9 is not in the catalogue, so its name is empty, but the record keeps its row and
        // its number.
        QCOMPARE(row(xray.grid(), 2), (QStringList{QString(), QStringLiteral("102"), QString(), QString(), QString(),
                                                    QString(), QString(), QString(), QString()}));

        RadiologyTab ultrasound(ultrasoundMember());
        rows = read(QStringLiteral("A1"), components::clsResults::ultrasound());
        ultrasound.fillList(rows);
        QCOMPARE(ultrasound.grid().Rows(), 3);
        QCOMPARE(ultrasound.grid().TextMatrix(1, 7), QStringLiteral("Bau"));
        // R2's Null middle name gives an empty cell, while the last name in column 5 is still
        // filled.
        QCOMPARE(ultrasound.grid().TextMatrix(2, 7), QString());
        QCOMPARE(ultrasound.grid().TextMatrix(2, 5), QStringLiteral("Mendoza"));

        // No result: the caption row and one empty row.
        RadiologyTab ct(ctMember());
        rows = read(QStringLiteral("A1"), components::clsResults::ctScan());
        ct.fillList(rows);
        // An empty result still leaves one blank row under the captions, so a row count of 2 does
        // not by itself mean that there is a result.
        QCOMPARE(ct.grid().Rows(), 2);
        QCOMPARE(ct.grid().TextMatrix(1, 1), QString());
        QCOMPARE(ct.grid().TextMatrix(0, 2).trimmed(), QStringLiteral("Exam. Name"));
        QCOMPARE(ct.grid().ColWidth(0), 1);
        QCOMPARE(ct.grid().ColWidth(2), 3001);
        // An empty radiology list stays enabled, unlike the laboratory list, which is disabled
        // when it has no results.
        QVERIFY(ct.grid().isEnabled());
    }

    void theLaboratoryListIsColouredBySectionFromColumnOne()
    {
        // No section of its own, so the list shows and colours it by HEM, the section of exam L1.
        QVERIFY(laboratory(QStringLiteral("9001"), QStringLiteral("A1"), QStringLiteral("L1"), QVariant(), QStringLiteral("CS1")));
        // The same exam, but with section LOW on the record. The record's own section comes before
        // the exam's, or this row would be coloured like the first.
        QVERIFY(laboratory(QStringLiteral("9002"), QStringLiteral("A1"), QStringLiteral("L1"), QStringLiteral("LOW"), QVariant()));
        // Exam L9 is not in the catalogue, so the exam name is empty, but the section is known and
        // the row is coloured.
        QVERIFY(laboratory(QStringLiteral("9003"), QStringLiteral("A1"), QStringLiteral("L9"), QStringLiteral("MIC"), QStringLiteral("CS2")));
        QVERIFY(laboratory(QStringLiteral("9004"), QStringLiteral("A1"), QStringLiteral("L1"), QStringLiteral("MCR"), QStringLiteral("CS2")));

        LaboratoryTab tab;
        controls::FlexGrid &list = tab.list();
        // The tab is given a function and not finished rows, so the read runs inside loadList and
        // a failure in it happens while the list is being loaded.
        tab.loadList([this] { return read(QStringLiteral("A1"), components::clsResults::laboratory()); });
        QVERIFY(list.isEnabled());
        // The caption row and the four records added above.
        QCOMPARE(list.Rows(), 5);
        QCOMPARE(row(list, 1), (QStringList{QString(), QStringLiteral("9001"), QString(), QStringLiteral("L1"),
                                             QStringLiteral("CBC"), QStringLiteral("HEMATOLOGY"), QStringLiteral("CS1")}));
        QCOMPARE(list.TextMatrix(2, 6), QString());
        QCOMPARE(list.TextMatrix(3, 4), QString());
        const QColor hematology(0xFF, 0x80, 0x80);
        const QColor micbiology(0x80, 0xFF, 0x80);
        // The colour covers columns 1 to 6 of a row, and column 0 is left as it is, which the
        // check after the loop confirms.
        for (int c = 1; c <= 6; ++c) {
            QCOMPARE(list.CellBackColor(1, c), hematology);
            QCOMPARE(list.CellBackColor(3, c), micbiology);
        }
        QVERIFY(list.CellBackColor(1, 0) != hematology);
        QVERIFY(list.CellBackColor(2, 1) != hematology); // "hematology"
        QVERIFY(list.CellBackColor(4, 1) != micbiology); // spelt out
        // The colouring ended on the last coloured cell.
        QCOMPARE(list.Row(), 3);
        QCOMPARE(list.Col(), 6);
        // Redrawing is switched off while the list is filled and must be on again afterwards.
        QVERIFY(list.updatesEnabled());

        // An admission without results: the list is disabled, and Null-free.
        tab.loadList([this] { return read(QStringLiteral("A2"), components::clsResults::laboratory()); });
        // The list held four records before, so this also shows that a second load removes the old
        // rows and does not add to them.
        QVERIFY(!list.isEnabled());
        QCOMPARE(list.Rows(), 2);
        QCOMPARE(list.TextMatrix(1, 1), QString());
    }

    void aFailingReadKeepsRedrawingOnAndReachesTheCaller()
    {
        LaboratoryTab tab;
        m_db.conn().failStatement(1);
        // The read fails inside loadList. The exception has to reach the caller, but only after
        // redrawing has been switched on again, or the list would stay frozen on the screen.
        QVERIFY_THROWS_EXCEPTION(db::DbError, tab.loadList([this] {
            return read(QStringLiteral("A1"), components::clsResults::laboratory());
        }));
        QVERIFY(tab.list().updatesEnabled());
    }

    // A database of the former single results table: its results move to their departments' tables,
    // keeping their number as request number, when the program upgrades it.
    void resultsOfTheFormerTableMoveToTheirDepartments()
    {
        db::Connection &c = m_db.conn();
        // Puts the database back into its state before the upgrade: the department tables are
        // removed, so the upgrade has to create them as well as fill them.
        for (const char *table : {"tbXRResult", "tbUlResult", "tbCTResult", "tbMRIResult", "tbobulresult"})
            c.executeScript(QStringLiteral("DROP TABLE RADIOLOGY..") + QLatin1String(table));
        c.executeScript(QStringLiteral("CREATE TABLE RADIOLOGY..tbRadiologyResult (ResultID IDENTITY, IdNum TEXT NOT NULL, "
                                       "RevenueID TEXT NOT NULL, ExamID TEXT NOT NULL, ExamDate DATETIME, Interpretation TEXT)"),
                        true);
        // The order matters, because the identity column numbers the rows from 1: the X-ray
        // results become 1 and 4, the ultrasound 2 and the CT 3. After the move these are the
        // request numbers R1, R4, R2 and R3.
        const std::tuple<const char *, const char *, const char *> former[] = {
            {"XR", "X1", "clear"}, {"US", "U1", "normal"}, {"CT", "C1", "no lesion"}, {"XR", "X2", "healed"}};
        for (const auto &[revenue, exam, text] : former)
            QVERIFY(m_db.insert(QStringLiteral("RADIOLOGY..tbRadiologyResult"),
                                {{QStringLiteral("IdNum"), QStringLiteral("A1")}, {QStringLiteral("RevenueID"), QString::fromLatin1(revenue)},
                                 {QStringLiteral("ExamID"), QString::fromLatin1(exam)},
                                 {QStringLiteral("ExamDate"), QStringLiteral("2026-12-01 09:00:00")},
                                 {QStringLiteral("Interpretation"), QString::fromLatin1(text)}}));
        // An upgrade step recorded here counts as done, so its record is removed to make the
        // upgrade run that step again.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbSchemaVersion WHERE Step = 91010")));
        hospital_db::upgrade(c);

        // The former table is dropped once its rows have moved, so a later upgrade cannot move
        // them twice.
        QVERIFY(!c.tableExists(QStringLiteral("RADIOLOGY"), QStringLiteral("tbRadiologyResult")));
        db::ResultSet rows = read(QStringLiteral("A1"), components::clsResults::xray());
        QStringList listed;
        while (rows.next())
            listed << rows.text(QStringLiteral("TRANS. NO")) + u' ' + rows.text(QStringLiteral("Interpretation"));
        // Only the two XR records, in the order of their former numbers, with their texts still
        // beside the right number.
        QCOMPARE(listed, (QStringList{QStringLiteral("R1 clear"), QStringLiteral("R4 healed")}));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Requestnum FROM RADIOLOGY..tbUlResult")).toString(), QStringLiteral("R2"));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT ItemCode FROM RADIOLOGY..tbCTResult WHERE Requestnum = 'R3'")).toString(),
                 QStringLiteral("C1"));
    }

    void anUnknownKindGivesNoRows()
    {
        // A kind the component does not know gives an empty result and not an error.
        db::ResultSet rows = read(QStringLiteral("A1"), QStringLiteral("9"));
        QVERIFY(!rows.next());
        components::clsResults detached;
        // A connection string that names no open database does raise an error. A component of its
        // own is used here, so that nothing kept by m_results from earlier reads can answer
        // instead.
        QVERIFY_THROWS_EXCEPTION(db::DbError, detached.GetResults(QStringLiteral("nowhere"), QStringLiteral("A1"), QStringLiteral("1")));
    }
};

SURGIVANT_TEST_MAIN(tst_ResultLists)
#include "tst_ResultLists.moc"
