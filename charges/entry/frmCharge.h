#pragma once

#include "ChargeEntryScreen.h"
#include "ChargesEnteredControls.h"
#include "EntryScreenFrame.h"
#include "PostChargesContext.h"

#include <QWidget>
#include <array>
#include <functional>

class QPushButton;

namespace charges {

class ChargeEntryGrid;
struct ChargingDepartment;

// "Post Charges": the operating room's screen for putting charges on the account of the admission the
// chart shows. One child window of the main window; the chart opens it through the screen registry
// and it posts to the admission it was opened for, whatever the chart shows afterwards.
class frmCharge : public QWidget, public ChargeEntryScreen
{
    Q_OBJECT
    Q_PROPERTY(double MealAmount READ MealAmount WRITE setMealAmount)
    Q_PROPERTY(QString MealRemarks READ MealRemarks WRITE setMealRemarks)

public:
    explicit frmCharge(QWidget *parent = nullptr);
    ~frmCharge() override;

    // Takes the admission and the chargeable departments. Reopened for another admission while lines
    // are typed, it asks before it clears them; false when the user keeps the admission it had.
    bool openFor(const PostChargesContext &context, const QList<ChargingDepartment> &departments);
    const PostChargesContext &context() const { return m_context; }
    // The patient type the screen's rules read ("I", "O"); the service entry sets it from the admission.
    void setPatientType(const QString &inOut) override { m_context.InOut = inOut; }

    ChargeEntryGrid &entryGrid() const override { return *m_entry; }
    QWidget &entryWindow() override { return *this; }
    QString entryHeaderText(const char *box) const override { return m_context.headerText(box); }
    ItemRules itemRules() const override { return ItemRules::PostCharges; }
    QString entryPatientType() const override { return m_context.InOut; }

    double MealAmount() const { return m_mealAmount; }
    void setMealAmount(double amount) { m_mealAmount = amount; }
    QString MealRemarks() const { return m_mealRemarks; }
    void setMealRemarks(const QString &remarks) { m_mealRemarks = remarks; }
    bool MealDoctorsEnabled() const override { return m_mealDoctorsEnabled; }
    bool InventoryRateSwitch() const override { return m_inventoryRateSwitch; }

    // The load: settings, the empty entry grid, the CDF button; the save runs it again.
    void Form_Load();
    void Form_Activate();
    // The Stat Patient recompute over the complete lines: 0 "YES", 1 "NO".
    void optStat_Click(int index);
    void LoadMealDoctorsSetting();

    // The list of charges entered, reloaded whenever the screen becomes active; nothing until the list
    // is built.
    static void setChargesEnteredLoader(std::function<void(frmCharge &)> loader);
    // The CDF summary of the patient (admission, hospital number): true when a CDF with a balance other
    // than zero stands. Without it the CDF button stays hidden.
    static void setCdfSummaryLoader(std::function<bool(const QString &, const QString &)> loader);
    // "&Save": posts the grid's lines; nothing until the save is built.
    static void setChargeSaver(std::function<void(frmCharge &)> saver);

    // "Reprint" (0) and "Revoke" (1) under the list of charges entered; nothing until they are built.
    static void setListOptionHandler(std::function<void(frmCharge &, int)> handler);
    // "&View OR Packages" once the patient may have a package; nothing until the package list is built.
    static void setPackageListOpener(std::function<void(frmCharge &)> opener);
    // The list enlarged over most of the screen ("View All") or back in its place.
    bool isListExpanded() const;

    // The number drawn by the current or last save; the screen's load keeps it.
    QString CurrentSlipNumber;
    // The charging station (lblDeptCode).
    QString chargingStation() const;
    void setSaveEnabled(bool enabled);
    // The controls of the list of charges entered, for the list that fills them.
    using ChargesEnteredControls = charges::ChargesEnteredControls;
    ChargesEnteredControls chargesEnteredControls() const;

protected:
    bool event(QEvent *event) override;

private Q_SLOTS:
    void Command1_Click(int index);
    void cmdOption_Click(int index);
    void cmdCDF_Click();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void cmdViewPackages_Click();
    void cmdViewAll_Click();
    void cmdClose_Click();
    void cmdDelete_Click();
    void cmdIgnoreAll_Click();
    void showContext(const PostChargesContext &context, const QList<ChargingDepartment> &departments);

    EntryScreenControls m_ui;
    std::array<QLabel *, 2> lblPhilhealth{};
    QLabel *lblGrossAmount = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblNote = nullptr;
    std::array<QPushButton *, 7> Command1{};
    std::array<QPushButton *, 3> cmdOption{};
    QPushButton *cmdCDF = nullptr;

    ChargeEntryGrid *m_entry = nullptr;
    PostChargesContext m_context;
    bool m_opened = false;
    bool m_mealDoctorsEnabled = false;
    bool m_inventoryRateSwitch = false;
    double m_mealAmount = 0;
    QString m_mealRemarks;
};

} // namespace charges
