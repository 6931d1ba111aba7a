#pragma once

#include "ChargeEntryScreen.h"
#include "ChargesEnteredControls.h"
#include "EntryScreenFrame.h"
#include "PatientContext.h"

#include <QWidget>
#include <array>

class QPushButton;

namespace receivables {

class frmSearchRecievable;
struct ReceivablePatient;

// "Receivable Update": late charges to an account that billing has not invoiced yet. One child window
// of the main window. The screen chooses its patient in its own search and keeps it in its own values;
// the patient list's current patient stays as it is, and closing points the patient-search component
// back at it.
class frmRecievable : public QWidget, public charges::ChargeEntryScreen
{
    Q_OBJECT

public:
    explicit frmRecievable(QWidget *parent = nullptr);
    ~frmRecievable() override;

    charges::ChargeEntryGrid &entryGrid() const override { return *m_entry; }
    QWidget &entryWindow() override { return *this; }
    QString entryHeaderText(const char *box) const override;
    ItemRules itemRules() const override { return ItemRules::Receivable; }
    QString entryPatientType() const override { return m_patient.InOut; }
    // The patient on the screen: its numbers, type, room and account as the choice and load left them.
    const core::PatientContext &patient() const { return m_patient; }
    // The search, once the screen has opened it.
    frmSearchRecievable *search() const { return m_search; }

    void Form_Load();
    // The opening's steps that the reset after a save runs again.
    void ResetEntry();
    void LoadPostedCharges();
    void Form_Unload();

    // An admission is in the header.
    bool hasPatient() const;
    void setSaveEnabled(bool on);
    charges::ChargesEnteredControls chargesEnteredControls() const { return listControls(); }
    // Client ZOVA takes no receivable entry for an in-patient or an emergency visit.
    bool isEntryRefused() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void Command1_Click(int index);
    void cmdSearchPatient_Click();
    void cmdViewPackages_Click();
    void cmdExit_Click();
    void cmdReprint_Click();
    void cmdDelete_Click();
    void mshflexEntry_Click();
    void mshflexList_Click(int col);
    void showPatient(const ReceivablePatient &loaded);
    charges::ChargesEnteredControls listControls() const;

    charges::EntryScreenControls m_ui;
    // Of the charge screens' header boxes, the two numbers every posting uses.
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtId = nullptr;
    QLabel *lblNote = nullptr;
    std::array<QPushButton *, 6> Command1{};
    std::array<QPushButton *, 2> cmdOption{};

    charges::ChargeEntryGrid *m_entry = nullptr;
    frmSearchRecievable *m_search = nullptr;
    core::PatientContext m_patient;
    bool m_unloaded = false;
};

} // namespace receivables
