/*
 * Asks for a period with two date pickers and hands it on through two strings in the session. Both
 * are emptied when the dialog is built and again on each button press, and are filled only after
 * the order of the dates is checked. A caller can therefore take empty strings to mean that no
 * period was chosen.
 */
#include "frmReport.h"

#include "ButtonPair.h"
#include "MessageBox.h"
#include "ReportDates.h"
#include "Session.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

const QDate LatestDate(9999, 12, 31);

QDateEdit *picker(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

frmReport::frmReport(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("ENTER Report Date"));
    createControls();
    buildLayout();
    connectSignals();
    // Comes last because it sets dates and limits on the pickers that createControls makes.
    loadLookups();
}

void frmReport::createControls()
{
    fraDates = new QGroupBox(this);
    fraDates->setObjectName(QStringLiteral("fraDates"));
    dtpFrom = picker(fraDates, "dtpFrom");
    dtpTo = picker(fraDates, "dtpTo");
    createButtonPair(this, cmdOption, QStringLiteral("cmdOption"), QStringLiteral("&View"), QStringLiteral("&Close"));
}

void frmReport::buildLayout()
{
    auto *dates = new QFormLayout(fraDates);
    dates->addRow(QStringLiteral("FROM"), dtpFrom);
    dates->addRow(QStringLiteral("TO"), dtpTo);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraDates);
    layout->addLayout(buttonPairRow(cmdOption));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmReport::connectSignals()
{
    connectButtonPair(cmdOption, this, &frmReport::cmdOption_Click);
}

void frmReport::loadLookups()
{
    core::Session &s = core::session();
    s.ReportDateFrom.clear();
    s.ReportDateTo.clear();
    const QDate today = serverToday();
    dtpFrom->setDate(today);
    dtpTo->setDate(today);
    setAllowFutureDate(m_allowFutureDate);
}

void frmReport::setAllowFutureDate(bool allow)
{
    m_allowFutureDate = allow;
    // This replaces any limit set earlier through setMaximumDate, so a caller using both must call
    // setMaximumDate last.
    setMaximumDate(allow ? LatestDate : serverToday());
}

void frmReport::setMaximumDate(const QDate &date)
{
    // A picker that stands later than the new limit is pulled back to it: with a limit of
    // 03/10/2024, 03/15/2024 becomes 03/10/2024.
    dtpFrom->setMaximumDate(date);
    dtpTo->setMaximumDate(date);
}

void frmReport::cmdOption_Click(int index)
{
    core::Session &s = core::session();
    s.ReportDateFrom.clear();
    s.ReportDateTo.clear();
    if (index != 0) {
        reject();
        return;
    }
    // Equal dates pass and give a period of one day. On a wrong order the dialog stays open with
    // the session's dates still empty.
    if (dtpFrom->date() > dtpTo->date()) {
        ui::showMessage(this, QStringLiteral("Invalid dates."), QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    s.ReportDateFrom = reportDateText(dtpFrom->date());
    s.ReportDateTo = reportDateText(dtpTo->date());
    accept();
}

} // namespace shell
