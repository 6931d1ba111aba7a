#include "frmReportDate.h"

#include "DbError.h"
#include "ReportDates.h"
#include "Session.h"
#include "modGlobals.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

frmReportDate::frmReportDate(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmReportDate"));
    setWindowTitle(QStringLiteral("Report Date"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmReportDate::createControls()
{
    dtpDate = new QDateEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    const QString captions[2] = {QStringLiteral("OK"), QStringLiteral("Cancel")};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
    }
    cmdOption[0]->setDefault(true);
}

void frmReportDate::buildLayout()
{
    auto *date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("Report Date"), this));
    date->addWidget(dtpDate, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(date);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmReportDate::connectSignals()
{
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
}

void frmReportDate::loadLookups()
{
    core::Session &s = core::session();
    s.ReportDateFrom.clear();
    s.ReportDateTo.clear();
    // The dialog asks nothing of the database but the clock; without it the last reading serves.
    try {
        core::GetServerDate();
    } catch (const db::DbError &) {
    }
    setSetMode(m_mode);
    dtpDate->setDate(serverToday());
}

void frmReportDate::setSetMode(qint16 mode)
{
    m_mode = mode;
    dtpDate->setDisplayFormat(mode == 1   ? QStringLiteral("MM/yyyy")
                              : mode == 2 ? QStringLiteral("yyyy")
                                          : QStringLiteral("MM/dd/yyyy"));
}

void frmReportDate::cmdOption_Click(int index)
{
    core::Session &s = core::session();
    if (index != 0) {
        s.ReportDateFrom.clear();
        s.ReportDateTo.clear();
        reject();
        return;
    }
    s.ReportDateFrom = s.ReportDateTo = reportDateText(dtpDate->date());
    accept();
}

} // namespace shell
