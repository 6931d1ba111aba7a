#pragma once

#include <QString>
#include <exception>

class QWidget;

// Small shared procedures that every screen calls.
namespace core {

// The common error box: the database's (or the run-time error's) own description, two line breaks and
// "Please notify your IT department.", titled "Notification" with the information icon and OK only.
void ShowErrorMessage(const QString &description, QWidget *parent = nullptr);
void ShowErrorMessage(const std::exception &error, QWidget *parent = nullptr);

} // namespace core
