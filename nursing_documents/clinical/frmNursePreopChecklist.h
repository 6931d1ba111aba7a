#pragma once

#include "ClinicalDocumentForm.h"

class QLineEdit;
class QRadioButton;
class QToolButton;

namespace nursing_documents {

// "Nurse Pre-Operative Checklist Entry": the ward nurse's checklist before the patient goes to the
// operating room: surgeon, anaesthesiologist, schedule, the operation, twenty yes/no lines with a
// remark on each line, four pre-operative medicines and five signatories.
class frmNursePreopChecklist : public ClinicalDocumentForm
{
    Q_OBJECT
    Q_PROPERTY(QString Room READ Room WRITE setRoom)

public:
    explicit frmNursePreopChecklist(QWidget *parent = nullptr);

    QString Room() const { return m_room; }
    void setRoom(const QString &room) { m_room = room; }

protected:
    void showOpenersValues() override;
    void showRecord(const QVariantHash &record) override;
    QVariantList procedureArguments(const QString &userId) const override;
    QVariantList reportValues() override;

private:
    QList<QLineEdit *> txtPx;
    QLineEdit *txtOperation = nullptr;
    QLineEdit *txtSpiritual = nullptr;
    QLineEdit *txtByWhom = nullptr;
    QList<QRadioButton *> optYesNo;
    QList<QLineEdit *> txtRemarks;
    QList<QLineEdit *> txtMeds;
    QList<QLineEdit *> txtDose;
    QList<QLineEdit *> txtTime;
    QList<QLineEdit *> txtSigns;
    QToolButton *cmdReqDoc = nullptr;
    QToolButton *cmdRedAnes = nullptr;
    QString m_room;
};

} // namespace nursing_documents
