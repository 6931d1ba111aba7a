#include "ExportReaders.h"
#include "PageDocument.h"
#include "Report.h"
#include "ReportCells.h"
#include "ReportEngine.h"
#include "ReportError.h"
#include "ReportExport.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace reports;
using namespace export_readers;

namespace {

const QString programFolder = QStringLiteral(SURGIVANT_PROGRAM_FOLDER);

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
        const QStringList codes = p == 0 ? QStringList{QStringLiteral("0012"), QStringLiteral("10001")}
                                         : QStringList{QStringLiteral("50003")};
        const QStringList items = p == 0 ? QStringList{QStringLiteral("Gauze {sterile}"), QStringLiteral("Paracetamol \\ 500 mg")}
                                         : QStringList{QStringLiteral("Suture, silk 2-0 – señora’s")};
        const QStringList amounts = p == 0 ? QStringList{QStringLiteral("1,234.50"), QStringLiteral("-3.25")}
                                           : QStringList{QStringLiteral("42")};
        for (int i = 0; i < codes.size(); ++i) {
            // A text set a point lower still belongs to its line.
            page.items.append(text(36, 80 + i * 14, 80, codes.at(i)));
            page.items.append(text(116, 81 + i * 14, 300, items.at(i)));
            page.items.append(text(416, 80 + i * 14, 80, amounts.at(i), Qt::AlignRight));
        }
        if (p == 1)
            page.items.append(text(36, 200, 380, QStringLiteral("Total: 3 items"), Qt::AlignLeft, true));
        page.items.append(text(416, 740, 160, QStringLiteral("Page %1 of 2").arg(p + 1), Qt::AlignRight));
        doc.pages.append(page);
    }
    return doc;
}

QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return {};
    return f.fileName();
}

} // namespace

