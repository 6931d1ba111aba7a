/*
 * Lets the user pick one of two revenues and opens the stock report for it. View turns the checked
 * option into its code and hands that to the report as its one parameter; Close rejects the
 * dialog. With no option checked, or when the report throws, the dialog stays open for another
 * try. The options, their ids in the button group and LocationCodes are tied together by index, so
 * a change of order must be made in all of them.
 */
#include "frmStockMonitoring.h"

#include "ButtonPair.h"
#include "MessageBox.h"
#include "ReportEngine.h"
#include "modGlobals.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// The revenue code of each option, in the options' order.
const char *const LocationCodes[2] = {"OM", "OS"};

} // namespace

frmStockMonitoring::frmStockMonitoring(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmStockMonitoring"));
    setWindowTitle(QStringLiteral("Stock Monitoring"));
    createControls();
    buildLayout();
    connectSignals();
}

void frmStockMonitoring::createControls()
{
    const QString options[2] = {QStringLiteral("OR Medicines"), QStringLiteral("OR Supplies")};
    for (int i = 0; i < 2; ++i) {
        optLocations[i] = new QRadioButton(options[i], this);
        optLocations[i]->setObjectName(QStringLiteral("optLocations%1").arg(i));
    }
    createButtonPair(this, cmdBtn, QStringLiteral("cmdBtn"), QStringLiteral("View"), QStringLiteral("Close"));
}

void frmStockMonitoring::buildLayout()
{
    auto *revenues = new QGroupBox(QStringLiteral("Revenue Selection"), this);
    revenues->setObjectName(QStringLiteral("fraRevenue"));
    auto *options = new QVBoxLayout(revenues);
    options->addWidget(optLocations[0]);
    options->addWidget(optLocations[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(revenues);
    layout->addLayout(buttonPairRow(cmdBtn));
    // Ties the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmStockMonitoring::connectSignals()
{
    // The group keeps the two options exclusive whichever widget is their parent. Neither is
    // checked at the start, so View has to expect an empty choice.
    auto *group = new QButtonGroup(this);
    group->addButton(optLocations[0], 0);
    group->addButton(optLocations[1], 1);
    connectButtonPair(cmdBtn, this, &frmStockMonitoring::cmdBtn_Click);
}

void frmStockMonitoring::cmdBtn_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    // Stays empty when nothing is checked. With "OR Supplies" checked the loop matches at i = 1
    // and gives "OS".
    QString location;
    for (int i = 0; i < 2; ++i)
        if (optLocations[i]->isChecked())
            location = QLatin1String(LocationCodes[i]);
    if (location.isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please select revenue to view stock monitoring."),
                        QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    try {
        reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\StockMonitoring.RPT"),
                            {location});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Stocks Monitoring"),
                            reports::Output::MedicationSheet, reports::PrintExport::Allowed);
    } catch (const std::exception &e) {
        // Returning here skips accept(), so the choice is kept and the user can press View again.
        core::ShowErrorMessage(e, this);
        return;
    }
    accept();
}

} // namespace shell
