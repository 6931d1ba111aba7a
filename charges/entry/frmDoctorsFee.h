#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;

namespace controls {
class FlexGrid;
}

namespace charges {

// The list of a doctor's professional fees, from which the user picks the fee to charge. The opener
// sets DoctorCode and DoctorName, asks SearchRecord() whether there is anything to list, shows the
// dialog and reads FeePicked() and SelectedDoctorFee(); closed without a pick it hands back no fee.
// The charge, receivable and assessment screens use it alike.
class frmDoctorsFee : public QDialog
{
    Q_OBJECT

public:
    explicit frmDoctorsFee(QWidget *parent = nullptr);

    QString DoctorName() const { return m_doctorName; }
    void setDoctorName(const QString &name) { m_doctorName = name; }
    QString DoctorCode() const { return m_doctorCode; }
    void setDoctorCode(const QString &code) { m_doctorCode = code; }
    double SelectedDoctorFee() const { return m_selectedDoctorFee; }
    bool FeePicked() const { return m_feePicked; }

    // True when the doctor has at least one active fee; throws db::DbError when the read fails.
    bool SearchRecord() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void mshFlexDoctorsFee_DblClick();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void LoadDoctorFees();
    void pickCurrentRow();

    controls::FlexGrid *mshFlexDoctorsFee = nullptr;
    QLabel *lblDoctor = nullptr;
    QGroupBox *fraMessage = nullptr;
    QLabel *lblMsg = nullptr;

    QString m_doctorName;
    QString m_doctorCode;
    double m_selectedDoctorFee = 0;
    bool m_feePicked = false;
};

} // namespace charges
