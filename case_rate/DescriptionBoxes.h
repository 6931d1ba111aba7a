#pragma once

#include "KeyFilter.h"
#include "Session.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

// What the two final-description dialogs share: their typing rule and their OK and Cancel.
namespace case_rate {

// Letters typed into a final text arrive upper-cased unless the station keeps them as typed.
inline void upperCaseUnlessKept(QLineEdit *box)
{
    if (!core::session().SystemSettings.DisableAutoUCaseHBPS())
        ui::KeyFilter::install(box, ui::KeyOption::UpperCase);
}

inline QPushButton *dialogButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// OK and Cancel at the right of one row.
inline QHBoxLayout *okCancelRow(QPushButton *ok, QPushButton *cancel)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace case_rate
