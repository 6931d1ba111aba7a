/*
 * Reads exported workbooks, rich text and PDF files back into plain values that tests can compare.
 * run() starts the outside tools; the JSON that readWorkbook() gets from its script is then taken
 * apart by sheetRows(), dateFormat() and sheetWidths(). Rich text can be read in two ways: as text
 * through unrtf, or by a small parser here that keeps sizes, spacing and pages. Failures are
 * logged as warnings and give an empty result, so an empty result alone does not prove that the
 * export was empty.
 */
#include "ExportReaders.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>

namespace export_readers {

namespace {

// A program given with a leading slash is used as it stands, and any other name is looked up on
// PATH. The output is set only on success.
bool run(const QString &program, const QStringList &arguments, QByteArray &output)
{
    const QString path = program.startsWith(u'/') ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty() || !QFileInfo(path).isExecutable()) {
        qWarning("%s is not installed (scripts/setup.sh installs it)", qPrintable(program));
        return false;
    }
    QProcess p;
    p.start(path, arguments);
    // The limit is 120,000 ms, two minutes. waitForFinished() also returns false when the program
    // could not be started, so that case needs no check of its own.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
        return false;
    }
    output = p.readAllStandardOutput();
    return true;
}

} // namespace

QJsonArray readWorkbook(const QString &fileName)
{
    const QString script = QStringLiteral(SURGIVANT_TEST_SOURCE_DIR "/tools/read_xls.py");
    QByteArray out;
    // Debian's interpreter, the one python3-xlrd installs into (another python3 may come first on PATH).
    if (!run(QStringLiteral("/usr/bin/python3"), {script, fileName}, out))
        return {};
    // Output that is not valid JSON gives a null document, whose array is empty, the same result
    // as a failed run.
    return QJsonDocument::fromJson(out).array();
}

QString readRichText(const QString &fileName)
{
    QByteArray out;
    if (!run(QStringLiteral("unrtf"), {QStringLiteral("--html"), fileName}, out))
        return {};
    // Going through QTextDocument removes the tags and decodes the entities, leaving the text as a
    // reader would see it.
    QTextDocument html;
    html.setHtml(QString::fromUtf8(out));
    return html.toPlainText();
}

QString readPdfText(const QString &fileName)
{
    QByteArray out;
    // The final dash sends the text to standard output, where run() collects it.
    if (!run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), fileName, QStringLiteral("-")}, out))
        return {};
    return QString::fromUtf8(out);
}

