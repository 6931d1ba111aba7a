#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// A group of like answers of a form kept in one text column: each item follows the separator ":;",
// in the order of the group's controls ("A", "" and "C" give ":;A:;:;C").
namespace itemlist {

// The separator that goes before each item.
inline const QString Separator = QStringLiteral(":;");

// The items packed in order. Items cannot hold a separator: a ":;" loses its ";" and a "~" (the
// separator as a list is read) becomes "-".
QString pack(const QStringList &items);
// The item as it is packed.
QString cleanItem(const QString &item);

// The pieces of a stored list, the first for the group's first control: nothing when the column is
// Null or holds one character or none, which leaves the controls as they are. Every ":;" and every "~"
// separates; what stands before the first separator is dropped. There may be fewer or more pieces
// than controls.
std::optional<QStringList> read(const QVariant &stored);

// The n-th item (from 1) of a stored list; empty past the last, for a list not read, or for n < 1.
QString item(const QVariant &stored, int n);

} // namespace itemlist
