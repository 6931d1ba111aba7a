/*
 * Asks for a single date and writes the same text to both ends of the session's report period, so
 * the period is one day. Opening empties both strings and asks for the server's clock before the
 * picker gets its starting date. The mode changes only how the picker displays the date, not what
 * is handed on.
 */
#include "frmReportDate.h"

#include "ButtonPair.h"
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
    createButtonPair(this, cmdOption, QStringLiteral("cmdOption"), QStringLiteral("OK"), QStringLiteral("Cancel"));
}

void frmReportDate::buildLayout()
{
    auto *date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("Report Date"), this));
    date->addWidget(dtpDate, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(date);
    layout->addLayout(buttonPairRow(cmdOption));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmReportDate::connectSignals()
{
    connectButtonPair(cmdOption, this, &frmReportDate::cmdOption_Click);
}

void frmReportDate::loadLookups()
{
    core::Session &s = core::session();
    s.ReportDateFrom.clear();
    s.ReportDateTo.clear();
    // The dialog asks nothing of the database but the clock; without it the last reading serves.
    try {
        // Must run before serverToday() below, which reads the session's date. Only a database
        // error is passed over here.
        core::GetServerDate();
    } catch (const db::DbError &) {
    }
    setSetMode(m_mode);
    dtpDate->setDate(serverToday());
}

void frmReportDate::setSetMode(qint16 mode)
{
    m_mode = mode;
    // The picker keeps its full date behind the shorter display: in mode 1, 03/15/2024 shows as
    // 03/2024 and the day stays 15.
    dtpDate->setDisplayFormat(mode == 1   ? QStringLiteral("MM/yyyy")
                              : mode == 2 ? QStringLiteral("yyyy")
                                          : QStringLiteral("MM/dd/yyyy"));
}

void frmReportDate::cmdOption_Click(int index)
{
    core::Session &s = core::session();
    if (index != 0) {
        // The title bar's close button does not come through here and relies on the clearing in
        // loadLookups.
        s.ReportDateFrom.clear();
        s.ReportDateTo.clear();
        reject();
        return;
    }
    s.ReportDateFrom = s.ReportDateTo = reportDateText(dtpDate->date());
    accept();
}

} // namespace shell
