#include "ExportReaders.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>

namespace export_readers {

namespace {

bool run(const QString &program, const QStringList &arguments, QByteArray &output)
{
    const QString path = program.startsWith(u'/') ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty() || !QFileInfo(path).isExecutable()) {
        qWarning("%s is not installed (scripts/setup.sh installs it)", qPrintable(program));
        return false;
    }
    QProcess p;
    p.start(path, arguments);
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
    return QJsonDocument::fromJson(out).array();
}

QString readRichText(const QString &fileName)
{
    QByteArray out;
    if (!run(QStringLiteral("unrtf"), {QStringLiteral("--html"), fileName}, out))
        return {};
    QTextDocument html;
    html.setHtml(QString::fromUtf8(out));
    return html.toPlainText();
}

QList<QStringList> sheetRows(const QJsonArray &book, int sheet)
{
    QList<QStringList> rows;
    for (const QJsonValue &row : book.at(sheet).toObject().value(QStringLiteral("rows")).toArray()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray()) {
            const QJsonArray c = cell.toArray();
            const QString kind = c.at(0).toString();
            cells.append(kind == u"number" ? u'=' + QString::number(c.at(1).toDouble(), 'g', 15)
                                           : kind == u"text" ? c.at(1).toString() : QString());
        }
        rows.append(cells);
    }
    return rows;
}

QList<double> sheetWidths(const QJsonArray &book, int sheet)
{
    QList<double> widths;
    for (const QJsonValue &width : book.at(sheet).toObject().value(QStringLiteral("widths")).toArray())
        widths.append(width.toDouble());
    return widths;
}

} // namespace export_readers
