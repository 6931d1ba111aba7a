#pragma once

#include "ConsentTable.h"

#include <QDialog>
#include <QString>
#include <QVariantHash>
#include <QVariantList>
#include <array>

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace nursing_documents {

// What one consent form has of its own around the pattern they share.
struct ConsentScreen
{
    const ConsentTable *table = nullptr;
    QString formName;
    QString heading;
    QStringList buttonCaptions{QStringLiteral("Save/Print"), QStringLiteral("Close"), QStringLiteral("Delete")};
    QString reportFile; // in Reports/ beside the program
    QString viewerCaption; // the heading when empty
    QString deleteQuestion = QStringLiteral("Are you sure you want to delete consent record for this patient?");
    QString deletedMessage;
    QString deleteRemark; // of the station-log row
    // An error while the record is read: ends the opening (the opener shows it), or is shown and the
    // form opens with what it holds.
    enum class OpeningErrors { EndOpening, ShownAndOpen } openingErrors = OpeningErrors::EndOpening;
};

// A consent's own texts, with the buttons, the delete question and the viewer's caption most have.
ConsentScreen consentScreen(const ConsentTable &table, const QString &formName, const QString &heading,
                            const QString &reportFile, const QString &deletedMessage, const QString &deleteRemark);

// A consent of one admission: the form opens on the admission and loads its only record when the
// opener sets IdNum (after PName); "Save/Print" validates a transaction user, replaces the record and
// prints it; "Delete" removes it with its station-log row and closes; "Close" closes.
class ConsentForm : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString PName READ PName WRITE setPName)
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString HospNo READ HospNo WRITE setHospNo)
    // The patient's sex as the opener gives it, for the consents that print it.
    Q_PROPERTY(QString Sex READ Sex WRITE setSex)

public:
    QString PName() const { return m_pName; }
    void setPName(const QString &name) { m_pName = name; }
    QString IdNum() const { return m_idNum; }
    // Loads the admission's record into the form; a database error reaches the caller unless the
    // form shows its own.
    void setIdNum(const QString &idNum);
    QString HospNo() const { return m_hospNo; }
    void setHospNo(const QString &hospNo) { m_hospNo = hospNo; }
    QString Sex() const { return m_sex; }
    void setSex(const QString &sex) { m_sex = sex; }

    // The age text of the last LoadPatientAge; empty before it.
    QString ageText() const { return m_age; }

public Q_SLOTS:
    void cmdButton_Click(int Index);
    void cmdReqDoc_Click();

protected:
    ConsentForm(const ConsentScreen &screen, QWidget *parent);

    // The pieces a form is built of; each member below stays null unless its form creates it.
    QLineEdit *entryBox(const char *name);
    QLabel *requiredLabel(const QString &text);
    void createSurgeonSearch();
    void createDatePicker();
    // The minor's frame; its reason, representative and relation are stored in their columns.
    QGroupBox *createMinorFrame();
    // The heading above the form's fields, the buttons below, in the bordered white frame.
    void layOut(QLayout *fields);
    // Tab goes through the boxes in this order, then "Save/Print", "Close" and "Delete".
    void setTabs(const QList<QWidget *> &boxes);

    // A box stored in a column of the record: shown from it at the opening (unless WriteOnly) and
    // written to it, as typed, by each save. The date picker is the record's DateSigned.
    enum class Binding { ReadWrite, WriteOnly };
    void bindColumn(QLineEdit *box, const QString &column, Binding binding = Binding::ReadWrite);
    // A box "Save/Print" refuses with `message` while it holds only blanks; the checks run in the
    // order they were required.
    void requireText(QLineEdit *box, const QString &message);
    // The values the consent's template takes, in its order.
    virtual QVariantList reportValues() const = 0;

    // The rows of the forms that name a surgeon: the patient, the surgeon with the doctor search and the
    // operation under `operationCaption`, in a grid whose next row is 3. The surgeon's name, then the
    // operation, are required.
    QGridLayout *surgeonRows(const QString &operationCaption);
    // The date picker's date as the templates print it.
    QString pickerDateText() const;

    void showEvent(QShowEvent *event) override;

    std::array<QLabel *, 1> lblHeading{};
    QLineEdit *txtPx = nullptr;
    QLineEdit *txtSurgeon = nullptr;
    QToolButton *cmdReqDoc = nullptr;
    QLineEdit *txtOperation = nullptr;
    QLineEdit *txtWitness = nullptr;
    QDateEdit *dtpDate = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtMinor = nullptr;
    QLineEdit *txtReason = nullptr;
    QLineEdit *txtRepresentative = nullptr;
    QLineEdit *txtRelation = nullptr;
    std::array<QPushButton *, 3> cmdButton{};

private:
    struct BoundBox
    {
        QLineEdit *box;
        QString column;
        Binding binding;
    };
    struct RequiredBox
    {
        QLineEdit *box;
        QString message;
    };

    void Form_Load();
    bool fieldsAccepted();
    QVariantHash entries() const;
    void notify(const QString &text);
    void LoadPatientAge();
    void savePrint();
    void deleteRecord();

    ConsentScreen m_screen;
    QList<BoundBox> m_bound;
    QList<RequiredBox> m_required;
    QString m_pName;
    QString m_idNum;
    QString m_hospNo;
    QString m_sex;
    QString m_age;
};

} // namespace nursing_documents
