#pragma once

#include "WardRequestContext.h"

#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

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

class PharmacyItemEntry;

// "Pharmacy Request Entry": the medicines requested from the pharmacy for the chart's admission, one
// line each in the request entry grid. Nothing is stored before Save; Close drops the lines.
class frmPHEntry : public QDialog
{
    Q_OBJECT

public:
    explicit frmPHEntry(QWidget *parent = nullptr);
    ~frmPHEntry() override;

    // Loads the screen for the admission.
    void openFor(const WardRequestContext &context);
    const WardRequestContext &context() const { return m_context; }
    charges::ChargeEntryGrid &entry() const { return *m_entry; }

    // The patient's peritoneal-dialysis first package, as the load found it.
    bool FirstPackagePatient() const { return m_firstPackagePatient; }
    double LastCompanyPrice = 0;

    void cmdMedOption_Click(int index);
    // The request form of the lines just saved, in the modal viewer.
    void PrintRequestForm();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectSignals();
    void loadLookups();

    void Form_Load();
    void cmdDelete_Click();
    void cmdSave_Click();
    // The checks before anything is asked: the refusals of the menu again, then the lines.
    bool refusesSave();

    controls::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLabel *lblMessage = nullptr;
    QLabel *Label1 = nullptr;
    std::array<QPushButton *, 3> cmdMedOption{};

    charges::ChargeEntryGrid *m_entry = nullptr;
    WardRequestContext m_context;
    PharmacyItemEntry *m_itemEntry = nullptr;
    std::unique_ptr<components::clsPatientSearch> m_ownSearch;
    bool m_firstPackagePatient = false;
    // As the configuration stood when the screen opened.
    bool m_printForm = false;
};

} // namespace ward_requests
