/*
 * Asks for a month and a starting case number, and turns the month into its first and last day for
 * the session. Opening empties the session's dates; they and the case number are written together,
 * only after the number passes its check. Input is guarded twice: the event filter stops unwanted
 * keys as they are typed, and the check on OK catches what the filter lets through, such as a
 * badly formed number.
 */
#include "frmReportMonth.h"

#include "ButtonPair.h"
#include "MessageBox.h"
#include "ReportDates.h"
#include "Session.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace shell {

bool isStartingCaseNumber(const QString &text)
{
    bool ok = false;
    // The C locale makes the point the decimal sign whatever the workstation's settings, and
    // blanks around the number are ignored.
    const double n = QLocale::c().toDouble(text.trimmed(), &ok);
    // The finite test is needed because the text "inf" also parses as a number above 0.
    return ok && std::isfinite(n) && n > 0;
}

frmReportMonth::frmReportMonth(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmReportMonth"));
    setWindowTitle(QStringLiteral("ENTER Report Month"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmReportMonth::createControls()
{
    dtpMonth = new QDateEdit(this);
    dtpMonth->setObjectName(QStringLiteral("dtpMonth"));
    dtpMonth->setDisplayFormat(QStringLiteral("MM/yyyy"));
    dtpMonth->setCalendarPopup(true);
    txtCase = new QLineEdit(this);
    txtCase->setObjectName(QStringLiteral("txtCase"));
    txtCase->installEventFilter(this);
    createButtonPair(this, cmdOption, QStringLiteral("cmdOption"), QStringLiteral("OK"), QStringLiteral("Cancel"));
}

void frmReportMonth::buildLayout()
{
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Report Month"), dtpMonth);
    fields->addRow(QStringLiteral("Starting Case No."), txtCase);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttonPairRow(cmdOption));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmReportMonth::connectSignals()
{
    connectButtonPair(cmdOption, this, &frmReportMonth::cmdOption_Click);
}

void frmReportMonth::loadLookups()
{
    core::Session &s = core::session();
    s.ReportDateFrom.clear();
    s.ReportDateTo.clear();
    const QDate today = serverToday();
    // Future months cannot be chosen but the current one can, so ReportDateTo may still lie after
    // today.
    dtpMonth->setMaximumDate(today);
    dtpMonth->setDate(QDate(today.year(), today.month(), 1));
    txtCase->setText(QStringLiteral("1"));
}

bool frmReportMonth::eventFilter(QObject *watched, QEvent *event)
{
    // Only digits, the point, the slash and backspace are typed; keys that type nothing (arrows,
    // Delete) still move and edit, and Enter and Esc still reach the dialog's buttons.
    if (watched == txtCase && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        const bool dialogKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
        // Backspace, Enter and Esc can carry a control character as their text, so they are let
        // through by key code before the text is judged.
        if (!typed.isEmpty() && key->key() != Qt::Key_Backspace && !dialogKey) {
            const QChar c = typed.at(0);
            const bool taken = typed.size() == 1 && ((c >= u'0' && c <= u'9') || c == u'.' || c == u'/');
            // Returning true keeps the key from the field: "7" goes on to it, "a" stops here.
            if (!taken)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmReportMonth::cmdOption_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    if (!isStartingCaseNumber(txtCase->text())) {
        ui::showMessage(this, QStringLiteral("Starting no. should be > 0"), QStringLiteral("Notification"), ui::Icon::Critical);
        txtCase->setFocus();
        return;
    }
    const QDate chosen = dtpMonth->date();
    const QDate first(chosen.year(), chosen.month(), 1);
    core::Session &s = core::session();
    s.ReportDateFrom = reportDateText(first);
    // Going through the next month handles every month length: for 02/2024, 02/01/2024 becomes
    // 03/01/2024 and then 02/29/2024.
    s.ReportDateTo = reportDateText(first.addMonths(1).addDays(-1));
    // The text goes out untrimmed, although the check above ignored blanks around it.
    s.ReportStartCaseNo = txtCase->text();
    accept();
}

} // namespace shell