// Walks once through the bytes. An opening brace copies the current state and a closing one drops
// the copy, so a size or skip set inside a group ends with it. Text gathers in one paragraph,
// which is added to the result at each \par; anything after the last \par is not returned.
RichTextFile readRichTextStructure(const QString &fileName)
{
    RichTextFile file;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning("%s cannot be read", qPrintable(fileName));
        return file;
    }
    const QByteArray rtf = f.readAll();
    struct State
    {
        int size = 24; // the reader's default, 12 points
        bool skip = false;
    };
    // One state lies below all groups, so last() always has something to return; a surplus closing
    // brace leaves it in place.
    QList<State> groups{State()};
    RichTextParagraph paragraph;
    paragraph.lines.append(QString());
    int page = 0;
    int skipAfterUnicode = 1;
    // Each call passes a single character, so textSizes holds one size per character. Tabs bypass
    // it: they go into the line, but their size goes to markSizes.
    const auto addText = [&](const QString &t) {
        if (groups.last().skip)
            return;
        paragraph.lines.last() += t;
        paragraph.textSizes.append(groups.last().size);
    };
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf.at(i);
        if (c == '{') {
            groups.append(groups.last());
            ++i;
        } else if (c == '}') {
            if (groups.size() > 1)
                groups.removeLast();
            ++i;
        } else if (c == '\\' && i + 1 < rtf.size() && !QChar::isLetter(uchar(rtf.at(i + 1)))) {
            const char symbol = rtf.at(i + 1);
            // A byte in hexadecimal, read as the code point of the same number: \'f1 is 241, the
            // letter ñ. The four bytes are the backslash, the quote and two digits.
            if (symbol == '\'' && i + 3 < rtf.size()) {
                addText(QString(QChar(rtf.mid(i + 2, 2).toInt(nullptr, 16))));
                i += 4;
                continue;
            }
            // \* marks a group that readers may ignore, so everything up to its closing brace is
            // skipped.
            if (symbol == '*')
                groups.last().skip = true;
            else if (symbol == '\\' || symbol == '{' || symbol == '}')
                addText(QString(QChar(symbol)));
            i += 2;
        } else if (c == '\\') {
            // A control word is a run of letters, then an optional signed number, then at most one
            // space, which belongs to the word and not to the text. For \sl-240 the word is sl and
            // the value -240.
            qsizetype j = i + 1;
            while (j < rtf.size() && QChar::isLetter(uchar(rtf.at(j))))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            const qsizetype digits = j;
            if (j < rtf.size() && rtf.at(j) == '-')
                ++j;
            while (j < rtf.size() && QChar::isDigit(uchar(rtf.at(j))))
                ++j;
            const bool hasValue = j > digits;
            const int value = hasValue ? rtf.mid(digits, j - digits).toInt() : 0;
            if (j < rtf.size() && rtf.at(j) == ' ')
                ++j;
            i = j;
            State &state = groups.last();
            if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info")
                state.skip = true;
            else if (word == "fs")
                state.size = value;
            else if (word == "plain")
                state.size = 24;
            else if (word == "pard")
                paragraph.spaceBefore = paragraph.lineSpacing = 0;
            else if (word == "sb")
                paragraph.spaceBefore = value;
            else if (word == "sl")
                paragraph.lineSpacing = value;
            else if (word == "paperh")
                file.paperHeight = value;
            else if (word == "margt")
                file.marginTop = value;
            else if (word == "margb")
                file.marginBottom = value;
            else if (word == "uc")
                skipAfterUnicode = value;
            else if (word == "u") {
                addText(QString(QChar(char16_t(qint16(value)))));
                // The fallback after it: a hexadecimal escape or a character each.
                for (int k = 0; k < skipAfterUnicode && i < rtf.size(); ++k)
                    i += rtf.at(i) == '\\' ? 4 : 1;
            } else if (state.skip) {
                // Breaks, tabs and paragraph ends inside a skipped group must not count. The
                // position has already moved past the word, so continuing cannot loop.
                continue;
            } else if (word == "tab") {
                paragraph.lines.last() += u'\t';
                paragraph.markSizes.append(state.size);
            } else if (word == "line") {
                paragraph.lines.append(QString());
            } else if (word == "page" || word == "pagebb") {
                ++page;
            } else if (word == "par") {
                paragraph.markSizes.append(state.size);
                // The page is taken where the paragraph ends, so a page break anywhere inside it
                // already counts for it. Pages start from 0.
                paragraph.page = page;
                file.paragraphs.append(paragraph);
                // Only the contents start anew; spacing carries over to the next paragraph until
                // \pard resets it.
                paragraph.lines = {QString()};
                paragraph.markSizes.clear();
                paragraph.textSizes.clear();
            }
        } else if (c == '\n' || c == '\r') {
            // Line ends in the file only wrap the source; real breaks are written as \line or
            // \par.
            ++i;
        } else {
            addText(QString(QChar(uchar(c))));
            ++i;
        }
    }
    return file;
}

// Turns each cell into text that still shows its kind: numbers begin with =, dates with @, text
// stays as it is, and other kinds become empty. The number 5 (=5) thus cannot pass for the text 5.
QList<QStringList> sheetRows(const QJsonArray &book, int sheet)
{
    QList<QStringList> rows;
    for (const QJsonValue &row : book.at(sheet).toObject().value(QStringLiteral("rows")).toArray()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray()) {
            const QJsonArray c = cell.toArray();
            const QString kind = c.at(0).toString();
            if (kind == u"date") {
                const QJsonArray t = c.at(1).toArray();
                const QDate day(t.at(0).toInt(), t.at(1).toInt(), t.at(2).toInt());
                const QTime time(t.at(3).toInt(), t.at(4).toInt(), t.at(5).toInt());
                const QString dayText = day.isValid() ? day.toString(Qt::ISODate) : QString();
                // Midnight is left out when there is a valid day, and a cell without one shows
                // only its time: @2026-12-01, @2026-12-01 08:30:00 or @08:30:00.
                const QString timeText = time != QTime(0, 0) || !day.isValid() ? time.toString(Qt::ISODate) : QString();
                // The pattern matches any character, so the filter drops empty parts and the join
                // leaves no stray space.
                cells.append(u'@' + QStringList{dayText, timeText}.filter(QRegularExpression(QStringLiteral("."))).join(u' '));
                continue;
            }
            // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as =0.3.
            cells.append(kind == u"number" ? u'=' + QString::number(c.at(1).toDouble(), 'g', 15)
                                           : kind == u"text" ? c.at(1).toString() : QString());
        }
        rows.append(cells);
    }
    return rows;
}

// Gives the third element of a date cell. Indexes beyond the sheet, row or column yield undefined
// JSON values, which end in an empty string just like a cell that is not a date.
QString dateFormat(const QJsonArray &book, int sheet, int row, int column)
{
    const QJsonArray cell = book.at(sheet).toObject().value(QStringLiteral("rows")).toArray().at(row).toArray().at(column).toArray();
    return cell.at(0).toString() == u"date" ? cell.at(2).toString() : QString();
}

QList<double> sheetWidths(const QJsonArray &book, int sheet)
{
    QList<double> widths;
    for (const QJsonValue &width : book.at(sheet).toObject().value(QStringLiteral("widths")).toArray())
        widths.append(width.toDouble());
    return widths;
}

} // namespace export_readers
