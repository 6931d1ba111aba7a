#pragma once

#include "ClinicalDocumentForm.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;

namespace nursing_documents {

// "Labor Room Form": the labor room admission note of one admission: gravida and para, the moment the
// patient was admitted directly to the labor room or, with "Adm to DR?", directly to the delivery
// room, and who notified and who received her.
class frmLRForm : public ClinicalDocumentForm
{
    Q_OBJECT
    Q_PROPERTY(QString HospNo READ HospNo WRITE setHospNo)
    Q_PROPERTY(QString Room READ Room WRITE setRoom)
    Q_PROPERTY(QString Physician READ Physician WRITE setPhysician)

public:
    explicit frmLRForm(QWidget *parent = nullptr);

    QString HospNo() const { return m_hospNo; }
    void setHospNo(const QString &hospNo) { m_hospNo = hospNo; }
    QString Room() const { return m_room; }
    void setRoom(const QString &room) { m_room = room; }
    QString Physician() const { return m_physician; }
    void setPhysician(const QString &physician) { m_physician = physician; }

public Q_SLOTS:
    void Check1_Click();

protected:
    void showOpenersValues() override;
    void showRecord(const QVariantHash &record) override;
    QVariantList procedureArguments(const QString &userId) const override;
    QVariantList reportValues() override;
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *txtPName = nullptr;
    QLineEdit *txtWard = nullptr;
    QLineEdit *txtPhysician = nullptr;
    QLineEdit *txtGravida = nullptr;
    QLineEdit *txtPara = nullptr;
    QDateEdit *dtpDateLR = nullptr;
    QTimeEdit *dtpTimeLR = nullptr;
    QCheckBox *Check1 = nullptr;
    QDateEdit *dtpDateDR = nullptr;
    QTimeEdit *dtpTimeDR = nullptr;
    QLineEdit *txtNotified = nullptr;
    QLineEdit *txtReceived = nullptr;
    QString m_hospNo;
    QString m_room;
    QString m_physician;
};

} // namespace nursing_documents
