#pragma once

#include "WardRequestContext.h"

#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace controls {
class FlexGrid;
}

namespace charges {
class ChargeEntryGrid;
}

namespace components {
class clsPatientSearch;
}

namespace ward_requests {

class TranscriptionItemEntry;

// "PHARMACY TRANSCRIPTION NOTES": medicine orders of the chart's admission transcribed for the
// pharmacy, one line each in the request entry grid, saved under one transcription number. Nothing is
// stored before Save; Close drops the lines.
class frmTranscription : public QDialog
{
    Q_OBJECT

public:
    explicit frmTranscription(QWidget *parent = nullptr);
    ~frmTranscription() override;

    // Loads the screen for the admission.
    void openFor(const WardRequestContext &context);
    charges::ChargeEntryGrid &entry() const { return *m_entry; }

    void cmdMedOption_Click(int index);
    void cmdListTranscription_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();

    void Form_Load();
    void fitHeaderToValues();
    void cmdDelete_Click();
    void cmdSave_Click();

    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtDoctor1 = nullptr;
    QLineEdit *txtDoctor2 = nullptr;
    QLineEdit *txtId = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtDateAdmitted = nullptr;
    QLineEdit *txtAccount = nullptr;
    QLineEdit *txtAssessment = nullptr;
    QLineEdit *txtDiagnosis = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtStatus = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtAge = nullptr;
    QTextEdit *txtOrders = nullptr;
    controls::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLabel *lblMessage = nullptr;
    std::array<QPushButton *, 3> cmdMedOption{};
    QPushButton *cmdListTranscription = nullptr;

    charges::ChargeEntryGrid *m_entry = nullptr;
    TranscriptionItemEntry *m_itemEntry = nullptr;
    WardRequestContext m_context;
    std::unique_ptr<components::clsPatientSearch> m_ownSearch;
    // Read from the patient search as the screen opened.
    QString m_attendingDoctorCode;
};

} // namespace ward_requests
