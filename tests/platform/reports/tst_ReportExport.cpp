/*
 * Writes reports as workbooks, Rich Text and PDF and reads the files back with outside programs,
 * so that an error in a writer cannot be hidden by the same error in its reader. The documents are
 * either built by hand from positioned texts and rules, or laid out from a template on the demo
 * database. Their bytes go into one temporary folder that the tests share, and come back as rows,
 * paragraphs or plain text to compare with what was printed. Tests on a template open and fill a
 * database of their own before the layout, since the layout runs the queries. Several tests work
 * cell by cell or page by page and rely on earlier size checks before they index.
 */
#include "ExportReaders.h"
#include "PageDocument.h"
#include "PageOutput.h"
#include "Report.h"
#include "ReportCells.h"
#include "ReportEngine.h"
#include "ReportError.h"
#include "ReportExport.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QFile>
#include <QJsonObject>
#include <QLocale>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace reports;
using namespace export_readers;

namespace {

const QString programFolder = QStringLiteral(SURGIVANT_PROGRAM_FOLDER);
const QString address = QStringLiteral("1200 Riverside Avenue, Northfield");

// Places one text in a box 12 points high. The kind, the date and the text-value mark keep their
// defaults, so an amount or a code made here is judged by its characters alone: "10001" becomes a
// number in the sheet.
PageDocument::Item text(qreal x, qreal y, qreal width, const QString &t, Qt::Alignment align = Qt::AlignLeft,
                        bool bold = false)
{
    PageDocument::Item item;
    item.rect = QRectF(x, y, width, 12);
    item.text = t;
    item.style.align = align;
    item.style.bold = bold;
    return item;
}

// Runs from margin to margin of a 612-point page: 36 at the left, 612 - 36 = 576 at the right. It
// carries no text and must leave no row behind in an export.
PageDocument::Item rule(qreal y)
{
    PageDocument::Item item;
    item.kind = PageDocument::Item::Kind::Line;
    item.line = QLineF(36, y, 576, y);
    return item;
}

// Two pages of a small charge list: headings, codes, amounts, a rule and a total.
PageDocument chargeList()
{
    PageDocument doc;
    doc.pageSize = QSizeF(612, 792);
    for (int p = 0; p < 2; ++p) {
        PageDocument::Page page;
        page.items = {text(36, 36, 540, QStringLiteral("CHARGES"), Qt::AlignHCenter, true),
                      text(36, 60, 80, QStringLiteral("Code"), Qt::AlignLeft, true),
                      text(116, 60, 300, QStringLiteral("Item")),
                      text(416, 60, 80, QStringLiteral("Amount"), Qt::AlignRight),
                      rule(74)};
        // "0012" and "10001" are a pair: the first has to stay text to keep its zeros, the second
        // reads as a number.
        const QStringList codes = p == 0 ? QStringList{QStringLiteral("0012"), QStringLiteral("10001")}
                                         : QStringList{QStringLiteral("50003")};
        // Braces and the backslash are control characters in Rich Text and have to be escaped
        // there. The dash, the ñ and the curved apostrophe on page two lie outside ASCII, so they
        // test the character encoding of each format.
        const QStringList items = p == 0 ? QStringList{QStringLiteral("Gauze {sterile}"), QStringLiteral("Paracetamol \\ 500 mg")}
                                         : QStringList{QStringLiteral("Suture, silk 2-0 – señora’s")};
        const QStringList amounts = p == 0 ? QStringList{QStringLiteral("1,234.50"), QStringLiteral("-3.25")}
                                           : QStringList{QStringLiteral("42")};
        // Lines are 14 points apart. For i = 1 the code and the amount start at 94 and the item at
        // 95, so a difference of 1 has to join texts into a line while one of 14 has to part them.
        for (int i = 0; i < codes.size(); ++i) {
            // A text set a point lower still belongs to its line.
            page.items.append(text(36, 80 + i * 14, 80, codes.at(i)));
            page.items.append(text(116, 81 + i * 14, 300, items.at(i)));
            page.items.append(text(416, 80 + i * 14, 80, amounts.at(i), Qt::AlignRight));
        }
        // The box spans 36 to 416, across the first two columns and up to the edge of the amounts.
        // In a sheet it belongs to the column where it starts.
        if (p == 1)
            page.items.append(text(36, 200, 380, QStringLiteral("Total: 3 items"), Qt::AlignLeft, true));
        page.items.append(text(416, 740, 160, QStringLiteral("Page %1 of 2").arg(p + 1), Qt::AlignRight));
        doc.pages.append(page);
    }
    return doc;
}

// A template of the Reports folder laid out on the database.
std::shared_ptr<const PageDocument> laidOut(TestDatabase &db, const QString &report, const QVariantList &values)
{
    setContext({&db.conn(), {}, {}, nullptr});
    LoadReport(programFolder + QStringLiteral("\\Reports\\") + report, values);
    std::shared_ptr<const PageDocument> pages = CurrentReport()->pages(db.conn());
    resetEngine();
    return pages;
}

// Full pages of 9-point lines, 12 points apart down to the footer at the bottom margin.
PageDocument fullPages()
{
    // The 56 lines start at 60 and the last at 60 + 55 * 12 = 720, ending at 732. The footer runs
    // from 744 to 756, which is 792 less a margin of 36, so there is hardly any height to spare
    // for an export that sets its lines taller.
    PageDocument doc;
    doc.pageSize = QSizeF(612, 792);
    for (int p = 0; p < 2; ++p) {
        PageDocument::Page page;
        page.items.append(text(36, 36, 540, QStringLiteral("PATIENTS OF THE DAY"), Qt::AlignHCenter, true));
        for (int i = 0; i < 56; ++i) {
            // Numbering goes on across the pages: page one ends with 56 and page two starts with
            // 57, so each record's text occurs once.
            page.items.append(text(36, 60 + i * 12, 60, QString::number(p * 56 + i + 1), Qt::AlignRight));
            page.items.append(text(116, 60 + i * 12, 300, QStringLiteral("Patient %1").arg(p * 56 + i + 1)));
        }
        page.items.append(text(416, 744, 160, QStringLiteral("Page %1 of 2").arg(p + 1), Qt::AlignRight));
        doc.pages.append(page);
    }
    return doc;
}

// The OR logbook of November 2026, numbered from case 41.
QVariantList logbookValues()
{
    return {QDate(2026, 11, 1), QDate(2026, 11, 30), 41, QStringLiteral("Santos, Maria")};
}

QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    // A file that cannot be opened or takes fewer bytes than given yields an empty name, which the
    // readers then fail on. The destructor closes the file before the caller goes on, so an
    // outside reader finds all of its bytes.
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return {};
    return f.fileName();
}

} // namespace

