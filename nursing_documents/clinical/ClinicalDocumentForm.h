#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <array>
#include <functional>

class QLayout;
class QLineEdit;
class QPushButton;

namespace nursing_documents {

// What one clinical document has of its own around the pattern they share.
struct ClinicalDocument
{
    QString formName;
    QString title;
    QString table;       // keyed by IDNum
    QStringList columns; // what the opening reads, as a statement names them
    QString procedure;   // the save, one call with the whole record
    QString saveQuestion; // the second line of the question after a cancelled validation
    QString savedMessage;
    QString savedTitle;
    QString reportFile; // in Reports/ beside the program
    QString viewerCaption;
    QString deleteQuestion;
    QString deletedMessage;
    QString deleteRemark; // of the station-log row
    // How a failing "Save", "Print" or "Delete" is told: the description alone in a "Warning" box, or
    // the common error box.
    enum class Errors { WarningBox, CommonErrorBox } errors = Errors::CommonErrorBox;
};

// A clinical document of one admission: the opening reads the admission's record; "Save" validates
// a transaction user and hands the whole record to the document's procedure, "Print" does the same
// and then prints it, "Delete" removes it with its station-log row; each completed action, and
// "Close", closes the form. A failing action is told and the form stays open with its entries.
class ClinicalDocumentForm : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString PName READ PName WRITE setPName)

public:
    QString IdNum() const { return m_idNum; }
    void setIdNum(const QString &idNum) { m_idNum = idNum; }
    QString PName() const { return m_pName; }
    void setPName(const QString &name) { m_pName = name; }

    // The opening, once the opener has set the properties: the admission's record into the form. A
    // database error reaches the caller, and the form is not shown.
    void Form_Load();

public Q_SLOTS:
    void Command1_Click(int Index);

protected:
    ClinicalDocumentForm(const ClinicalDocument &document, QWidget *parent);

    // Before the record is read: the opener's values, the pickers at the server's clock.
    virtual void showOpenersValues() = 0;
    virtual void showRecord(const QVariantHash &record) = 0;
    // After the record: what the print needs besides it.
    virtual void afterRecord() {}
    // Checks before the validation; false stops the action (having said why).
    virtual bool entriesAccepted() { return true; }
    // The procedure's arguments in their order, the transaction user last.
    virtual QVariantList procedureArguments(const QString &userId) const = 0;
    // The template's values in their order, read when it prints.
    virtual QVariantList reportValues() = 0;

    // A text box of the form: its object name "name_index" for an array's member.
    QLineEdit *textBox(const QString &name);
    // Runs the doctor search for `box`: the trimmed box as criteria; a pick names the doctor.
    void searchDoctor(QLineEdit *box);
    // The fields above the buttons, with `beside` at the left of the buttons; the window keeps the size
    // they need.
    void layOut(QLayout *fields, const QList<QWidget *> &beside = {});
    void notify(const QString &text, const QString &title);
    // Runs one user action; a failure is told as the document tells it.
    void runAction(const std::function<void()> &action);

    void showEvent(QShowEvent *event) override;

    std::array<QPushButton *, 4> Command1{};

private:
    void savePrint(bool print);
    void deleteRecord();

    ClinicalDocument m_document;
    QString m_idNum;
    QString m_pName;
};

// The text a date and time picker sends: "mm/dd/yyyy hh:mm:ss AM/PM", as the hospital database reads
// it on every workstation.
QString stationMoment(const QDate &date, const QTime &time);
// A stored moment, or nothing for a Null one or one of the year 1900 or earlier (the database's
// empty date).
std::optional<QDateTime> storedMoment(const QVariant &value);

} // namespace nursing_documents
