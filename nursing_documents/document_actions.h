#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <Qt>
#include <utility>

class QWidget;

// The steps every per-admission document takes alike, consents and clinical documents.
namespace nursing_documents {

struct DocumentDeletion
{
    QString table;
    QString keyColumn;
    QString question;       // the Yes/No question first asked
    QString deletedMessage; // told once the delete is committed
    QString remark;         // of the station-log row
    // Further columns the rows to delete match besides the admission (a sheet's day).
    QList<std::pair<QString, QVariant>> alsoMatching;
};

// Asks the question, validates the transaction user once, deletes the admission's record with its
// station-log row in one transaction and then tells the message. False when the user stopped it (No,
// or no user): nothing was written. A database error reaches the caller.
bool deleteDocument(QWidget *parent, const DocumentDeletion &deletion, const QString &idNum);

// The frame of every document's window: a fixed dialog with a title and a close button, without
// minimise and maximise.
Qt::WindowFlags documentWindowFlags();

// The document's template (in Reports/ beside the program) with its values, in the modal viewer
// under `caption`; returns when the viewer closes.
void showDocument(const QString &reportFile, const QVariantList &values, const QString &caption);

} // namespace nursing_documents
