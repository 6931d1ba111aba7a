/*
 * Checks report layout from a template and its values to finished pages, and from there to an
 * image and a PDF. Each layout test loads a template, either a stored fixture or one written
 * inline, then asks the current report for its pages over the test connection. The pages are
 * compared as a text dump with a stored reference or examined item by item. The current report and
 * the engine's context live outside the test class, so loading must come before CurrentReport(),
 * and the engine is set up and reset around every test.
 */
#include "MessageScript.h"
#include "PageDocument.h"
#include "PageOutput.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "LineChart.h"
#include "ReportError.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "modGlobals.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace reports;

namespace {

// Supplies the test source folder as the root, so that a test passes just the dump and the name of
// its reference.
bool matchesReference(const QString &dump, const QString &name)
{
    return matchesReference(dump, QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), name);
}

// The macro must expand to a plain string literal, because it is joined with "/fixtures/" at
// compile time.
QString fixture(const QString &name)
{
    return QStringLiteral(SURGIVANT_TEST_SOURCE_DIR "/fixtures/") + name;
}

// Returns the path of the written template, or an empty string when the file cannot be opened. The
// name is fixed, so a second call with the same folder replaces the first template. The QFile
// closes on return, which flushes the content before LoadReport opens it.
QString writeTemplate(const QTemporaryDir &dir, const QByteArray &content)
{
    QFile file(dir.filePath(QStringLiteral("Inline.RPT")));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    return file.fileName();
}

} // namespace

// Qt Test runs init and cleanup around each test function, and around each data row of one, so
// every case starts with the same charges. A slot ending in _data supplies the rows for the test
// of the same name.
class tst_ReportLayout : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // Lays out whichever report was loaded last, so a test must call LoadReport first.
    QString dumpOfCurrentReport() { return CurrentReport()->pages(m_db.conn())->dump(); }

    // Hands back the success of the insert, so that the caller can wrap it in QVERIFY. The date
    // goes in as text, for example "2026-03-02 08:01:00.000".
    bool addCharge(int id, const QString &when, const QString &department, double amount)
    {
        return m_db.insert(QStringLiteral("STATION..tbFixtureCharges"), {{QStringLiteral("ChargeID"), id},
                                                                         {QStringLiteral("ChargeDate"), when},
                                                                         {QStringLiteral("Department"), department},
                                                                         {QStringLiteral("Amount"), amount}});
    }

