/*
 * Checks how report templates are found and read, without laying out any page. Templates are
 * written into one temporary folder shared by the whole class; the reader must then refuse each
 * faulty one with an exact message, and the path lookup must turn the spellings callers use into
 * the file on disk. Messages are compared in full, including the line of the fault, so a change of
 * wording has to be made here too.
 */
#include "ReportError.h"
#include "ReportPaths.h"
#include "ReportTemplate.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace reports;

class tst_ReportTemplate : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Creates the folders above the file first, as "bin/Reports/NurseLogs.RPT" needs. Every data
    // row writes its file again in the shared folder, so the old content is truncated. An empty
    // path means that the file could not be opened.
    QString write(const QString &relative, const QByteArray &content)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(content);
        return path;
    }

private Q_SLOTS:
    void init() { core::resetProcessState(); }

    void aBrokenTemplateNamesItsFault_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // The words after the line number come from Qt's XML reader, while the other rows expect
        // the template reader's own.
        QTest::newRow("not xml") << QByteArray("<report><detail height=\"12\">")
                                 << QStringLiteral("The report \"Broken.RPT\" cannot be read: line 1: Premature end of document.");
        QTest::newRow("another root") << QByteArray("<form/>")
                                      << QStringLiteral("The report \"Broken.RPT\" cannot be read: line 1: the file does not "
                                                        "begin with <report>.");
        QTest::newRow("unknown parameter")
            << QByteArray("<report>\n<parameters><field name=\"From\"/></parameters>\n<detail height=\"12\">\n"
                          "<text>{?Form}</text></detail></report>")
            << QStringLiteral("The report \"Broken.RPT\" cannot be read: line 4: {?Form} is not a parameter field of \"Broken\".");
        // Inside quotes a marker would be plain text to SQL and not a bound value, so the reader
        // has to refuse the query before it is ever run.
        QTest::newRow("value pasted into a query")
            << QByteArray("<report><parameters><field name=\"User\"/></parameters>\n<data>SELECT * FROM STATION..tbStationLogs "
                          "WHERE UserID = '{?User}'</data></report>")
            << QStringLiteral("The report \"Broken.RPT\" cannot be read: line 2: a query binds only parameter fields, as "
                              "{?Name} or {?Name|endOfDay}, not \"{?User}\" inside quotes.");
        QTest::newRow("bare marker")
            << QByteArray("<report><data>SELECT * FROM STATION..tbStationLogs WHERE UserID = ?</data></report>")
            << QStringLiteral("The report \"Broken.RPT\" cannot be read: line 1: the query holds a bare \"?\"; name the "
                              "parameter field as {?Name}.");
        QTest::newRow("unknown sub-report")
            << QByteArray("<report><detail height=\"12\"><subreport-object name=\"Missing\"/></detail></report>")
            << QStringLiteral("The report \"Broken.RPT\" cannot be read: line 1: no <subreport> is named \"Missing\".");
        // The attribute is misspelt on purpose; it must be reported and not silently passed over,
        // which would leave the section without its height.
        QTest::newRow("unknown attribute")
            << QByteArray("<report><detail heigth=\"12\"/></report>")
            << QStringLiteral("The report \"Broken.RPT\" cannot be read: line 1: <detail> has no attribute \"heigth\".");
        // The number of values passed selects the parameter list, so two lists with one field each
        // would leave no way to choose between A and B.
        QTest::newRow("two lists of one length")
            << QByteArray("<report><parameters><field name=\"A\"/></parameters><parameters><field name=\"B\"/></parameters>"
                          "</report>")
            << QStringLiteral("The report \"Broken.RPT\" cannot be read: line 1: two parameter lists have 1 fields; the number "
                              "of values could not choose.");
    }

    void aBrokenTemplateNamesItsFault()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = write(QStringLiteral("Broken.RPT"), content);
        try {
            ReportTemplate::read(path);
            // QFAIL records the failure and leaves the function, so a faulty template that reads
            // without an exception cannot pass.
            QFAIL("The broken template was read.");
        } catch (const ReportError &e) {
            QCOMPARE(e.message(), message);
        }
    }

    void aMissingTemplateCannotBeOpened()
    {
        try {
            ReportTemplate::read(m_dir.filePath(QStringLiteral("Nothing.RPT")));
            QFAIL("A missing template was read.");
        } catch (const ReportError &e) {
            // The end of the message is the system's own text for a missing file, in the wording
            // used on Linux.
            QCOMPARE(e.message(), QStringLiteral("The report \"Nothing.RPT\" cannot be opened: No such file or directory."));
        }
    }

    // A leading backslash means the program's folder, not the root of a drive. The missing row
    // differs from the real name by one letter, so a near match must not be accepted, and a folder
    // that exists is still not a template.
    void callersPathsFindTheTemplate_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("found");
        QTest::newRow("from the program's folder") << QStringLiteral("\\Reports\\NurseLogs.RPT") << true;
        QTest::newRow("another letter case") << QStringLiteral("\\reports\\nurselogs.rpt") << true;
        // {folder} is a placeholder that the test replaces with the temporary program folder,
        // giving a full path with mixed separators.
        QTest::newRow("program folder in front") << QStringLiteral("{folder}\\Reports\\NURSELOGS.rpt") << true;
        QTest::newRow("relative") << QStringLiteral("Reports/NurseLogs.RPT") << true;
        QTest::newRow("missing") << QStringLiteral("\\Reports\\NurseLog.RPT") << false;
        QTest::newRow("a folder") << QStringLiteral("\\Reports") << false;
    }

    void callersPathsFindTheTemplate()
    {
        QFETCH(QString, path);
        QFETCH(bool, found);
        const QString file = write(QStringLiteral("bin/Reports/NurseLogs.RPT"), "<report/>");
        const QString folder = m_dir.filePath(QStringLiteral("bin"));
        // QFETCH makes a local copy of the value, so replace() may change it in place without
        // touching the data row.
        const QString resolved = resolveReportPath(path.replace(QStringLiteral("{folder}"), folder), folder);
        // A found path must come back in the spelling used on disk: "\reports\nurselogs.rpt" has
        // to give the path ending in "bin/Reports/NurseLogs.RPT". A path that leads to no file
        // gives an empty string.
        QCOMPARE(resolved, found ? file : QString());
    }
};

SURGIVANT_TEST_MAIN(tst_ReportTemplate)
#include "tst_ReportTemplate.moc"
