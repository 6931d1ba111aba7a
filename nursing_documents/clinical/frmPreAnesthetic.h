#pragma once

#include "ClinicalDocumentForm.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace nursing_documents {

// "Pre-Anesthetic Evaluation", its first page: surgeon, anaesthesiologist, schedule, the proposed
// procedure and the pre-operative diagnosis, thirty-four NO/YES questions of the pre-operative history
// with remarks, and eight small figures of smoking, drinking and effort tolerance. It prints with the
// patient's names, sex and age at admission.
class frmPreAnesthetic : public ClinicalDocumentForm
{
    Q_OBJECT
    Q_PROPERTY(QString Room READ Room WRITE setRoom)
    Q_PROPERTY(QString Sex READ Sex WRITE setSex)
    Q_PROPERTY(QString HospNo READ HospNo WRITE setHospNo)

public:
    explicit frmPreAnesthetic(QWidget *parent = nullptr);

    QString Room() const { return m_room; }
    void setRoom(const QString &room) { m_room = room; }
    QString Sex() const { return m_sex; }
    void setSex(const QString &sex) { m_sex = sex; }
    QString HospNo() const { return m_hospNo; }
    void setHospNo(const QString &hospNo) { m_hospNo = hospNo; }

    // The age at admission worked out at the opening; empty before it or without the admission.
    QString ageText() const { return m_age; }

protected:
    void showOpenersValues() override;
    void showRecord(const QVariantHash &record) override;
    void afterRecord() override;
    QVariantList procedureArguments(const QString &userId) const override;
    QVariantList reportValues() override;

private:
    QList<QLineEdit *> txtPx;
    QLineEdit *txtOperation = nullptr;
    QLineEdit *txtPreOperative = nullptr;
    QList<QRadioButton *> optYesNo;
    QList<QLineEdit *> txtRemarks;
    QList<QLineEdit *> txtSmall; // txtSmall(1) to txtSmall(8) at 0 to 7
    QToolButton *cmdReqDoc = nullptr;
    QToolButton *cmdRedAnes = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *secondPage = nullptr;
    QString m_room;
    QString m_sex;
    QString m_hospNo;
    QString m_age;
};

} // namespace nursing_documents
