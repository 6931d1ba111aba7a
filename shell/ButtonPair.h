#pragma once

#include <QObject>
#include <QPushButton>
#include <QString>

class QHBoxLayout;
class QWidget;

// The two buttons of the small report dialogs, one control array ("cmdOption0", "cmdOption1"): the
// first is the default button, and each click is handed on with its index.
namespace shell {

void createButtonPair(QWidget *parent, QPushButton *(&buttons)[2], const QString &name, const QString &first,
                      const QString &second);
// The pair at the right of a row.
QHBoxLayout *buttonPairRow(QPushButton *const (&buttons)[2]);

template<class Form>
void connectButtonPair(QPushButton *const (&buttons)[2], Form *form, void (Form::*handler)(int))
{
    for (int i = 0; i < 2; ++i)
        QObject::connect(buttons[i], &QPushButton::clicked, form, [form, handler, i] { (form->*handler)(i); });
}

} // namespace shell
