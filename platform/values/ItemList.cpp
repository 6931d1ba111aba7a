/*
 * Packs a group of texts into one column value and takes it apart again. Items are cleaned on the
 * way in, so reading a packed list gives back as many pieces as went in.
 */
#include "ItemList.h"

#include "ValueConversion.h"

namespace itemlist {

QString cleanItem(const QString &item)
{
    QString clean = item;
    clean.replace(u'~', u'-');
    // "::;" would become ":;" again after one pass.
    while (clean.contains(Separator))
        clean.replace(Separator, QStringLiteral(":"));
    return clean;
}

QString pack(const QStringList &items)
{
    QString packed;
    for (const QString &item : items)
        packed += Separator + cleanItem(item);
    return packed;
}

std::optional<QStringList> read(const QVariant &stored)
{
    QString text = convert::text(stored);
    if (text.size() <= 1)
        return std::nullopt;
    text.replace(Separator, QStringLiteral("~"));
    QStringList pieces = text.split(u'~');
    // ":;A:;B" is now "~A~B" and splits into "", "A" and "B"; the empty piece goes.
    pieces.removeFirst();
    return pieces;
}

QString item(const QVariant &stored, int n)
{
    const std::optional<QStringList> pieces = read(stored);
    if (!pieces || n < 1 || n > pieces->size())
        return {};
    return pieces->at(n - 1);
}

} // namespace itemlist
