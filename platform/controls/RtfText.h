#pragma once

#include <QList>
#include <QString>

class QTextDocument;

namespace controls {

// One stretch of text of one look.
struct RtfRun
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const RtfRun &) const = default;
};

// The text of an interpretation box as the departments store it: RTF (groups, \par and \line, \b, \i,
// \ul, \'hh in Windows-1252, \uN with its fallback, destinations such as the font table skipped), or
// plain text, which is taken as it is. Paragraphs hold runs; a paragraph mark at the very end adds no
// empty paragraph.
class RtfText
{
public:
    static RtfText read(const QString &source);
    // True when `source` begins as an RTF document does ("{\rtf", blanks before it allowed).
    static bool isRtf(const QString &source);

    const QList<QList<RtfRun>> &paragraphs() const { return m_paragraphs; }
    // The paragraphs joined by "\n": what a list cell or a print row shows.
    QString plainText() const;
    // Replaces the document's content by the paragraphs with their looks.
    void write(QTextDocument &document) const;

private:
    QList<QList<RtfRun>> m_paragraphs;
};

// The plain text of a stored interpretation, RTF or not.
inline QString rtfPlainText(const QString &source)
{
    return RtfText::read(source).plainText();
}

} // namespace controls
