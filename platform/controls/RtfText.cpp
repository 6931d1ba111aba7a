/*
 * Turns stored interpretation text into paragraphs of runs and gives them back as plain text or as
 * the content of a QTextDocument. RtfText::read() splits plain text at its line breaks and hands
 * RTF to a Reader, which walks the source once. Each backslash goes through control(), which finds
 * the end of the control and passes words on to apply(). Visible characters, typed or coded, all
 * meet in appendChar(), and endParagraph() moves the collected runs into the result.
 */
#include "RtfText.h"

#include "Windows1252.h"

#include <QSet>
#include <QTextCursor>
#include <QTextDocument>

namespace controls {

namespace {

// Groups whose content is no text of the document.
bool isSkippedDestination(const QString &word)
{
    static const QSet<QString> destinations = {
        QStringLiteral("fonttbl"),   QStringLiteral("colortbl"),   QStringLiteral("stylesheet"),
        QStringLiteral("info"),      QStringLiteral("pict"),       QStringLiteral("header"),
        QStringLiteral("headerl"),   QStringLiteral("headerr"),    QStringLiteral("headerf"),
        QStringLiteral("footer"),    QStringLiteral("footerl"),    QStringLiteral("footerr"),
        QStringLiteral("footerf"),   QStringLiteral("footnote"),   QStringLiteral("fldinst"),
        QStringLiteral("object"),    QStringLiteral("listtable"),  QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"),   QStringLiteral("generator"),  QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"), QStringLiteral("datastore"),
        QStringLiteral("xmlnstbl"),  QStringLiteral("filetbl"),    QStringLiteral("revtbl"),
        QStringLiteral("pgdsctbl"),  QStringLiteral("mmathPr"),    QStringLiteral("nonshppict"),
    };
    return destinations.contains(word);
}

// What a brace group can change. It is copied at "{" and put back at "}", so a look or a skip set
// inside a group ends with that group, and inner groups inherit it.
struct GroupState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool skip = false;
    int fallbackLength = 1; // \ucN: characters that stand in for a \uN
};

class Reader
{
public:
    explicit Reader(const QString &source) : m_source(source) {}

    // Paragraphs gather in the members and are not reset here, so a Reader serves for one call.
    QList<QList<RtfRun>> read()
    {
        GroupState state;
        QList<GroupState> stack;
        int i = 0;
        const int n = int(m_source.size());
        while (i < n) {
            const QChar c = m_source.at(i);
            if (c == u'{') {
                stack.append(state);
                ++i;
                continue;
            }
            if (c == u'}') {
                // A closing brace without an opening one leaves the state as it is.
                if (!stack.isEmpty())
                    state = stack.takeLast();
                ++i;
                continue;
            }
            // Bare line breaks only wrap the RTF source; paragraphs end by \par, \line or a
            // backslash before a line break.
            if (c == u'\r' || c == u'\n') {
                ++i;
                continue;
            }
            if (c != u'\\') {
                appendChar(state, c);
                ++i;
                continue;
            }
            i = control(i + 1, state);
        }
        endParagraph(/*atEnd*/ true);
        return m_paragraphs;
    }

private:
    // The control word or symbol after a backslash at `i`; gives where reading goes on.
    int control(int i, GroupState &state)
    {
        const int n = int(m_source.size());
        if (i >= n)
            return i;
        const QChar c = m_source.at(i);
        if (c == u'\\' || c == u'{' || c == u'}') {
            appendChar(state, c);
            return i + 1;
        }
        if (c == u'\'') {
            bool ok = false;
            const int code = m_source.mid(i + 1, 2).toInt(&ok, 16);
            if (ok)
                appendChar(state, windows1252::character(code));
            return i + 3;
        }
        if (c == u'*') {
            // Everything up to the end of the group is dropped, whatever word follows the star.
            state.skip = true;
            return i + 1;
        }
        if (c == u'~') {
            appendChar(state, QChar(0x00A0));
            return i + 1;
        }
        if (c == u'_') {
            appendChar(state, QChar(0x2011));
            return i + 1;
        }
        // With a CR LF after the backslash, the CR ends the paragraph and read() passes over the
        // LF, so only one paragraph ends.
        if (c == u'\r' || c == u'\n') {
            if (!state.skip)
                endParagraph(false);
            return i + 1;
        }
        if (!c.isLetter() || c.unicode() > 0x7F)
            return i + 1; // \- and other symbols show nothing
        int end = i;
        while (end < n && m_source.at(end).unicode() < 0x80 && m_source.at(end).isLetter())
            ++end;
        const QString word = m_source.mid(i, end - i);
        int paramEnd = end;
        if (paramEnd < n && m_source.at(paramEnd) == u'-')
            ++paramEnd;
        while (paramEnd < n && m_source.at(paramEnd).isDigit())
            ++paramEnd;
        const QString paramText = m_source.mid(end, paramEnd - end);
        const bool hasParam = !paramText.isEmpty() && paramText != u"-";
        const int param = hasParam ? paramText.toInt() : 0;
        // A lone "-" is no parameter and stays in the text: "\b-x" turns bold on and shows "-x".
        int next = hasParam ? paramEnd : end;
        // One blank ends a control word and belongs to it; a second one is text. "\b0  x" turns
        // bold off and shows " x".
        if (next < n && m_source.at(next) == u' ')
            ++next;
        // A word that apply() does not know changes nothing, yet its parameter is consumed: "\fs24
        // x" shows just "x".
        apply(word, hasParam, param, state);
        return next;
    }

