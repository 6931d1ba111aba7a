#pragma once

#include <QString>
#include <exception>
#include <utility>

class QWidget;

namespace ui {

// The common error box: the database's (or the run-time error's) own description, two line breaks and
// "Please notify your IT department.", titled "Notification" with the information icon and OK only.
void ShowErrorMessage(const QString &description, QWidget *parent = nullptr);
void ShowErrorMessage(const std::exception &error, QWidget *parent = nullptr);

// Runs one user action; an error it throws is shown in the common error box over `parent`. Gives
// whether the action ran through.
template<class Action>
bool attempt(QWidget *parent, Action &&action)
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const std::exception &e) {
        ShowErrorMessage(e, parent);
        return false;
    }
}

} // namespace ui
