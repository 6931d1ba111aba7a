/*
 * Builds the small widgets and the schedule head for clinical forms, and moves the head's texts in
 * and out. The functions keep no state: widgets are created under the caller's parent and handed
 * back to be placed and connected. The schedule functions agree on one fixed numbering of txtPx,
 * so a box given another index has to change in scheduleHeader, showSchedule and scheduleTexts
 * together.
 */
#include "clinical_layout.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTimeEdit>
#include <QToolButton>

namespace nursing_documents {

QToolButton *doctorButton(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    // The icon comes from the parent's style, so parent must not be null.
    button->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    button->setToolTip(QStringLiteral("Search doctor"));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel *columnHeading(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    // The label's own font is copied, made bold and set back, which keeps its family and size.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Radio buttons exclude each other among the children of one parent, so each pair needs a frame of
// its own; placed straight on the form, several pairs would act as one group. The style sheet
// hides the frame's border.
std::tuple<QGroupBox *, QRadioButton *, QRadioButton *> optionPair(QWidget *parent, int index, const QString &first,
                                                                    const QString &second)
{
    auto *frame = new QGroupBox(parent);
    frame->setObjectName(QStringLiteral("Frame1_%1").arg(index));
    frame->setFlat(true);
    frame->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
    auto *a = new QRadioButton(frame);
    a->setObjectName(first);
    auto *b = new QRadioButton(frame);
    b->setObjectName(second);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    row->addWidget(a);
    row->addWidget(b);
    return {frame, a, b};
}

// txtPx must hold at least six boxes. The grid comes back without a parent, so the caller has to
// put it into a layout. Rows from 3 on are free for the caller's own fields.
QGridLayout *scheduleHeader(QWidget *parent, const QList<QLineEdit *> &txtPx, QToolButton *surgeonSearch,
                            QToolButton *anesthesiologistSearch, const QString &surgeonLabel)
{
    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Patient's Name:"), parent), 0, 0);
    // The name box spans columns 1 and 2, as this row has no search button.
    header->addWidget(txtPx[0], 0, 1, 1, 2);
    header->addWidget(new QLabel(QStringLiteral("Room/Bed No.:"), parent), 0, 3);
    header->addWidget(txtPx[3], 0, 4);
    header->addWidget(new QLabel(surgeonLabel, parent), 1, 0);
    header->addWidget(txtPx[1], 1, 1);
    header->addWidget(surgeonSearch, 1, 2);
    header->addWidget(new QLabel(QStringLiteral("Time Scheduled:"), parent), 1, 3);
    header->addWidget(txtPx[4], 1, 4);
    header->addWidget(new QLabel(QStringLiteral("Anesthesiologist:"), parent), 2, 0);
    header->addWidget(txtPx[2], 2, 1);
    header->addWidget(anesthesiologistSearch, 2, 2);
    header->addWidget(new QLabel(QStringLiteral("Date Scheduled:"), parent), 2, 3);
    header->addWidget(txtPx[5], 2, 4);
    header->setColumnStretch(1, 3);
    header->setColumnStretch(4, 2);
    return header;
}

// Name and room, txtPx(0) and txtPx(3), are left alone here and in scheduleTexts; the form has to
// fill them itself.
void showSchedule(const QList<QLineEdit *> &txtPx, const QVariantHash &record)
{
    txtPx[1]->setText(record.value(QStringLiteral("Surgeon")).toString());
    txtPx[2]->setText(record.value(QStringLiteral("Anesthesiologist")).toString());
    txtPx[4]->setText(record.value(QStringLiteral("TimeSched")).toString());
    txtPx[5]->setText(record.value(QStringLiteral("DateSched")).toString());
}

QVariantList scheduleTexts(const QList<QLineEdit *> &txtPx)
{
    return {txtPx[1]->text(), txtPx[2]->text(), txtPx[4]->text(), txtPx[5]->text()};
}

QDateEdit *datePicker(QWidget *parent, const QString &name)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return picker;
}

QTimeEdit *timePicker(QWidget *parent, const QString &name)
{
    auto *picker = new QTimeEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    return picker;
}

} // namespace nursing_documents
