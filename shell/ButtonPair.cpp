/*
 * Builds a dialog's two push buttons, then lays them out at the right of one row.
 */
#include "ButtonPair.h"

#include <QHBoxLayout>

namespace shell {

void createButtonPair(QWidget *parent, QPushButton *(&buttons)[2], const QString &name, const QString &first,
                      const QString &second)
{
    const QString captions[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        buttons[i] = new QPushButton(captions[i], parent);
        buttons[i]->setObjectName(name + QString::number(i));
        // Without auto-default, moving focus to the second button does not take the default role
        // away from the first.
        buttons[i]->setAutoDefault(false);
    }
    buttons[0]->setDefault(true);
}

QHBoxLayout *buttonPairRow(QPushButton *const (&buttons)[2])
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons[0]);
    row->addWidget(buttons[1]);
    return row;
}

} // namespace shell
