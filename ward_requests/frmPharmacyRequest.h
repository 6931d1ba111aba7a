#pragma once

#include "ScreenRegistry.h"
#include "WardRequestContext.h"

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ward_requests {

// The ward request menu of the chart: request entry, posting of returned items and the reprint of
// request forms, for the pharmacy (revenue "PH") or central supplies (any other revenue). Its request
// entries are the chart's own, handed over as actions; everything else opens by name.
class frmPharmacyRequest : public QDialog
{
    Q_OBJECT

public:
    explicit frmPharmacyRequest(QWidget *parent = nullptr);

    void setSetRevenue(const QString &revenue) { m_revenue = revenue; }
    void setContext(const WardRequestContext &context) { m_context = context; }
    // The chart's pharmacy request entry (its checks, then the entry screen) and its central-supply one.
    void setRequestEntries(core::ScreenAction pharmacy, core::ScreenAction centralSupply);

    // Button `index` of cmdRequest, as the user clicks it.
    void cmdRequest_Click(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void Form_Load();
    void Form_Activate();
    bool pharmacy() const { return m_revenue == u"PH"; }
    void openByName(const QString &form, const core::ScreenProperties &properties);

    QFrame *Shape1 = nullptr;
    QLabel *lblPharmacy = nullptr;
    std::array<QPushButton *, 5> cmdRequest{};
    QVBoxLayout *m_buttons = nullptr;

    QString m_revenue;
    WardRequestContext m_context;
    core::ScreenAction m_pharmacyEntry;
    core::ScreenAction m_centralSupplyEntry;
    bool m_loaded = false;
};

} // namespace ward_requests
