/*
 * Builds the labels, time pickers, button rows and grid rows of an operation booking form, and
 * keeps its start, end and length in step. The label and picker builders give each widget a parent
 * and an object name where one is wanted, and EntryRows then places widgets top to bottom from one
 * row counter. When a picker changes, timeChanged() adjusts the end, checks the order of the two
 * times and writes the minutes.
 */
#include "ScheduleEntryFields.h"

#include "ClientCodes.h"
#include "MessageBox.h"
#include "TeamPickers.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace scheduling {

int defaultHours()
{
    return core::ClientCodes::IsClient(core::ClientCodes::XZ) ? 2 : 1;
}

QLabel *entryLabel(QWidget *parent, const QString &text, const QString &name)
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

void createRequestLabels(QWidget *parent, std::span<QLabel *> labels, int minimumWidth)
{
    for (int i = 0; i < int(labels.size()); ++i) {
        labels[i] = entryLabel(parent, QString(), QStringLiteral("lblRequest_%1").arg(i));
        labels[i]->setFrameShape(QFrame::StyledPanel);
        labels[i]->setMinimumWidth(minimumWidth);
    }
}

void createTimePickers(QWidget *parent, std::array<QDateTimeEdit *, 2> &times, bool roomy)
{
    for (int i = 0; i < 2; ++i) {
        times[i] = new QDateTimeEdit(parent);
        times[i]->setObjectName(QStringLiteral("dtpTime_%1").arg(i));
        // The day shows too, so that an operation running past midnight ends visibly on the next one.
        times[i]->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm AP"));
        if (roomy)
            times[i]->setMinimumWidth(times[i]->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00 AM")) + 40);
    }
}

void layOverBoard(QGroupBox &panel, const QString &name, const QString &title)
{
    panel.setObjectName(name);
    panel.setTitle(title);
    // The panel lies over the day's bookings and paints its own background.
    panel.setAutoFillBackground(true);
}

void timeChanged(QWidget *parent, int index, const std::array<QDateTimeEdit *, 2> &times, QLabel &length, bool &filling)
{
    if (filling)
        return;
    if (index == 0) {
        // Setting the end fires its own change signal; with `filling` true the nested call returns
        // at once, and the flag drops back when this block ends. A start of 10:00 with one default
        // hour gives 11:00 and a length of 60.
        QScopedValueRollback quiet(filling, true);
        times[1]->setDateTime(times[0]->dateTime().addSecs(3600 * defaultHours()));
    }
    const int minutes = minutesBetween(times[0]->dateTime(), times[1]->dateTime());
    // The length label keeps its former number here, so a caller that needs the minutes must work
    // them out from the pickers.
    if (minutes < 1) {
        ui::showMessage(parent, QStringLiteral("Invalid Ending Time."), QStringLiteral("Notification"), ui::Icon::Critical);
        return;
    }
    length.setText(QString::number(minutes));
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    // The row has no parent yet; the layout it is added to takes it over.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

void EntryRows::add(QWidget *caption, QWidget *field, QWidget *picker)
{
    m_grid->addWidget(caption, m_row, 0);
    m_grid->addWidget(field, m_row, 1);
    if (picker)
        m_grid->addWidget(picker, m_row, 2);
    ++m_row;
}

void EntryRows::addAcross(QWidget *widget)
{
    // The span of three matches the caption, field and picker columns of add().
    m_grid->addWidget(widget, m_row++, 0, 1, 3);
}

void EntryRows::addButtons(std::initializer_list<QPushButton *> buttons)
{
    m_grid->addLayout(buttonRow(buttons), m_row++, 0, 1, 3);
}

} // namespace scheduling
