/*
 * Declares the examination picker along with the patient header and period it carries to the
 * report. The opener fills these through the setters after construction; they are kept unchecked
 * until View reads them.
 */
#pragma once

#include "LabTabularPrint.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace results {

// "Select Laboratory Exam": the historical tabular laboratory report of a patient for one examination,
// or for all, over the period its opener gives.
class frmSelectLabExam : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectLabExam(QWidget *parent = nullptr);

    void setHospNo(const QString &v) { m_header.HospNo = v; }
    void setPName(const QString &v) { m_header.PName = v; }
    void setSex(const QString &v) { m_header.Sex = v; }
    void setAge(const QString &v) { m_header.Age = v; }
    void setDoctor(const QString &v) { m_header.Doctor = v; }
    void setBloodType(const QString &v) { m_header.BloodType = v; }
    // The period is held as text and handed on exactly as given, so the opener must supply it in
    // the form the report loader expects.
    void setStartDate(const QString &v) { m_startDate = v; }
    void setEndDate(const QString &v) { m_endDate = v; }
    const LabTabularHeader &header() const { return m_header; }
    QString startDate() const { return m_startDate; }
    QString endDate() const { return m_endDate; }

private:
    void createControls();
    void buildLayout();
    void connectSignals();

    void cmdSearchExam_Click();
    void chkAllExams_Click();
    void cmdView_Click();

    // Held by value, which needs the full type from LabTabularPrint.h; the widgets below are
    // pointers, so forward declarations are enough.
    LabTabularHeader m_header;
    QString m_startDate;
    QString m_endDate;
    QLineEdit *txtCode = nullptr;
    QLineEdit *txtExam = nullptr;
    QPushButton *cmdSearchExam = nullptr;
    QCheckBox *chkAllExams = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdCancel = nullptr;
};

} // namespace results
