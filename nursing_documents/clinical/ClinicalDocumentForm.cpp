/*
 * Runs the shared life of a clinical document, with the texts, table and procedure taken from a
 * ClinicalDocument and the fields from the derived form's virtual methods. Form_Load fills the
 * form from the opener's values and then from the stored record. After that the buttons drive
 * everything through Command1_Click, which runs saving, printing and deleting inside runAction so
 * that a failure is shown and the form stays open. The form closes with accept only after an
 * action has completed.
 */
#include "ClinicalDocumentForm.h"

#include "Connection.h"
#include "DbError.h"
#include "DoctorPicker.h"
#include "ErrorBox.h"
#include "MessageBox.h"
#include "ResultSet.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "admission_records.h"
#include "document_actions.h"
#include "dialog_frame.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace nursing_documents {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");

QString descriptionOf(const std::exception &e)
{
    // A database error carries its own message text; other exceptions give only what().
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&e))
        return dbError->message();
    return QString::fromUtf8(e.what());
}

} // namespace

ClinicalDocumentForm::ClinicalDocumentForm(const ClinicalDocument &document, QWidget *parent)
    : QDialog(parent, documentWindowFlags()),
      m_document(document)
{
    setObjectName(document.formName);
    setWindowTitle(document.title);
    const QStringList captions{QStringLiteral("Close"), QStringLiteral("Save"), QStringLiteral("Print"),
                               QStringLiteral("Delete")};
    // A button's place in this list is the index that Command1_Click switches on, so the captions
    // and the cases must keep the same order.
    for (int i = 0; i < int(Command1.size()); ++i) {
        Command1[i] = new QPushButton(captions.at(i), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // Enter belongs to the boxes, never to a button.
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
}

QLineEdit *ClinicalDocumentForm::textBox(const QString &name)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    return box;
}

void ClinicalDocumentForm::layOut(QLayout *fields, const QList<QWidget *> &beside)
{
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : beside)
        buttons->addWidget(w);
    buttons->addStretch();
    for (QPushButton *button : Command1)
        buttons->addWidget(button);
    auto *all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addLayout(buttons);
    // The window follows the layout's size hint and cannot be resized by the user.
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void ClinicalDocumentForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    core::centreOnScreen(this);
}

void ClinicalDocumentForm::Form_Load()
{
    // The opener's values go in first, so the record, where there is one, has the last word on
    // fields both of them fill. Without a record the form keeps the opener's values, and
    // afterRecord still runs.
    showOpenersValues();
    if (const std::optional<QVariantHash> record = admissionRecord(core::connection(), m_document.table,
                                                                   QStringLiteral("IDNum"), m_document.columns, m_idNum))
        showRecord(*record);
    afterRecord();
}

void ClinicalDocumentForm::searchDoctor(QLineEdit *box)
{
    runAction([this, box] {
        // Leaving the picker without a choice keeps the text already in the box.
        if (const std::optional<components::DoctorItem> doctor = core::pickDoctor(box->text().trimmed()))
            box->setText(core::doctorListName(*doctor));
    });
}

void ClinicalDocumentForm::notify(const QString &text, const QString &title)
{
    ui::showMessage(this, text, title, ui::Icon::Information);
}

void ClinicalDocumentForm::runAction(const std::function<void()> &action)
{
    // Qt does not support exceptions thrown out of a slot, so they must end here.
    try {
        action();
    } catch (const std::exception &e) {
        if (m_document.errors == ClinicalDocument::Errors::WarningBox)
            ui::showMessage(this, descriptionOf(e), QStringLiteral("Warning"), ui::Icon::Critical);
        else
            ui::ShowErrorMessage(e, this);
    }
}

void ClinicalDocumentForm::Command1_Click(int Index)
{
    switch (Index) {
    case 0:
        reject();
        return;
    case 1:
    case 2:
        runAction([this, Index] { savePrint(Index == 2); });
        return;
    case 3:
        runAction([this] { deleteRecord(); });
        return;
    default:
        return;
    }
}

// Saves the record and then either prints it or reports the save. The order matters: the entries
// are checked before a user is asked for, and the procedure's arguments are built only after the
// validation, because they include the validated user.
void ClinicalDocumentForm::savePrint(bool print)
{
    if (!entriesAccepted())
        return;
    if (!core::askTransactionUser(this,
                                  QStringLiteral("Entered data will not be saved! ") + QStringLiteral("\r\n")
                                      + m_document.saveQuestion,
                                  Confirmation, ui::Icon::Question))
        return;
    // One call, one transaction in the database: the message below follows its commit.
    core::connection().call(m_document.procedure, procedureArguments(core::session().ValidatedUserID));
    // If showDocument throws, accept is not reached: the form stays open although the record is
    // already stored.
    if (print) {
        // The record is stored: a template or printer that fails now is told over the saved record.
        showDocument(m_document.reportFile, reportValues(), m_document.viewerCaption);
    } else {
        notify(m_document.savedMessage, m_document.savedTitle);
    }
    accept();
}

void ClinicalDocumentForm::deleteRecord()
{
    // A false result, meaning the document was not deleted, leaves the form open.
    if (deleteDocument(this,
                       {m_document.table, QStringLiteral("IDNum"), m_document.deleteQuestion, m_document.deletedMessage,
                        m_document.deleteRemark},
                       m_idNum))
        accept();
}

QString stationMoment(const QDate &date, const QTime &time)
{
    // The C locale keeps the digits and AM/PM in English whatever the workstation's settings: 5
    // March 2024 at 14:07:09 gives "03/05/2024 02:07:09 PM".
    const QLocale c = QLocale::c();
    return c.toString(date, QStringLiteral("MM/dd/yyyy")) + u' ' + c.toString(time, QStringLiteral("hh:mm:ss AP"));
}

std::optional<QDateTime> storedMoment(const QVariant &value)
{
    const QDateTime t = db::value::dateTime(value);
    // 1 January 1900 counts as no moment, while 1 January 1901 is kept.
    if (!t.isValid() || t.date().year() <= 1900)
        return std::nullopt;
    return t;
}

} // namespace nursing_documents