// The folder lives as long as the test object, so files stay until the run ends and a name used
// again replaces the earlier file. No database is shared: tests that need one create it locally.
class tst_ReportExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void init() { core::resetProcessState(); }

    // A text counts as a number only if the number can be shown again exactly as printed. The last
    // two columns record the print: "1,234.50" is grouped with 2 decimals, "42" is ungrouped with
    // none.
    void numbersAreReadAsTheyWerePrinted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<int>("decimals");
        QTest::newRow("amount") << "1,234.50" << true << 1234.5 << true << 2;
        QTest::newRow("negative") << "-3.25" << true << -3.25 << false << 2;
        QTest::newRow("count") << "42" << true << 42.0 << false << 0;
        QTest::newRow("zero point") << "0.5" << true << 0.5 << false << 1;
        QTest::newRow("grouped millions") << "12,345,678" << true << 12345678.0 << true << 0;
        // As a number this would become 12 and lose its zeros; "0.5" above is accepted because its
        // zero stands right before the point.
        QTest::newRow("code with a leading zero") << "0012" << false << 0.0 << false << 0;
        // Groups have to be of three digits, so a comma before two digits marks something other
        // than an amount.
        QTest::newRow("misplaced separator") << "12,34" << false << 0.0 << false << 0;
        QTest::newRow("date") << "03/02/2026" << false << 0.0 << false << 0;
        // Spreadsheets keep 15 significant digits, so a sixteenth could change when read as a
        // number. Such long codes stay text.
        QTest::newRow("sixteen digits") << "1234567890123456" << false << 0.0 << false << 0;
        QTest::newRow("words") << "Total: 3" << false << 0.0 << false << 0;
        QTest::newRow("empty") << "" << false << 0.0 << false << 0;
    }

    void numbersAreReadAsTheyWerePrinted()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        QFETCH(bool, grouped);
        QFETCH(int, decimals);
        const NumberText n = readNumber(text);
        QCOMPARE(n.isNumber, isNumber);
        // The remaining columns are only fillers for texts that are no numbers, so they are not
        // compared.
        if (isNumber) {
            QCOMPARE(n.value, value);
            QCOMPARE(n.grouped, grouped);
            QCOMPARE(n.decimals, decimals);
        }
    }

    void theWorkbookHoldsEachLineInARowAndEachPlaceInAColumn()
    {
        // A colon and a slash are not allowed in an Excel sheet name. Both must go, and the colon
        // together with the space after it may leave only one space.
        const QString file = write(m_dir, QStringLiteral("charges.xls"), excelWorkbook(chargeList(), QStringLiteral("Charges: March/2026")));
        const QJsonArray book = readWorkbook(file);
        QCOMPARE(book.size(), 1);
        QCOMPARE(book.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Charges March 2026"));
        const QList<QStringList> rows = sheetRows(book, 0);
        // Both pages follow one another on a single sheet, five rows each, and neither the rule
        // nor the gaps between lines make a row. The three columns come from the left edges 36,
        // 116 and 416: the centred heading lands in the first because its box starts there, the
        // page number in the third.
        QCOMPARE(rows, (QList<QStringList>{
                           {QStringLiteral("CHARGES"), QString(), QString()},
                           {QStringLiteral("Code"), QStringLiteral("Item"), QStringLiteral("Amount")},
                           {QStringLiteral("0012"), QStringLiteral("Gauze {sterile}"), QStringLiteral("=1234.5")},
                           {QStringLiteral("=10001"), QStringLiteral("Paracetamol \\ 500 mg"), QStringLiteral("=-3.25")},
                           {QString(), QString(), QStringLiteral("Page 1 of 2")},
                           {QStringLiteral("CHARGES"), QString(), QString()},
                           {QStringLiteral("Code"), QStringLiteral("Item"), QStringLiteral("Amount")},
                           {QStringLiteral("=50003"), QStringLiteral("Suture, silk 2-0 – señora’s"), QStringLiteral("=42")},
                           {QStringLiteral("Total: 3 items"), QString(), QString()},
                           {QString(), QString(), QStringLiteral("Page 2 of 2")},
                       }));
    }

    void aWorkbookReportOfTheHospitalDatabase()
    {
        TestDatabase db;
        QVERIFY(db.open());
        QVERIFY(db.loadDemo());
        const std::shared_ptr<const PageDocument> pages = laidOut(db, QStringLiteral("ProcedureRoom.RPT"),
                                                                  {QStringLiteral("Mercy Valley General Hospital"), address});
        const QString file = m_dir.filePath(QStringLiteral("rooms.xls"));
        exportReport(*pages, ExportFormat::Excel, file, QStringLiteral("Procedures per OR Room"));
        const QList<QStringList> rows = sheetRows(readWorkbook(file), 0);
        QStringList flat;
        for (const QStringList &r : rows) {
            QStringList cells = r;
            // Dropping the empty cells leaves the texts of a row in order, so the expectations do
            // not depend on which column the layout gave each of them.
            cells.removeAll(QString());
            flat.append(cells.join(u'|'));
        }
        for (const char *expected : {"Mercy Valley General Hospital", "PROCEDURES PER OR ROOM", "Code|Procedure",
                                     "OR 1|Active", "ORP001|APPENDECTOMY", "Procedures assigned: 3", "OR 4|Inactive",
                                     "Total procedure assignments: 8"})
            QVERIFY2(flat.contains(QLatin1String(expected)), expected);
        // Beyond being present, the room's line must come before its procedures.
        QVERIFY(flat.indexOf(QStringLiteral("OR 1|Active")) < flat.indexOf(QStringLiteral("ORP001|APPENDECTOMY")));
    }

    // Every printed text stands whole in its cell, codes of the data as text and amounts as numbers,
    // in columns as wide as the column-info records make them.
    void theStationsReportsExportEveryColumnReadably_data()
    {
        // The last column tells whether the report prints dates as data, which decides if the
        // sheet must contain date cells or must have none.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("datesPrinted");
        QTest::newRow("stock monitoring") << "StockMonitoring.RPT" << QVariantList{QStringLiteral("OS")} << false;
        QTest::newRow("nurse log") << "NurseLogs.RPT"
                                   << QVariantList{QStringLiteral("Mercy Valley General Hospital"), QString(),
                                                   QStringLiteral("V"), QDate(2026, 3, 2), QDate(2026, 3, 6),
                                                   QStringLiteral("1001"), QString()}
                                   << true;
    }
    void theStationsReportsExportEveryColumnReadably()
    {
        QFETCH(QString, report);
        QFETCH(QVariantList, values);
        QFETCH(bool, datesPrinted);
        TestDatabase db;
        QVERIFY(db.open());
        QVERIFY(db.loadDemo());
        const std::shared_ptr<const PageDocument> pages = laidOut(db, report, values);
        const QString file = m_dir.filePath(report + QStringLiteral(".xls"));
        exportReport(*pages, ExportFormat::Excel, file, report);
        const QJsonArray book = readWorkbook(file);
        QCOMPARE(book.size(), 1);
        const QJsonArray sheet = book.at(0).toObject().value(QStringLiteral("rows")).toArray();
        const QList<double> widths = sheetWidths(book, 0);
        // Rebuilds the grid from the same pages, which gives the row and column where each text is
        // expected. The equal line count checked next is what allows both to be indexed with the
        // same r.
        const ReportCells cells = ReportCells::from(*pages);
        QCOMPARE(sheet.size(), cells.lines.size());

        // These counts show that each branch was reached. Without them a sheet whose cells were
        // all skipped or all text would pass unnoticed.
        int codes = 0;
        int numbers = 0;
        int dates = 0;
        for (qsizetype r = 0; r < cells.lines.size(); ++r) {
            const QList<ReportCells::Cell> &line = cells.lines.at(r).cells;
            const QJsonArray row = sheet.at(r).toArray();
            for (qsizetype i = 0; i < line.size(); ++i) {
                const int column = line.at(i).column;
                // Texts that share a column on one line end up in one cell, whose content then
                // equals none of them alone. With columns 0, 2, 2, 5 the two in the middle are
                // passed over.
                const bool joined = (i > 0 && line.at(i - 1).column == column)
                                    || (i + 1 < line.size() && line.at(i + 1).column == column);
                if (joined)
                    continue;
                const PageDocument::Item &item = *line.at(i).item;
                const QString printed = item.text.trimmed();
                const QString where = QStringLiteral("\"%1\" in row %2, column %3").arg(printed).arg(r).arg(column);
                // Guards the indexing below and requires a width for each used column; sheetWidths
                // reports 0 where the sheet has no record for it.
                QVERIFY2(column < row.size() && column < widths.size() && widths.at(column) > 0, qPrintable(where));
                const QJsonArray cell = row.at(column).toArray();
                if (cell.at(0).toString() == u"date") {
                    // A day or time of the data, shown as it was printed.
                    ++dates;
                    QVERIFY2(item.date.isValid(), qPrintable(where));
                    // A date arrives as six numbers: year, month, day, hour, minute, second.
                    const QJsonArray t = cell.at(1).toArray();
                    // A time alone has no day; any day prints the same time.
                    const QDate day(t.at(0).toInt(), t.at(1).toInt(), t.at(2).toInt());
                    const QDateTime moment(day.isValid() ? day : QDate(2000, 1, 1),
                                           QTime(t.at(3).toInt(), t.at(4).toInt(), t.at(5).toInt()));
                    // Formatting the cell's moment with the item's own pattern must give the
                    // printed text back. The C locale keeps month names and AM/PM independent of
                    // the machine.
                    QCOMPARE(QLocale::c().toString(moment, item.datePattern), printed);
                    // A date too wide for its column is shown as a row of # signs, so one
                    // character is kept spare: the 10 of "03/02/2026" need a width of at least 11.
                    QVERIFY2(widths.at(column) >= printed.size() + 1, qPrintable(where));
                    continue;
                }
                const NumberText number = readNumber(printed);
                // The text-value mark wins over the look of the characters: a code made up of
                // digits stays text when the data holds it as text.
                if (number.isNumber && !item.textValue) {
                    ++numbers;
                    QVERIFY2(cell.at(0).toString() == u"number", qPrintable(where));
                    QCOMPARE(cell.at(1).toDouble(), number.value);
                    // A number does not run over into the next cell: its own must hold it.
                    QVERIFY2(widths.at(column) >= printed.size() + 1, qPrintable(where));
                    continue;
                }
                // A text that reads as a number gets here only through the text-value mark, so
                // this counts the codes that were kept as text.
                codes += number.isNumber ? 1 : 0;
                QVERIFY2(cell.at(0).toString() == u"text", qPrintable(where));
                QCOMPARE(cell.at(1).toString(), printed);
                // A text may run over the empty cells after it.
                const int next = i + 1 < line.size() ? line.at(i + 1).column : int(widths.size());
                double room = 0;
                for (int c = column; c < next; ++c)
                    room += widths.at(c);
                QVERIFY2(room >= printed.size() || next == widths.size(), qPrintable(where));
            }
        }
        QVERIFY(codes > 0);
        QVERIFY(numbers > 0);
        QCOMPARE(dates > 0, datesPrinted);
    }

    // Long and wide texts continue the shared strings over several records, many of them fill several
    // index buckets, a report past a sheet's last row goes on in another, and a workbook that big needs
    // the allocation table's extension.
    void aLongReportKeepsEveryText()
    {
        PageDocument doc;
        doc.pageSize = QSizeF(612, 792);
        // A workbook record holds at most 8224 bytes. This text has 9005 characters of one byte
        // each, as é still fits Latin-1, and so must be split over two records.
        const QString longLatin = QString(9000, u'a') + QStringLiteral("é end");
        // This character needs two bytes, so 6004 characters take 12008 bytes. The split must not
        // fall inside a character, and the rest has to go on in the same width.
        const QString longWide = QString(6000, QChar(0x20B1)) + QStringLiteral(" end");
        // A sheet of this format ends at 65536 rows, so 20 lines are left over for a second one.
        constexpr int lines = 65536 + 20;
        PageDocument::Page page;
        page.items.append(text(36, 0, 500, longLatin));
        page.items.append(text(36, 20, 500, longWide));
        // Starts at 2 because the long texts take the first two lines. The line number makes each
        // text different; equal ones would share a single entry and the string table would stay
        // small.
        for (int i = 2; i < lines; ++i)
            page.items.append(text(36, i * 20, 500, QStringLiteral("line %1 %2").arg(i).arg(QString(100, u'x'))));
        doc.pages.append(page);
        const QByteArray data = excelWorkbook(doc, QStringLiteral("Log"));
        // The file header lists 109 sectors of the allocation table, each with 128 entries for
        // sectors of 512 bytes: 109 * 128 * 512 = 7,143,424 bytes. Only a larger file needs the
        // extension, so this check keeps the test from missing its purpose if the texts are ever
        // shortened.
        QVERIFY(data.size() > 109 * 128 * 512);
        const QJsonArray book = readWorkbook(write(m_dir, QStringLiteral("long.xls"), data));
        QCOMPARE(book.size(), 2);
        QCOMPARE(book.at(1).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Log (2)"));
        const QList<QStringList> first = sheetRows(book, 0);
        const QList<QStringList> second = sheetRows(book, 1);
        QCOMPARE(first.size(), 65536);
        QCOMPARE(second.size(), 20);
        QCOMPARE(first.at(0).at(0), longLatin);
        QCOMPARE(first.at(1).at(0), longWide);
        // Each line is one row, so the row index equals the line number. The last line is 65555
        // and sits at index 65555 - 65536 = 19 of the second sheet.
        QCOMPARE(first.at(40000).at(0), QStringLiteral("line 40000 ") + QString(100, u'x'));
        QCOMPARE(second.last().at(0), QStringLiteral("line %1 ").arg(lines - 1) + QString(100, u'x'));
    }

    void anEmptyReportIsAnEmptySheet()
    {
        PageDocument doc;
        doc.pageSize = QSizeF(612, 792);
        // The page is there but has no items. The workbook must still contain one sheet, as a file
        // without any is not valid, and the empty title must not stop the export.
        doc.pages.append(PageDocument::Page());
        const QJsonArray book = readWorkbook(write(m_dir, QStringLiteral("empty.xls"), excelWorkbook(doc, QString())));
        QCOMPARE(book.size(), 1);
        QVERIFY(sheetRows(book, 0).isEmpty());
        QVERIFY(readRichText(write(m_dir, QStringLiteral("empty.rtf"), richText(doc))).trimmed().isEmpty());
    }

    void richTextHoldsTheLinesOfEachPage()
    {
        const QByteArray rtf = richText(chargeList());
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
        // The break belongs to the first paragraph of a new page, so two pages have one; a second
        // would put a blank page somewhere.
        QCOMPARE(rtf.count("\\pagebb"), 1);
        const QString plain = readRichText(write(m_dir, QStringLiteral("charges.rtf"), rtf));
        QStringList lines;
        // Tabs and padding become single spaces and blank lines drop out, which leaves the words
        // and their lines to compare. Unlike in the sheet, amounts keep their printed form,
        // "1,234.50".
        for (const QString &line : plain.split(u'\n'))
            if (!line.simplified().isEmpty())
                lines.append(line.simplified());
        QCOMPARE(lines, (QStringList{QStringLiteral("CHARGES"), QStringLiteral("Code Item Amount"),
                                     QStringLiteral("0012 Gauze {sterile} 1,234.50"),
                                     QStringLiteral("10001 Paracetamol \\ 500 mg -3.25"), QStringLiteral("Page 1 of 2"),
                                     QStringLiteral("CHARGES"), QStringLiteral("Code Item Amount"),
                                     QStringLiteral("50003 Suture, silk 2-0 – señora’s 42"), QStringLiteral("Total: 3 items"),
                                     QStringLiteral("Page 2 of 2")}));
    }

    // A text that wraps on paper belongs to its record: the sheet keeps it on the record's row, the
    // Rich Text in the record's paragraph, the rest of it on the paragraph's next line at its own tab.
    void aWrappedTextStaysWithItsRecord_data()
    {
        // The record is a text that stands on the row in question; the wrapped texts are given
        // whole, as they read before the paper breaks them.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("wrapped");
        QTest::newRow("OR logbook") << "OR Logbook_Part1.rpt" << logbookValues() << "Tolentino, Arturo Garcia"
                                    << QStringList{QStringLiteral("Coronary artery disease, three vessels"),
                                                   QStringLiteral("OR 3 (CARDIO)")};
        QTest::newRow("OR report") << "ORReport.rpt" << QVariantList{QDate(2026, 12, 1), QDate(2026, 12, 26)}
                                   << "Santos, Carlos Garcia" << QStringList{QStringLiteral("Local anesthesia with sedation")};
    }
    void aWrappedTextStaysWithItsRecord()
    {
        QFETCH(QString, report);
        QFETCH(QVariantList, values);
        QFETCH(QString, record);
        QFETCH(QStringList, wrapped);
        TestDatabase db;
        QVERIFY(db.open());
        QVERIFY(db.loadDemo());
        const std::shared_ptr<const PageDocument> pages = laidOut(db, report, values);

        const QString xls = m_dir.filePath(report + QStringLiteral(".xls"));
        exportReport(*pages, ExportFormat::Excel, xls, report);
        const QList<QStringList> rows = sheetRows(readWorkbook(xls), 0);
        // Gives the index of the first row with a cell equal to the whole text, or rows.size() if
        // there is none. A wrapped text that was cut into two cells is therefore not found.
        const auto rowOf = [&](const QString &t) {
            return std::find_if(rows.begin(), rows.end(), [&](const QStringList &r) { return r.contains(t); }) - rows.begin();
        };
        const qsizetype row = rowOf(wrapped.first());
        QVERIFY(row < rows.size());
        QVERIFY2(rows.at(row).contains(record), qPrintable(rows.at(row).join(u'|')));
        for (const QString &t : wrapped)
            QCOMPARE(rowOf(t), row);

        const QString rtf = m_dir.filePath(report + QStringLiteral(".rtf"));
        exportReport(*pages, ExportFormat::RichText, rtf, report);
        const QList<RichTextParagraph> paragraphs = readRichTextStructure(rtf).paragraphs;
        // Here contains() searches within a line, since a line is one string with its tabs. The
        // second condition picks the paragraph where the record wraps, not one that only names it.
        const auto paragraph = std::find_if(paragraphs.begin(), paragraphs.end(), [&](const RichTextParagraph &p) {
            return p.lines.first().contains(record) && p.lines.size() > 1;
        });
        QVERIFY(paragraph != paragraphs.end());
        QCOMPARE(paragraph->lines.size(), 2);
        // Splitting at the tabs numbers the pieces by tab position, so the same index in both
        // lines means the same column.
        const QStringList first = paragraph->lines.at(0).split(u'\t');
        const QStringList second = paragraph->lines.at(1).split(u'\t');
        for (const QString &t : wrapped) {
            // Looks for the piece that starts the wrapped text and ends at a word: if "OR 3
            // (CARDIO)" breaks after "OR 3", then "OR 3 " is its beginning. The space in the
            // comparison rules out a piece cut within a word and the unbroken text itself.
            const qsizetype at = std::find_if(first.begin(), first.end(), [&](const QString &s) {
                                     return !s.isEmpty() && t.startsWith(s + u' ');
                                 }) - first.begin();
            // The second line may have fewer tabs than the first, so the index is checked against
            // both before use.
            QVERIFY2(at < first.size() && at < second.size(), qPrintable(t));
            QCOMPARE(first.at(at) + u' ' + second.at(at), t);
        }
    }

    // A word processor breaks the pages where the report does: the tabs and the end of each
    // paragraph are in its texts' size, and the lines of each page fit between its margins.
    void richTextPagesBreakWhereTheReportsDo_data()
    {
        // The first row names no report; the test then takes the hand-made full pages and opens no
        // database.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("full pages") << QString() << QVariantList();
        QTest::newRow("OR logbook") << "OR Logbook_Part1.rpt" << logbookValues();
        QTest::newRow("nurse log") << "NurseLogs.RPT"
                                   << QVariantList{QStringLiteral("Mercy Valley General Hospital"), address,
                                                   QStringLiteral("F"), QDate(2026, 3, 2), QDate(2026, 3, 6),
                                                   QString(), QString()};
    }
    void richTextPagesBreakWhereTheReportsDo()
    {
        QFETCH(QString, report);
        QFETCH(QVariantList, values);
        TestDatabase db;
        PageDocument doc = fullPages();
        if (!report.isEmpty()) {
            QVERIFY(db.open());
            QVERIFY(db.loadDemo());
            // Copies the document, as the shared pointer returned here is gone at the end of the
            // statement.
            doc = *laidOut(db, report, values);
        }
        const RichTextFile rtf = readRichTextStructure(write(m_dir, QStringLiteral("pages.rtf"), richText(doc)));
        QVERIFY(!rtf.paragraphs.isEmpty());
        // Pages count from 0, so the last paragraph's page plus one is the number of pages. Since
        // that number only grows along the file, this also keeps the index into used within its
        // range.
        QCOMPARE(rtf.paragraphs.last().page + 1, doc.pageCount());
        QList<int> used(doc.pageCount(), 0);
        for (const RichTextParagraph &p : rtf.paragraphs) {
            const QString where = QStringLiteral("\"%1\" on page %2").arg(p.lines.join(u'|')).arg(p.page + 1);
            const int size = *std::max_element(p.textSizes.begin(), p.textSizes.end());
            // A line is as tall as the largest thing on it, tabs and paragraph end included. A
            // mark left at a bigger default size would stretch each line and push the last ones
            // onto a further page.
            for (int mark : p.markSizes)
                QVERIFY2(mark <= size, qPrintable(where));
            // A line is exactly as tall as a negative spacing says, else at least its font's height.
            const int natural = qRound(1.15 * size * 10);
            // For that text a spacing of -240 gives exactly 240, a spacing of 200 gives 207
            // because the font needs more, and 0 gives 207 as well.
            const int line = p.lineSpacing < 0 ? -p.lineSpacing : std::max(p.lineSpacing, natural);
            // An exact spacing below the font size, 180 twips for 9 points, would cut off the
            // letters. It would also make the page seem to fit when its text is not readable.
            QVERIFY2(line >= size * 10, qPrintable(where));
            used[p.page] += p.spaceBefore + line * int(p.lines.size());
        }
        // The sum must stay within the paper less both margins; a page of 792 points is 792 * 20 =
        // 15840 twips high before they are taken off. Anything above that moves a line to the next
        // page, and the breaks no longer match the report's.
        for (int page = 0; page < used.size(); ++page)
            QVERIFY2(used.at(page) <= rtf.paperHeight - rtf.marginTop - rtf.marginBottom,
                     qPrintable(QStringLiteral("page %1: %2 twips").arg(page + 1).arg(used.at(page))));
    }

    // The days and times of the data are date cells shown as they were printed, so a sheet sorts and
    // filters by them; a date heading across the page and the print date within a footer's words stay
    // text.
    void theReportsDatesAreDateCells_data()
    {
        // The date column is written the way sheetRows gives it, with "@" for a date cell; the
        // heading has no mark because it has to stay text.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("heading");
        QTest::newRow("OR logbook") << "OR Logbook_Part1.rpt" << logbookValues() << "Tolentino, Arturo Garcia"
                                    << "@2026-11-10" << "mm/dd/yyyy" << "November 2026";
        QTest::newRow("time and motion") << "TimeNMotion.RPT" << QVariantList{QDate(2026, 11, 1), QDate(2026, 11, 30)}
                                         << "Sarmiento, Nestor Aquino" << "@2026-11-03 09:00:00"
                                         << "mm/dd/yyyy hh:mm AM/PM" << "11/01/2026 to 11/30/2026";
    }
    void theReportsDatesAreDateCells()
    {
        QFETCH(QString, report);
        QFETCH(QVariantList, values);
        QFETCH(QString, record);
        QFETCH(QString, date);
        QFETCH(QString, format);
        QFETCH(QString, heading);
        TestDatabase db;
        QVERIFY(db.open());
        QVERIFY(db.loadDemo());
        const QString file = m_dir.filePath(report + QStringLiteral(".xls"));
        exportReport(*laidOut(db, report, values), ExportFormat::Excel, file, report);
        const QJsonArray book = readWorkbook(file);
        const QList<QStringList> rows = sheetRows(book, 0);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const QStringList &r) { return r.contains(record); });
        QVERIFY(row != rows.end());
        // sheetRows keeps empty cells, so an index found in its rows is also the column in the
        // sheet and can be handed to dateFormat.
        const int column = int(row->indexOf(date));
        QVERIFY2(column >= 0, qPrintable(row->join(u'|')));
        QCOMPARE(dateFormat(book, 0, int(row - rows.begin()), column), format);
        QVERIFY(std::any_of(rows.begin(), rows.end(), [&](const QStringList &r) { return r.contains(heading); }));
        const QStringList &footer = rows.at(rows.size() - 1);
        // A date cell would read "@" at the start, so finding the word "Printed" first shows that
        // the footer is still text.
        QVERIFY(std::any_of(footer.begin(), footer.end(), [](const QString &c) { return c.startsWith(u"Printed "); }));
    }

    // Each date pattern of the templates in the format that shows the cell as printed; a day before
    // the sheet's first one, or a pattern no sheet shows alike, stays the printed text.
    void aDateIsShownAsItWasPrinted_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("format");
        // The moment has a day, a time and seconds, so each pattern shows what it keeps: a pattern
        // with only a day drops the time from the cell, one with only a time drops the day. The
        // seconds stay in the cell even where the pattern does not print them.
        const QDateTime evening(QDate(2026, 12, 20), QTime(19, 5, 30));
        // Qt tells months from minutes by case, MM and mm. A sheet's format writes both as mm and
        // takes it for minutes only next to hours or seconds.
        QTest::newRow("day and time") << "MM/dd/yyyy hh:mm AP" << evening << "@2026-12-20 19:05:30" << "mm/dd/yyyy hh:mm AM/PM";
        QTest::newRow("day") << "MM/dd/yyyy" << evening << "@2026-12-20" << "mm/dd/yyyy";
        QTest::newRow("time of day") << "hh:mm AP" << evening << "@19:05:30" << "hh:mm AM/PM";
        QTest::newRow("24-hour clock") << "HH:mm:ss" << evening << "@19:05:30" << "hh:mm:ss";
        // The backslash makes the comma a literal character in the sheet's format.
        QTest::newRow("month name") << "MMMM d, yyyy" << evening << "@2026-12-20" << "mmmm d\\, yyyy";
        QTest::newRow("weekday") << "dddd, MMMM d, yyyy" << evening << "@2026-12-20" << "dddd\\, mmmm d\\, yyyy";
        QTest::newRow("sortable day") << "yyyy-MM-dd" << evening << "@2026-12-20" << "yyyy-mm-dd";
        // The sheet's calendar counts a 29 February 1900 that did not exist, so day numbers before
        // 1 March 1900 are not read alike everywhere. Such a day is kept as its printed text.
        QTest::newRow("before the first day") << "MM/dd/yyyy" << QDateTime(QDate(1900, 2, 28), QTime(0, 0))
                                              << "02/28/1900" << "";
        QTest::newRow("milliseconds") << "hh:mm:ss.zzz" << evening << "19:05:30.000" << "";
        // Alone, mm would be taken for the month and show 12 in place of 05, so no format is given
        // and the cell holds the text.
        QTest::newRow("minutes alone") << "mm" << evening << "05" << "";
    }
    void aDateIsShownAsItWasPrinted()
    {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, moment);
        QFETCH(QString, cell);
        QFETCH(QString, format);
        PageDocument doc;
        doc.pageSize = QSizeF(612, 792);
        // The text, the moment and the pattern have to agree: the writer gets all three, and the
        // expected cell is derived from the same moment.
        PageDocument::Item item = text(36, 36, 200, QLocale::c().toString(moment, pattern));
        item.date = moment;
        item.datePattern = pattern;
        doc.pages.append(PageDocument::Page{{item}});
        const QJsonArray book = readWorkbook(write(m_dir, QStringLiteral("date.xls"), excelWorkbook(doc, QString())));
        QCOMPARE(sheetRows(book, 0), QList<QStringList>{{cell}});
        QCOMPARE(dateFormat(book, 0, 0, 0), format);
        // value(0) gives 0 when the sheet has no width records, so a missing one fails the check
        // instead of reading past the list.
        QVERIFY(sheetWidths(book, 0).value(0) >= item.text.size() + 1);
    }

    // A PDF, written or printed, gives its words back to a search and a copy: "fi" and "fl" as the
    // two letters, not as one ligature.
    void aPdfGivesItsWordsBack_data()
    {
        QTest::addColumn<bool>("printed");
        QTest::newRow("written") << false;
        QTest::newRow("printed to a PDF printer") << true;
    }
    void aPdfGivesItsWordsBack()
    {
        QFETCH(bool, printed);
        // "Northfield", "Butterfly" and "office" contain fi, fl and ffi within words, where fonts
        // like to join them; the last text has the three-letter forms on their own.
        const QStringList words{address, QStringLiteral("Butterfly flap, office fluid"), QStringLiteral("Suffix: ffi ffl")};
        PageDocument doc;
        doc.pageSize = QSizeF(612, 792);
        PageDocument::Page page;
        for (qsizetype i = 0; i < words.size(); ++i)
            page.items.append(text(36, 36 + i * 14, 400, words.at(i)));
        doc.pages.append(page);
        const QString file = m_dir.filePath(printed ? QStringLiteral("printed.pdf") : QStringLiteral("written.pdf"));
        if (printed) {
            // The second way goes through Qt's printer, so it meets the font handling of the print
            // path and not that of writePdf.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printDocument(doc, printer);
        } else {
            writePdf(doc, file);
        }
        const QString pdfText = readPdfText(file);
        for (const QString &w : words)
            QVERIFY2(pdfText.contains(w), qPrintable(pdfText));
        // The range covers the Latin ligature characters ff to st. The words above could be found
        // in one place and a ligature still remain in another, so the whole text is searched.
        QVERIFY(!pdfText.contains(QRegularExpression(QStringLiteral("[\\x{FB00}-\\x{FB06}]"))));
    }

    void anExportThatCannotBeWrittenFails_data()
    {
        // Three different failures: no name at all, a missing parent folder, and /proc, a virtual
        // file system of Linux that accepts no new files.
        QTest::addColumn<QString>("fileName");
        QTest::newRow("no name") << QString();
        QTest::newRow("a folder that does not exist") << QStringLiteral("/nonexistent-folder/report.xls");
        QTest::newRow("a place no file can be made") << QStringLiteral("/proc/report.rtf");
    }

    void anExportThatCannotBeWrittenFails()
    {
        QFETCH(QString, fileName);
        QVERIFY_THROWS_EXCEPTION(ReportError, exportReport(chargeList(), ExportFormat::RichText, fileName, QString()));
        // A failed export must leave no file behind under the requested name. With an empty name
        // there is nothing to look for.
        QVERIFY(fileName.isEmpty() || !QFile::exists(fileName));
    }
};

SURGIVANT_TEST_MAIN(tst_ReportExport)
#include "tst_ReportExport.moc"