    void apply(const QString &word, bool hasParam, int param, GroupState &state)
    {
        if (isSkippedDestination(word)) {
            state.skip = true;
            return;
        }
        if (word == u"par" || word == u"line") {
            if (!state.skip)
                endParagraph(false);
        } else if (word == u"tab") {
            appendChar(state, u'\t');
        } else if (word == u"b") {
            state.bold = !hasParam || param != 0;
        } else if (word == u"i") {
            state.italic = !hasParam || param != 0;
        } else if (word == u"ul") {
            state.underline = !hasParam || param != 0;
        } else if (word == u"ulnone") {
            state.underline = false;
        } else if (word == u"plain") {
            state.bold = state.italic = state.underline = false;
        } else if (word == u"uc") {
            state.fallbackLength = qMax(0, param);
        } else if (word == u"u") {
            // A negative value is the code's 16-bit two's complement.
            m_fallbackLeft = 0;
            appendChar(state, QChar(char16_t(param < 0 ? param + 65536 : param)));
            // Skipped text never counts down the fallback, so a count set inside a skipped group
            // would eat visible characters after it.
            m_fallbackLeft = state.skip ? 0 : state.fallbackLength;
        } else if (word == u"emdash") {
            appendChar(state, QChar(0x2014));
        } else if (word == u"endash") {
            appendChar(state, QChar(0x2013));
        } else if (word == u"lquote") {
            appendChar(state, QChar(0x2018));
        } else if (word == u"rquote") {
            appendChar(state, QChar(0x2019));
        } else if (word == u"ldblquote") {
            appendChar(state, QChar(0x201C));
        } else if (word == u"rdblquote") {
            appendChar(state, QChar(0x201D));
        } else if (word == u"bullet") {
            appendChar(state, QChar(0x2022));
        }
    }

    void appendChar(const GroupState &state, QChar c)
    {
        if (state.skip)
            return;
        // The characters that follow a \uN stand in for it in older readers.
        if (m_fallbackLeft > 0) {
            --m_fallbackLeft;
            return;
        }
        const RtfRun look{QString(), state.bold, state.italic, state.underline};
        // A run starts only when a character arrives in a new look, so look changes without text
        // between them leave no empty runs.
        if (m_runs.isEmpty() || m_runs.last().bold != look.bold || m_runs.last().italic != look.italic
            || m_runs.last().underline != look.underline)
            m_runs.append(look);
        m_runs.last().text += c;
    }

    void endParagraph(bool atEnd)
    {
        m_fallbackLeft = 0;
        // Text after the last paragraph mark still makes a paragraph, but nothing after it makes
        // none: "a\par" gives one, "a\par\par b" three with the middle one empty.
        if (atEnd && m_runs.isEmpty())
            return;
        m_paragraphs.append(m_runs);
        m_runs.clear();
    }

    const QString m_source;
    QList<QList<RtfRun>> m_paragraphs;
    QList<RtfRun> m_runs;
    int m_fallbackLeft = 0;
};

} // namespace

bool RtfText::isRtf(const QString &source)
{
    return source.trimmed().startsWith(QStringLiteral("{\\rtf"));
}

RtfText RtfText::read(const QString &source)
{
    RtfText text;
    if (!isRtf(source)) {
        // Splitting an empty text would give one empty line; an empty source has no paragraphs at
        // all.
        if (source.isEmpty())
            return text;
        QString plain = source;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // An empty line becomes a paragraph without runs, the same form the Reader gives an empty
        // paragraph.
        for (const QString &line : plain.split(u'\n'))
            text.m_paragraphs.append(line.isEmpty() ? QList<RtfRun>() : QList<RtfRun>{RtfRun{line}});
        return text;
    }
    text.m_paragraphs = Reader(source.trimmed()).read();
    return text;
}

QString RtfText::plainText() const
{
    QStringList lines;
    for (const QList<RtfRun> &paragraph : m_paragraphs) {
        QString line;
        for (const RtfRun &run : paragraph)
            line += run.text;
        lines.append(line);
    }
    return lines.join(u'\n');
}

void RtfText::write(QTextDocument &document) const
{
    document.clear();
    QTextCursor cursor(&document);
    bool first = true;
    for (const QList<RtfRun> &paragraph : m_paragraphs) {
        // A cleared document already holds one empty block, which takes the first paragraph;
        // inserting a block before it would leave a blank line on top.
        if (!first)
            cursor.insertBlock();
        first = false;
        for (const RtfRun &run : paragraph) {
            QTextCharFormat look;
            look.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            look.setFontItalic(run.italic);
            look.setFontUnderline(run.underline);
            cursor.insertText(run.text, look);
        }
    }
}

} // namespace controls
