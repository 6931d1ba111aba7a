#include "clinical_layout.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTimeEdit>
#include <QToolButton>

namespace nursing_documents {

QToolButton *doctorButton(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    button->setToolTip(QStringLiteral("Search doctor"));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel *columnHeading(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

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