private Q_SLOTS:
    // The order matters: process state is cleared before the database opens, and the connection
    // must be open before the context and the table use it.
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        // A fixed clock keeps anything taken from the server's time the same from run to run,
        // which comparison with stored references needs.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 3, 9), QTime(8, 30)));
        // The context takes the address of the connection, not a copy, so m_db must stay open for
        // as long as the engine may use it.
        setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"),
                    QStringLiteral("1200 Riverside Avenue, Northfield"), nullptr});
        m_db.conn().executeScript(QStringLiteral("CREATE TABLE STATION..tbFixtureCharges (ChargeID INTEGER PRIMARY KEY, "
                                                 "ChargeDate DATETIME, Department TEXT, Amount MONEY)"),
                                  true);
        int id = 1;
        // Inserts one day's charges a minute apart from 08:00, so that order by time agrees with
        // order by ID. The ID counter is captured by reference and runs on across days: 1 to 4
        // fall on March 2, 5 to 18 on March 3, and 19 and 20 on March 4. Tests that select by
        // ChargeID rely on this numbering.
        const auto day = [&](const QString &date, const QList<std::pair<QString, double>> &charges) {
            int minute = 0;
            for (const auto &[department, amount] : charges)
                QVERIFY(addCharge(id++, QStringLiteral("%1 %2:00.000").arg(date).arg(QTime(8, 0).addSecs(60 * minute++).toString(QStringLiteral("HH:mm"))), department, amount));
        };
        day(QStringLiteral("2026-03-02"), {{"LB", 250}, {"LB", 125.5}, {"XR", 900}, {"XR", 450.25}});
        // Fourteen charges make this day long enough to cross a page. LB gives 1,545.50, OR
        // 17,965.74 and XR 2,850.00, together the 22,361.24 expected in the day's total.
        day(QStringLiteral("2026-03-03"), {{"LB", 100}, {"LB", 100}, {"LB", 75}, {"LB", 60.5}, {"LB", 1200}, {"LB", 10},
                                           {"OR", 15000}, {"OR", 2500}, {"OR", 320}, {"OR", 45.75}, {"OR", 99.99},
                                           {"XR", 800}, {"XR", 800}, {"XR", 1250}});
        day(QStringLiteral("2026-03-04"), {{"LB", 42}, {"OR", 7800}});
        // These two rows stand on either side of the end of a range that closes on 03/04/2026. The
        // one at 23:30 must be counted, and the one at midnight of the next day must not, so an
        // end date taken as 00:00 or a comparison that includes the next midnight would change the
        // grand total.
        QVERIFY(addCharge(id++, QStringLiteral("2026-03-04 23:30:00.000"), QStringLiteral("XR"), 600));
        QVERIFY(addCharge(id++, QStringLiteral("2026-03-05 00:00:00.000"), QStringLiteral("XR"), 999));
    }

    // The engine was given the address of the connection in init, so it is reset before the
    // database closes.
    void cleanup()
    {
        resetEngine();
        m_db.close();
    }

    // The tag of each row is also the name of its reference, so renaming a row means renaming the
    // reference with it. The rows pass one, three, five and seven values, and give the date as a
    // QDate, as 03/01/2026 and as 2026-03-01.
    void parameterFieldsAreFilledByPosition_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("parameters_fewer") << QVariantList{QStringLiteral("CENSUS")};
        QTest::newRow("parameters_short_list")
            << QVariantList{QStringLiteral("CENSUS"), QStringLiteral("A"), QDate(2026, 3, 1)};
        QTest::newRow("parameters_long_list")
            << QVariantList{QStringLiteral("CENSUS"), QStringLiteral("S"), QStringLiteral("H"), QStringLiteral("03/01/2026"), 2};
        QTest::newRow("parameters_more")
            << QVariantList{QStringLiteral("CENSUS"), QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("2026-03-01"),
                            3, QStringLiteral("ignored"), 99};
    }

    void parameterFieldsAreFilledByPosition()
    {
        QFETCH(QVariantList, values);
        LoadReport(fixture(QStringLiteral("Parameters.RPT")), values);
        QVERIFY(matchesReference(dumpOfCurrentReport(), QString::fromLatin1(QTest::currentDataTag())));
    }

    void groupTotalsHoldAcrossAPageBreak()
    {
        LoadReport(fixture(QStringLiteral("Charges.RPT")), {QStringLiteral("03/02/2026"), QStringLiteral("03/04/2026")});
        const auto pages = CurrentReport()->pages(m_db.conn());
        // The whole dump is compared first; the checks after it state the page positions outright,
        // so that a regenerated reference cannot hide a total on the wrong page.
        QVERIFY(matchesReference(pages->dump(), QStringLiteral("charges")));

        // The second day begins on the first page and ends on the second, where its total stands.
        const auto pageOf = [&](const QString &text) {
            for (int p = 0; p < pages->pageCount(); ++p)
                for (const PageDocument::Item &item : pages->pages.at(p).items)
                    if (item.text == text)
                        return p;
            // The text must match an item in full, so a wrong figure or count ends here and fails
            // the comparison just as a wrong page does.
            return -1;
        };
        QCOMPARE(pageOf(QStringLiteral("03/03/2026 (14 charges)")), 0);
        QCOMPARE(pageOf(QStringLiteral("Total for 03/03/2026: 14 charges, 22,361.24")), 1);
        // The days add up as 1,725.75 + 22,361.24 + 8,442.00. The last sum includes the 600
        // charged at 23:30 but not the 999 charged at midnight.
        QCOMPARE(pageOf(QStringLiteral("Grand total: 32,528.99")), pages->pageCount() - 1);
    }

    // A bound that the text does not give is an invalid QVariant. "< 200" therefore has just a
    // high bound and ">= 60" just a low one, while words and empty text have neither.
    void normalRangesAsLaboratoriesWriteThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("low");
        QTest::addColumn<QVariant>("high");
        QTest::newRow("from - to") << QStringLiteral("13.5 - 17.5") << QVariant(13.5) << QVariant(17.5);
        // The hyphen has to be read as a separator, not as the sign of -115, and the unit after
        // the number is passed over.
        QTest::newRow("no blanks") << QStringLiteral("62-115 umol/L") << QVariant(62.0) << QVariant(115.0);
        // Bounds written the wrong way round are exchanged, so low never exceeds high here.
        QTest::newRow("turned round") << QStringLiteral("6.1 - 3.9") << QVariant(3.9) << QVariant(6.1);
        QTest::newRow("below") << QStringLiteral("< 200") << QVariant() << QVariant(200.0);
        QTest::newRow("up to") << QStringLiteral("Up to 5.7") << QVariant() << QVariant(5.7);
        QTest::newRow("above") << QStringLiteral(">= 60") << QVariant(60.0) << QVariant();
        QTest::newRow("words") << QStringLiteral("Non-reactive") << QVariant() << QVariant();
        QTest::newRow("empty") << QString() << QVariant() << QVariant();
    }
    void normalRangesAsLaboratoriesWriteThem()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, low);
        QFETCH(QVariant, high);
        const ChartRange range = parseChartRange(text);
        // An absent bound is turned into an invalid QVariant before comparing, which keeps "no
        // bound" distinct from a bound of 0.
        QCOMPARE(range.low ? QVariant(*range.low) : QVariant(), low);
        QCOMPARE(range.high ? QVariant(*range.high) : QVariant(), high);
    }

    // A line chart plots the rows whose value is a number, in their order, against the range.
    void aLineChartPlotsTheNumbersOfItsRows()
    {
        m_db.conn().executeScript(QStringLiteral("CREATE TABLE STATION..tbFixtureValues (ID INTEGER PRIMARY KEY, Result TEXT)"),
                                  true);
        int id = 0;
        // The second row is not a number and must leave no point, yet the rows after it keep their
        // own IDs as labels: #1, #3 and #4.
        for (const char *v : {"4.0", "pending", "6.0", "5.0"})
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbFixtureValues"),
                                {{QStringLiteral("ID"), ++id}, {QStringLiteral("Result"), QString::fromLatin1(v)}}));
        QTemporaryDir dir;
        LoadReport(writeTemplate(dir, "<report margins=\"0\">"
                                      "<data>SELECT ID, Result FROM STATION..tbFixtureValues ORDER BY ID</data>"
                                      "<report-header height=\"120\"><line-chart x=\"0\" y=\"0\" width=\"300\" "
                                      "height=\"120\" value=\"{Result}\" label=\"#{ID}\" range=\"4.5 - 5.5\"/>"
                                      "</report-header></report>"),
                   {});
        // The page is copied by value, so the checks below do not depend on how long the page
        // document lives.
        const PageDocument::Page page = CurrentReport()->pages(m_db.conn())->pages.first();
        QList<QPointF> points;
        QStringList labels;
        QList<qreal> rangeLines;
        // The chart has no item kind of its own, so its parts are told apart by how they are
        // drawn: filled boxes are the points, texts beginning with # the labels, and lines with a
        // 0.25 pen the bounds of the range. Changing any of these in the chart's drawing means
        // changing this loop too.
        for (const PageDocument::Item &item : page.items) {
            if (item.kind == PageDocument::Item::Kind::Box && item.fill)
                points.append(item.rect.center());
            if (item.kind == PageDocument::Item::Kind::Text && item.text.startsWith(u'#'))
                labels.append(item.text);
            if (item.kind == PageDocument::Item::Kind::Line && item.pen == 0.25)
                rangeLines.append(item.line.y1());
        }
        QCOMPARE(labels, (QStringList{QStringLiteral("#1"), QStringLiteral("#3"), QStringLiteral("#4")}));
        QCOMPARE(points.size(), 3);
        // The points follow the rows, so points[0] is 4.0, points[1] is 6.0 and points[2] is 5.0.
        // Page y grows downward, so the highest value has the smallest y.
        QVERIFY(points[0].x() < points[1].x() && points[1].x() < points[2].x());
        // Higher values stand higher on the page, the range between them.
        QVERIFY(points[1].y() < points[2].y() && points[2].y() < points[0].y());
        QCOMPARE(rangeLines.size(), 2);
        // The low bound comes first: 4.5 lies between the points for 4.0 and 5.0, and 5.5 between
        // those for 5.0 and 6.0. Drawing the bounds in the other order would fail here.
        QVERIFY(rangeLines[0] < points[0].y() && rangeLines[0] > points[2].y());
        QVERIFY(rangeLines[1] < points[2].y() && rangeLines[1] > points[1].y());
    }

    void subreportsTakeTheirValuesAndLinks()
    {
        LoadReport(fixture(QStringLiteral("Subreports.RPT")), {QStringLiteral("03/02/2026"), QStringLiteral("03/03/2026")});
        // The nested report gets its own values by name, after the main report is loaded and
        // before the pages are laid out.
        LoadSubreport(QStringLiteral("notes.RPT"), {QStringLiteral("Checked against the ledger"), QStringLiteral("M. SANTOS"),
                                                    QStringLiteral("ignored")});
        QVERIFY(matchesReference(dumpOfCurrentReport(), QStringLiteral("subreports")));
    }

    // The margins leave 80 of the page's height of 100. The header of 14 and four details of 16
    // take 78, so the footer of 14 no longer fits and moves to page 2. There it must stand under a
    // repeated header for March 2, still with that day's count and date, although the next row
    // already belongs to March 3.
    void aFooterPushedToANewPageRepeatsItsOwnHeaderAndKnowsItsPage()
    {
        QTemporaryDir dir;
        LoadReport(writeTemplate(dir, R"(<report paper="Custom" width="200" height="100" margins="10">
            <data>SELECT ChargeDate, Amount FROM STATION..tbFixtureCharges WHERE ChargeID &lt;= 6 ORDER BY ChargeID</data>
            <total name="Count" function="count" reset="Day"/>
            <group name="Day" key="{ChargeDate|MM/dd/yyyy}" repeat-header="true">
              <header height="14"><text height="12">{ChargeDate|MM/dd/yyyy}</text></header>
              <footer height="14"><text height="12">{#Count} on {ChargeDate|MM/dd/yyyy}, page {$Page}</text></footer>
            </group>
            <detail height="16"><text height="12">{Amount|0.00}</text></detail>
          </report>)"),
                   {});
        const auto pages = CurrentReport()->pages(m_db.conn());
        QVERIFY(pages->pageCount() >= 2);
        const auto &second = pages->pages.at(1).items;
        QCOMPARE(second.at(0).text, QStringLiteral("03/02/2026"));
        QCOMPARE(second.at(1).text, QStringLiteral("4 on 03/02/2026, page 2"));
    }

    // A count of values leaves out empty text as well as Nulls.
    void aCountOfValuesPassesOverEmptyText()
    {
        QTemporaryDir dir;
        LoadReport(writeTemplate(dir, R"(<report>
            <data>SELECT 'x' AS Mark UNION ALL SELECT '' UNION ALL SELECT NULL UNION ALL SELECT 'y'</data>
            <total name="Marked" function="count" value="{Mark}"/>
            <report-footer height="12"><text height="12">{#Marked} marked</text></report-footer>
          </report>)"),
                   {});
        const auto items = CurrentReport()->pages(m_db.conn())->pages.at(0).items;
        // Of the four rows 'x', '', NULL and 'y', two hold a value that counts.
        QCOMPARE(items.last().text, QStringLiteral("2 marked"));
    }

    // A column that keeps a form's answers as an item list prints item by item; past the last, and for
    // a column of one character, nothing.
    void anItemFormatPrintsOneItemOfAList()
    {
        QTemporaryDir dir;
        // In the first row ":;" stands before each item, so item 1 is Y, 2 is N and 3 is NO
        // ALLERGY. The last field also shows that the format name may be in capitals with a blank
        // before the number.
        LoadReport(writeTemplate(dir, R"(<report>
            <data>SELECT ':;Y:;N:;NO ALLERGY' AS Answers UNION ALL SELECT 'Y'</data>
            <detail height="12"><text height="12">[{Answers|item:1}] [{Answers|item:3}] [{Answers|item:4}] [{Answers|ITEM: 2}]</text></detail>
          </report>)"),
                   {});
        const auto items = CurrentReport()->pages(m_db.conn())->pages.at(0).items;
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).text, QStringLiteral("[Y] [NO ALLERGY] [] [N]"));
        QCOMPARE(items.at(1).text, QStringLiteral("[] [] [] []"));
    }

    // Values of three different types are passed to a template that declares no parameter fields,
    // and loading must still succeed.
    void aTemplateWithoutFieldsTakesAnyValues()
    {
        QTemporaryDir dir;
        LoadReport(writeTemplate(dir, "<report><detail height=\"12\"><text height=\"12\">Plain</text></detail></report>"),
                   {QStringLiteral("x"), 1, QDate(2026, 1, 1)});
        QCOMPARE(CurrentReport()->pages(m_db.conn())->pages.at(0).items.at(0).text, QStringLiteral("Plain"));
    }

    void growingTextPushesTheNextRowDown()
    {
        QTemporaryDir dir;
        LoadReport(writeTemplate(dir, "<report><data>SELECT Department, Amount FROM STATION..tbFixtureCharges WHERE "
                                      "ChargeID &lt;= 2 ORDER BY ChargeID</data><detail height=\"12\"><text width=\"60\" "
                                      "height=\"12\" grow=\"true\">{Department} and a remark long enough to wrap over "
                                      "several lines</text></detail></report>"),
                   {});
        const auto items = CurrentReport()->pages(m_db.conn())->pages.at(0).items;
        QCOMPARE(items.size(), 2);
        // The declared height is 12, so a height above 24 shows that the text grew past two lines.
        // It remains one item, and the next row has to begin exactly at its lower edge.
        QVERIFY(items.at(0).rect.height() > 24);
        QCOMPARE(items.at(1).rect.top(), items.at(0).rect.bottom());
    }

    void aBadValueForAFieldIsRefused_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("message");
        QTest::newRow("date") << QVariantList{QStringLiteral("13/45/2026")}
                              << QStringLiteral("The value \"13/45/2026\" is not a date for the parameter field \"From\" of the "
                                                "report \"Charges.RPT\".");
        // The five values have the same shape as those of parameters_long_list, with "two" in the
        // place of the whole number 2.
        QTest::newRow("integer") << QVariantList{QStringLiteral("X"), QStringLiteral("S"), QStringLiteral("H"),
                                                 QStringLiteral("03/01/2026"), QStringLiteral("two")}
                                 << QStringLiteral("The value \"two\" is not a whole number for the parameter field \"Copies\" "
                                                   "of the report \"Parameters.RPT\".");
    }

    void aBadValueForAFieldIsRefused()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, message);
        // The number of values also picks the template: the date row has one and goes to
        // Charges.RPT, the integer row has five and goes to Parameters.RPT. A new row with a
        // single value would be run against Charges.RPT.
        const QString file = fixture(values.size() == 1 ? QStringLiteral("Charges.RPT") : QStringLiteral("Parameters.RPT"));
        MessageScript script;
        // The expected message has to be registered before the load, because the box is shown from
        // within the catch block. The closing sentence about the IT department is not part of the
        // row's text and is added here.
        script.expectMessage(message + QStringLiteral("\r\n\r\nPlease notify your IT department."),
                             QStringLiteral("Notification"), ui::Icon::Information);
        try {
            LoadReport(file, values);
        } catch (const std::exception &e) {
            ui::ShowErrorMessage(e);
        }
        QVERIFY(script.done());
    }

    void outputsDrawTheLaidOutPages()
    {
        LoadReport(fixture(QStringLiteral("Charges.RPT")), {QStringLiteral("03/02/2026"), QStringLiteral("03/04/2026")});
        const auto pages = CurrentReport()->pages(m_db.conn());

        const QImage image = renderPage(*pages, 0, 72);
        QCOMPARE(image.size(), QSize(360, 320));
        // Looks for at least one pixel darker than mid-grey, so faint edges do not count as ink.
        // QRect::bottom() and right() are the last row and column inside the area, hence the <= in
        // both loops; a height of 14 from 20 covers rows 20 to 33.
        const auto inked = [&](const QRect &area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        return true;
            return false;
        };
        QVERIFY(inked(QRect(20, 20, 320, 14)));      // the report header
        QVERIFY(!inked(QRect(0, 0, 360, 18)));       // the top margin
        QVERIFY(!inked(QRect(0, 304, 360, 16)));     // the bottom margin

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("charges.pdf"));
        writePdf(*pages, pdf);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // Counts the page objects in the raw PDF. The word boundary keeps out "/Type /Pages", the
        // node of the page tree, which would otherwise add to the count. Latin-1 maps every byte
        // to one character, so binary streams in the file do no harm.
        QCOMPARE(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))),
                 pages->pageCount());
    }
};

SURGIVANT_TEST_MAIN(tst_ReportLayout)
#include "tst_ReportLayout.moc"
