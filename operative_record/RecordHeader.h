#pragma once

#include <QGroupBox>

class QLineEdit;
class QPlainTextEdit;

namespace components {
class clsPatientSearch;
}

namespace operative_record {

// The headers of the record screens: the memorandum's, and the nurses' record's with the civil status,
// the blood type and a diet box, in four rows.
enum class HeaderDesign { Memorandum, NursesRecord };

// The "Patient Info" header (frame3) of a record screen: the operated patient and the admission or
// out-patient registration, read-only.
class RecordHeader : public QGroupBox
{
    Q_OBJECT

public:
    explicit RecordHeader(QWidget *form, HeaderDesign design = HeaderDesign::Memorandum);

    // Fills the header from the admission (an in-patient's, or the registration of a number ending in
    // "B") and gives the patient's kind, "I" or "O". An admission or registration the component does not
    // find leaves every field but the two numbers as it was; a registration whose patient does not load
    // still shows its dates. The nurses' record's header takes the civil status with the sex and, once the
    // admission or registration is found, the blood type of the patient master.
    QString load(components::clsPatientSearch &search, const QString &idNum, const QString &hospNum);

    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtDoctor1 = nullptr;
    QLineEdit *txtDoctor2 = nullptr;
    QLineEdit *txtDoctor3 = nullptr;
    QLineEdit *txtId = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtDateAdmitted = nullptr;
    QLineEdit *txtDateDischarged = nullptr;
    QLineEdit *txtDob = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtSex = nullptr;
    QPlainTextEdit *txtDiagnosis = nullptr;
    // The nurses' record's only.
    QLineEdit *txtStatus = nullptr;
    QLineEdit *txtBloodType = nullptr;
    QLineEdit *txtAdiet = nullptr;

private:
    void layOutMemorandum();
    void layOutNursesRecord();
    QString loadPatient(components::clsPatientSearch &search);
};

// The shared patient-search component; throws when it has not been created.
components::clsPatientSearch &patientSearch();

} // namespace operative_record
