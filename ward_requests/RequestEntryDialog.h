#pragma once

#include "RequestEntryScreen.h"
#include "WardRequestContext.h"

#include <QDialog>
#include <memory>

namespace components {
class clsPatientSearch;
}

namespace ward_requests {

// What the pharmacy and central-supply request entries are alike: the request grid with its editor,
// prompt, notice and three buttons, the admission taken by value, F3 and the apostrophe, the Delete of a
// line and the caption of Save. Each screen adds its own load, checks and save.
class RequestEntryDialog : public QDialog
{
public:
    // Loads the screen for the admission.
    void openFor(const WardRequestContext &context);
    const WardRequestContext &context() const { return m_context; }
    charges::ChargeEntryGrid &entry() const { return *m_ui.entry; }

    double LastCompanyPrice = 0;

    // Save, Close or Delete, by the button's index.
    virtual void cmdMedOption_Click(int index) = 0;

protected:
    RequestEntryDialog(QWidget *parent, const QString &name, const QString &caption, const QString &notice,
                       std::unique_ptr<RequestEntryGridPolicy> policy);

    virtual void Form_Load() = 0;
    void cmdDelete_Click();
    // The lines' checks before a save: nothing typed (`nothingToSend`), with `dosage` a line whose
    // dosage is missing, a line whose quantity is missing. True when refused, after the message.
    bool refusesLines(const QString &nothingToSend, bool dosage);
    // Read from the configuration: whether the save prints the request form, which Save's caption says.
    void takePrintSetting();

    RequestEntryControls m_ui;
    WardRequestContext m_context;
    std::unique_ptr<components::clsPatientSearch> m_ownSearch;
    // As the configuration stood when the screen opened.
    bool m_printForm = false;
};

} // namespace ward_requests
