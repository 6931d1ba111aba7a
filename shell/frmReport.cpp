#include "frmReport.h"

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
    loadLookups();
}

void frmReport::createControls()
{
    fraDates = new QGroupBox(this);
    fraDates->setObjectName(QStringLiteral("fraDates"));
    dtpFrom = picker(fraDates, "dtpFrom");
    dtpTo = picker(fraDates, "dtpTo");
    const QString captions[2] = {QStringLiteral("&View"), QStringLiteral("&Close")};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
    }
    cmdOption[0]->setDefault(true);
}

void frmReport::buildLayout()
{
    auto *dates = new QFormLayout(fraDates);
    dates->addRow(QStringLiteral("FROM"), dtpFrom);
    dates->addRow(QStringLiteral("TO"), dtpTo);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraDates);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmReport::connectSignals()
{
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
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
    setMaximumDate(allow ? LatestDate : serverToday());
}

void frmReport::setMaximumDate(const QDate &date)
{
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
    if (dtpFrom->date() > dtpTo->date()) {
        ui::showMessage(this, QStringLiteral("Invalid dates."), QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    s.ReportDateFrom = reportDateText(dtpFrom->date());
    s.ReportDateTo = reportDateText(dtpTo->date());
    accept();
}

} // namespace shell
