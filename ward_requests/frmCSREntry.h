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

class CentralSupplyItemEntry;

// "Central Supply Request Entry": the supplies requested from Central Supply for the chart's admission,
// one line each in the request entry grid. Nothing is stored before Save; Close drops the lines.
class frmCSREntry : public QDialog
{
    Q_OBJECT

public:
    explicit frmCSREntry(QWidget *parent = nullptr);
    ~frmCSREntry() override;

    // Loads the screen for the admission.
    void openFor(const WardRequestContext &context);
    const WardRequestContext &context() const { return m_context; }
    charges::ChargeEntryGrid &entry() const { return *m_entry; }

    double LastCompanyPrice = 0;

    void cmdMedOption_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectSignals();

    void Form_Load();
    void cmdDelete_Click();
    // False when the save stopped before the requests were sent or their commit is not known.
    bool cmdSave_Click();
    bool refusesSave();

    controls::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLabel *lblMessage = nullptr;
    QLabel *Label1 = nullptr;
    std::array<QPushButton *, 3> cmdMedOption{};

    charges::ChargeEntryGrid *m_entry = nullptr;
    WardRequestContext m_context;
    CentralSupplyItemEntry *m_itemEntry = nullptr;
    std::unique_ptr<components::clsPatientSearch> m_ownSearch;
    // As the configuration stood when the screen opened.
    bool m_printForm = false;
};

} // namespace ward_requests
