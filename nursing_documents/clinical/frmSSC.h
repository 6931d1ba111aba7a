#pragma once

#include "ClinicalDocumentForm.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;

namespace nursing_documents {

// "Surgical Safety Checklist": the three phases "SIGN IN", "TIME OUT" and "SIGN OUT" of one
// admission's operation: thirty check boxes, the moment of each phase, the surgeon, anaesthesiologist
// and nurse who sign it, and the scheduled procedure, which a save requires.
class frmSSC : public ClinicalDocumentForm
{
    Q_OBJECT
    Q_PROPERTY(QString HospNo READ HospNo WRITE setHospNo)

public:
    explicit frmSSC(QWidget *parent = nullptr);

    QString HospNo() const { return m_hospNo; }
    void setHospNo(const QString &hospNo) { m_hospNo = hospNo; }

protected:
    void showOpenersValues() override;
    void showRecord(const QVariantHash &record) override;
    bool entriesAccepted() override;
    QVariantList procedureArguments(const QString &userId) const override;
    QVariantList reportValues() override;
    void showEvent(QShowEvent *event) override;

private:
    QList<QLineEdit *> txtPx; // indexes 0 to 14; 3 and 5 are not used
    QList<QCheckBox *> Check1;
    QDateEdit *dtpDateSignIn = nullptr;
    QTimeEdit *dtpTimeSignIn = nullptr;
    QTimeEdit *dtpTimeOut = nullptr;
    QDateEdit *dtpDateSignOut = nullptr;
    QTimeEdit *dtpTimeSignOut = nullptr;
    QString m_hospNo;
};

} // namespace nursing_documents