class tst_ReportExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void init() { core::resetProcessState(); }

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
        QTest::newRow("code with a leading zero") << "0012" << false << 0.0 << false << 0;
        QTest::newRow("misplaced separator") << "12,34" << false << 0.0 << false << 0;
        QTest::newRow("date") << "03/02/2026" << false << 0.0 << false << 0;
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
        if (isNumber) {
            QCOMPARE(n.value, value);
            QCOMPARE(n.grouped, grouped);
            QCOMPARE(n.decimals, decimals);
        }
    }

    void theWorkbookHoldsEachLineInARowAndEachPlaceInAColumn()
    {
        const QString file = write(m_dir, QStringLiteral("charges.xls"), excelWorkbook(chargeList(), QStringLiteral("Charges: March/2026")));
        const QJsonArray book = readWorkbook(file);
        QCOMPARE(book.size(), 1);
        QCOMPARE(book.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Charges March 2026"));
        const QList<QStringList> rows = sheetRows(book, 0);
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
        setContext({&db.conn(), {}, {}, nullptr});
        LoadReport(programFolder + QStringLiteral("\\Reports\\ProcedureRoom.RPT"),
                   {QStringLiteral("Mercy Valley General Hospital"), QStringLiteral("1200 Riverside Avenue, Northfield")});
        const std::shared_ptr<const PageDocument> pages = CurrentReport()->pages(db.conn());
        resetEngine();
        const QString file = m_dir.filePath(QStringLiteral("rooms.xls"));
        exportReport(*pages, ExportFormat::Excel, file, QStringLiteral("Procedures per OR Room"));
        const QList<QStringList> rows = sheetRows(readWorkbook(file), 0);
        QStringList flat;
        for (const QStringList &r : rows) {
            QStringList cells = r;
            cells.removeAll(QString());
            flat.append(cells.join(u'|'));
        }
        for (const char *expected : {"Mercy Valley General Hospital", "PROCEDURES PER OR ROOM", "Code|Procedure",
                                     "OR 1|Active", "ORP001|APPENDECTOMY", "Procedures assigned: 3", "OR 4|Inactive",
                                     "Total procedure assignments: 8"})
            QVERIFY2(flat.contains(QLatin1String(expected)), expected);
        QVERIFY(flat.indexOf(QStringLiteral("OR 1|Active")) < flat.indexOf(QStringLiteral("ORP001|APPENDECTOMY")));
    }

    // Every printed text stands whole in its cell, codes of the data as text and amounts as numbers,
    // in columns as wide as the column-info records make them.
    void theStationsReportsExportEveryColumnReadably_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("stock monitoring") << "StockMonitoring.RPT" << QVariantList{QStringLiteral("OS")};
        QTest::newRow("nurse log") << "NurseLogs.RPT"
                                   << QVariantList{QStringLiteral("Mercy Valley General Hospital"), QString(),
                                                   QStringLiteral("V"), QDate(2026, 3, 2), QDate(2026, 3, 6),
                                                   QStringLiteral("1001"), QString()};
    }
    void theStationsReportsExportEveryColumnReadably()
    {
        QFETCH(QString, report);
        QFETCH(QVariantList, values);
        TestDatabase db;
        QVERIFY(db.open());
        QVERIFY(db.loadDemo());
        setContext({&db.conn(), {}, {}, nullptr});
        LoadReport(programFolder + QStringLiteral("\\Reports\\") + report, values);
        const std::shared_ptr<const PageDocument> pages = CurrentReport()->pages(db.conn());
        resetEngine();
        const QString file = m_dir.filePath(report + QStringLiteral(".xls"));
        exportReport(*pages, ExportFormat::Excel, file, report);
        const QJsonArray book = readWorkbook(file);
        QCOMPARE(book.size(), 1);
        const QJsonArray sheet = book.at(0).toObject().value(QStringLiteral("rows")).toArray();
        const QList<double> widths = sheetWidths(book, 0);
        const ReportCells cells = ReportCells::from(*pages);
        QCOMPARE(sheet.size(), cells.lines.size());

        int codes = 0;
        int numbers = 0;
        for (qsizetype r = 0; r < cells.lines.size(); ++r) {
            const QList<ReportCells::Cell> &line = cells.lines.at(r).cells;
            const QJsonArray row = sheet.at(r).toArray();
            for (qsizetype i = 0; i < line.size(); ++i) {
                const int column = line.at(i).column;
                const bool joined = (i > 0 && line.at(i - 1).column == column)
                                    || (i + 1 < line.size() && line.at(i + 1).column == column);
                if (joined)
                    continue;
                const PageDocument::Item &item = *line.at(i).item;
                const QString printed = item.text.trimmed();
                const QString where = QStringLiteral("\"%1\" in row %2, column %3").arg(printed).arg(r).arg(column);
                QVERIFY2(column < row.size() && column < widths.size() && widths.at(column) > 0, qPrintable(where));
                const QJsonArray cell = row.at(column).toArray();
                const NumberText number = readNumber(printed);
                if (number.isNumber && !item.textValue) {
                    ++numbers;
                    QVERIFY2(cell.at(0).toString() == u"number", qPrintable(where));
                    QCOMPARE(cell.at(1).toDouble(), number.value);
                    // A number does not run over into the next cell: its own must hold it.
                    QVERIFY2(widths.at(column) >= printed.size() + 1, qPrintable(where));
                    continue;
                }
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
    }

    // Long and wide texts continue the shared strings over several records, many of them fill several
    // index buckets, a report past a sheet's last row goes on in another, and a workbook that big needs
    // the allocation table's extension.
    void aLongReportKeepsEveryText()
    {
        PageDocument doc;
        doc.pageSize = QSizeF(612, 792);
        const QString longLatin = QString(9000, u'a') + QStringLiteral("é end");
        const QString longWide = QString(6000, QChar(0x20B1)) + QStringLiteral(" end");
        constexpr int lines = 65536 + 20;
        PageDocument::Page page;
        page.items.append(text(36, 0, 500, longLatin));
        page.items.append(text(36, 20, 500, longWide));
        for (int i = 2; i < lines; ++i)
            page.items.append(text(36, i * 20, 500, QStringLiteral("line %1 %2").arg(i).arg(QString(100, u'x'))));
        doc.pages.append(page);
        const QByteArray data = excelWorkbook(doc, QStringLiteral("Log"));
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
        QCOMPARE(first.at(40000).at(0), QStringLiteral("line 40000 ") + QString(100, u'x'));
        QCOMPARE(second.last().at(0), QStringLiteral("line %1 ").arg(lines - 1) + QString(100, u'x'));
    }

    void anEmptyReportIsAnEmptySheet()
    {
        PageDocument doc;
        doc.pageSize = QSizeF(612, 792);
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
        QCOMPARE(rtf.count("\\page"), 1);
        const QString plain = readRichText(write(m_dir, QStringLiteral("charges.rtf"), rtf));
        QStringList lines;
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

    void anExportThatCannotBeWrittenFails_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("no name") << QString();
        QTest::newRow("a folder that does not exist") << QStringLiteral("/nonexistent-folder/report.xls");
        QTest::newRow("a place no file can be made") << QStringLiteral("/proc/report.rtf");
    }

    void anExportThatCannotBeWrittenFails()
    {
        QFETCH(QString, fileName);
        QVERIFY_THROWS_EXCEPTION(ReportError, exportReport(chargeList(), ExportFormat::RichText, fileName, QString()));
        QVERIFY(fileName.isEmpty() || !QFile::exists(fileName));
    }
};

SURGIVANT_TEST_MAIN(tst_ReportExport)
#include "tst_ReportExport.moc"
