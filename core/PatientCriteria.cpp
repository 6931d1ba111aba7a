/*
 * Builds the three search boxes of a patient search and keeps them exclusive through an event
 * filter on each. Focus entering one box clears the other two, and that clearing reaches the
 * search button through the text-changed connections, so the button follows the criterion in use.
 * The constructor must run first, then connectSearch and addRows in either order. Two free
 * functions build the patient-type options and a legend row.
 */
#include "PatientCriteria.h"

#include "KeyFilter.h"

#include <QBoxLayout>
#include <QColor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace core {

// This object is a child of the same parent as its boxes, so neither needs deleting by hand.
PatientCriteria::PatientCriteria(QWidget *parent, const QString &name) : QObject(parent)
{
    for (int i = 0; i < 3; ++i) {
        txtSearch[i] = new QLineEdit(parent);
        txtSearch[i]->setObjectName(name.arg(i));
        txtSearch[i]->installEventFilter(this);
    }
    ui::KeyFilter::install(txtSearch[0], ui::KeyOption::UpperCase | ui::KeyOption::NoApostrophe);
    ui::KeyFilter::install(txtSearch[1], ui::KeyOption::NoApostrophe);
    ui::KeyFilter::install(txtSearch[2], ui::KeyOption::NoApostrophe);
}

// The button keeps its present state until a box first changes. Enter calls the search directly,
// even while the button is disabled, so the search must cope with an empty box.
void PatientCriteria::connectSearch(QPushButton *button, const std::function<void()> &search)
{
    for (QLineEdit *box : txtSearch) {
        connect(box, &QLineEdit::textChanged, button, [button, box] { button->setEnabled(!box->text().isEmpty()); });
        connect(box, &QLineEdit::returnPressed, this, search);
    }
}

void PatientCriteria::addRows(QBoxLayout *layout, QWidget *parent) const
{
    // The captions stand in the order of the box indexes: 0 last name, 1 hospital number, 2
    // admission number.
    const char *captions[] = {"Enter Lastname :", "Enter Hospital Number :", "Enter Admission Number :"};
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(new QLabel(QString::fromLatin1(captions[i]), parent));
        layout->addWidget(txtSearch[i]);
    }
}

bool PatientCriteria::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != txtSearch[i])
            continue;
        // With "CRUZ" in box 0, entering box 1 empties box 0 and so disables the button. Returning
        // to the same box keeps its text.
        if (event->type() == QEvent::FocusIn) {
            for (int other = 0; other < 3; ++other)
                if (other != i)
                    txtSearch[other]->clear();
        } else if (i == 0 && event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            // Returning true swallows the key. Keys without text, such as the arrows, have size 0
            // and pass on.
            if (typed.size() == 1 && typed.at(0).isDigit())
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Radio buttons under one parent exclude each other by default, so checking one option unchecks
// the other.
std::array<QRadioButton *, 2> patientTypeOptions(QWidget *parent, const QString &name)
{
    std::array<QRadioButton *, 2> options{new QRadioButton(QStringLiteral("In Patient"), parent),
                                          new QRadioButton(QStringLiteral("Out Patient"), parent)};
    for (int i = 0; i < 2; ++i)
        options[i]->setObjectName(name.arg(i));
    options[0]->setChecked(true);
    return options;
}

QHBoxLayout *legendRow(QWidget *parent, const QColor &colour, const QString &text, bool colouredCaption)
{
    auto *row = new QHBoxLayout;
    auto *box = new QLabel(parent);
    box->setFixedSize(14, 14);
    // A label does not paint its own background by default; without this the Window colour set
    // below would not show.
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, colour);
    box->setPalette(p);
    row->addWidget(box);
    auto *caption = new QLabel(text, parent);
    if (colouredCaption) {
        QPalette c = caption->palette();
        c.setColor(QPalette::WindowText, colour);
        caption->setPalette(c);
    }
    // The stretch gives the spare width to the caption. The row has no parent yet, so the caller
    // must add it to a layout.
    row->addWidget(caption, 1);
    return row;
}

} // namespace core
