// The tests' seam that fails a chosen statement: the k-th from now, or the next of a given text, before
// the engine has it or once the engine has run it.
#include "ConnectionImpl.h"

namespace db {

std::optional<DbError> Connection::Impl::injectedFault(int n, const QString &statement)
{
    // A statement named by its text fixes the count there.
    if (!faultText.isEmpty() && statement.compare(faultText, Qt::CaseInsensitive) == 0) {
        faultText.clear();
        faultAt = n;
    }
    if (!(faultAt > 0 && (n == faultAt || (fault == Fault::FromThenOn && n > faultAt))))
        return std::nullopt;
    if (faultPoint == FaultPoint::AfterEngine && n == faultAt)
        return DbError(QStringLiteral("Injected fault after statement %1.").arg(n), QStringLiteral("FAULT"), statement,
                       faultKind);
    if (faultKind == ErrorKind::LostConnection)
        lost = true;
    throw DbError(QStringLiteral("Injected fault at statement %1.").arg(n), QStringLiteral("FAULT"), statement, faultKind);
}

void Connection::failStatement(int k, Fault fault, ErrorKind kind)
{
    d->faultAt = k > 0 ? d->statements + k : 0;
    d->faultText.clear();
    d->fault = fault;
    d->faultKind = kind;
    d->faultPoint = FaultPoint::BeforeEngine;
}

void Connection::failStatement(const QString &statement, ErrorKind kind, FaultPoint point, Fault fault)
{
    d->faultAt = 0;
    d->faultText = statement;
    d->fault = fault;
    d->faultKind = kind;
    d->faultPoint = point;
}

void Connection::clearFault()
{
    d->faultAt = 0;
    d->faultText.clear();
}

} // namespace db
