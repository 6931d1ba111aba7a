#include "search_text.h"

namespace components {

namespace {

QString escaped(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c == u'!' || c == u'%' || c == u'_')
            out += u'!';
        out += c;
    }
    return out;
}

} // namespace

QString prefixPattern(const QString &text)
{
    return escaped(text) + u'%';
}

QString containsPattern(const QString &text)
{
    return u'%' + escaped(text) + u'%';
}

} // namespace components
