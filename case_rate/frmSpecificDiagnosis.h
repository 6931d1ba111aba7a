#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace case_rate {

struct DiagnosisChoices;

// "Entry for ICD Description": the final wording of a diagnosis, picked from the code's possible
// descriptions by a double-click and edited. Accepted with a text; Cancel leaves canceled() set.
class frmSpecificDiagnosis : public QDialog
{
    Q_OBJECT

public:
    explicit frmSpecificDiagnosis(QWidget *parent = nullptr);

    void setICD(const QString &code);
    void setFinalDiagnosis(const QString &text);
    QString finalDiagnosis() const;
    bool canceled() const { return m_canceled; }

    // The list as the choices give it; without descriptions it keeps its one blank row.
    void setChoices(const DiagnosisChoices &choices);
    // Fills the list with the possible descriptions of the code (LoadDiagnosisChoices, mode 0).
    void SplitDiagnosis(const QString &diagnosisText, const QString &icdCode);
    // The list holds this one description.
    void SetDiagnosis(const QString &text);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void resetList();
    void enableFinal(bool on);
    void cmdOk_Click();

    bool m_canceled = false;
    QLineEdit *txtICD = nullptr;
    controls::FlexGrid *flxDiagnoses = nullptr;
    QLineEdit *txtFinal = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
};

// Writes an accepted final diagnosis into its row of the final-diagnosis grid: the description kept
// for the save (column 0), and the one shown (column 3) where the row has no RVS code or the hospital
// keeps the RVS description apart.
void writeFinalDiagnosis(controls::FlexGrid &grid, int row, const QString &text, bool zova);

} // namespace case_rate
