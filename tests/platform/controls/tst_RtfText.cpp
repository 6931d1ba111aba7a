/*
 * Reads RTF and plain strings through RtfText and compares the resulting text, the styled runs of
 * each paragraph and the QTextDocument they are written to. The table of inputs goes through both
 * read().plainText() and rtfPlainText(), which must agree. A separate slot follows bold, italic
 * and underline from the source to the document's fragments.
 */
#include "RtfText.h"
#include "TestMain.h"

#include <QTextBlock>
#include <QTextDocument>

using controls::RtfRun;
using controls::RtfText;

class tst_RtfText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainTextOfEachInput_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        // Without an RTF header the source counts as plain text: braces and backslashes stay, and
        // only CRLF is turned into a single line feed.
        QTest::newRow("plain text as it is") << "Clear lung fields.\nNormal heart." << "Clear lung fields.\nNormal heart.";
        QTest::newRow("plain text with braces and backslashes") << "a {b} \\c" << "a {b} \\c";
        QTest::newRow("plain crlf") << "one\r\ntwo" << "one\ntwo";
        QTest::newRow("empty") << "" << "";
        // \par ends a paragraph, so one at the very end leaves no empty line behind.
        QTest::newRow("paragraphs, the last mark adds none") << "{\\rtf1 one\\par two\\par}" << "one\ntwo";
        QTest::newRow("an empty paragraph between") << "{\\rtf1 one\\par\\par two}" << "one\n\ntwo";
        QTest::newRow("line break") << "{\\rtf1 one\\line two}" << "one\ntwo";
        QTest::newRow("font and colour tables skipped")
            << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20 Text\\par}"
            << "Text";
        QTest::newRow("ignorable destination skipped") << "{\\rtf1 a{\\*\\generator Riched20;}b}" << "ab";
        QTest::newRow("info group skipped") << "{\\rtf1{\\info{\\author X}}body}" << "body";
        QTest::newRow("escaped symbols") << "{\\rtf1 \\{x\\} \\\\ y}" << "{x} \\ y";
        QTest::newRow("hex as Windows-1252") << "{\\rtf1 caf\\'e9 \\'93q\\'94 \\'80}" << QString::fromUtf8("café “q” €");
        QTest::newRow("unicode with fallback") << "{\\rtf1 \\u8364?x}" << QString::fromUtf8("€x");
        QTest::newRow("negative unicode") << "{\\rtf1 \\u-4064?}" << QString(QChar(0xF020));
        QTest::newRow("longer fallback") << "{\\rtf1\\uc2 \\u955\\'e1\\'e2z}" << QString::fromUtf8("λz");
        // Of the two blanks after \b0 the first ends the control word and the second is text.
        QTest::newRow("control word ends at its blank") << "{\\rtf1\\b bold\\b0  plain}" << "bold plain";
        QTest::newRow("tab") << "{\\rtf1 a\\tab b}" << "a\tb";
        QTest::newRow("line ends in the source are no text") << "{\\rtf1 one\r\ntwo}" << "onetwo";
        QTest::newRow("apostrophes stay") << "{\\rtf1 patient's film}" << "patient's film";
        QTest::newRow("blanks before the header") << "  {\\rtf1 x}" << "x";
        QTest::newRow("unclosed group") << "{\\rtf1 open" << "open";
    }
    void plainTextOfEachInput()
    {
        QFETCH(QString, source);
        QFETCH(QString, text);
        QCOMPARE(RtfText::read(source).plainText(), text);
        QCOMPARE(controls::rtfPlainText(source), text);
    }

    void looksFollowTheGroups()
    {
        const RtfText text = RtfText::read(
            QStringLiteral("{\\rtf1 {\\b IMPRESSION:} normal {\\i chest}\\par \\ul under\\ulnone  not\\par \\b x\\plain y}"));
        // The three flags of a run are bold, italic and underline, in this order.
        const QList<QList<RtfRun>> expected = {
            {{QStringLiteral("IMPRESSION:"), true, false, false}, {QStringLiteral(" normal "), false, false, false},
             {QStringLiteral("chest"), false, true, false}},
            {{QStringLiteral("under"), false, false, true}, {QStringLiteral(" not"), false, false, false}},
            {{QStringLiteral("x"), true, false, false}, {QStringLiteral("y"), false, false, false}},
        };
        QCOMPARE(text.paragraphs(), expected);

        QTextDocument document;
        // Earlier content shows that write() replaces the document's text instead of adding to it.
        document.setPlainText(QStringLiteral("what was there before"));
        text.write(document);
        QCOMPARE(document.toPlainText(), QStringLiteral("IMPRESSION: normal chest\nunder not\nxy"));
        const QTextBlock first = document.firstBlock();
        // The iterator steps through the block's fragments, one per stretch of equal format, so
        // they match the first paragraph's three runs.
        auto it = first.begin();
        QCOMPARE(it.fragment().text(), QStringLiteral("IMPRESSION:"));
        QVERIFY(it.fragment().charFormat().font().bold());
        ++it;
        QVERIFY(!it.fragment().charFormat().font().bold());
        ++it;
        QVERIFY(it.fragment().charFormat().fontItalic());
        QVERIFY(first.next().begin().fragment().charFormat().fontUnderline());
    }
};

SURGIVANT_TEST_MAIN(tst_RtfText)
#include "tst_RtfText.moc"
