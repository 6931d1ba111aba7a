#pragma once

#include "Connection.h"

#include <QList>
#include <QString>

// Case-blind searches compare folded text (db::Dialect::folded). The texts whose searches an index
// serves keep their folded copy in a column of their own, indexed plainly, so that the embedded file
// stays readable and changeable by any SQLite program: PostgreSQL computes the copies itself, on SQLite
// the program's connections keep them, and a change made by another program empties the copy of the
// rows it changed (a plain trigger of the schema) until the program folds them again.
namespace hospital_db {

struct FoldedCopy
{
    QString table;  // as statements name it, "PATIENT_DATA..tbMaster"
    QString source; // the text column
    QString copy;   // the column of its folded copy
};

const QList<FoldedCopy> &foldedCopies();

// Makes this connection keep the folded copies of every row it inserts or changes (SQLite; nothing on
// PostgreSQL). Its triggers call the folding function, which only the program's connections know, so
// they live with the session, never in the file: open() has each new session of a connection make them.
void keepFoldedCopies(db::Connection &connection);

// Folds again the copies that another program's changes emptied (SQLite; nothing on PostgreSQL), in
// one transaction, and gives the number of rows folded. Reads only when none is empty.
int refoldEmptiedCopies(db::Connection &connection);

} // namespace hospital_db
