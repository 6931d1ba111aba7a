#pragma once

#include "EntryScreenFrame.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

class QPushButton;
class QWidget;

namespace assessments {

// What every assessment screen shows beside the entry screens' frame, each control named as the screens
// name it: the list's Reprint and Revoke, the five commands and "CDF" (hidden and disabled).
struct AssessmentScreenControls : charges::EntryScreenControls
{
    std::array<QPushButton *, 2> cmdOption{};
    std::array<QPushButton *, 5> Command1{};
    QPushButton *cmdCDF = nullptr;
};

// The indexes of Command1.
enum AssessmentCommand { SaveCommand = 0, IgnoreCommand, ExitCommand, RefreshCommand, DeleteCommand };

// Creates the controls on the screen; the list's frame takes `listCaption`, "Refresh" `refreshCaption`.
AssessmentScreenControls createAssessmentControls(QWidget &screen, const QString &listCaption,
                                                  const QString &refreshCaption = QStringLiteral("&Refresh"));
// Lays the screen out: the header across the top, the grid with Save, Ignore, Delete and the prompt
// beside it, the list below with its buttons (and `listExtras` after Revoke), `belowList` under them,
// the department codes down the right.
void layoutAssessmentScreen(QWidget &screen, const AssessmentScreenControls &c, const QList<QWidget *> &listExtras = {},
                            QWidget *belowList = nullptr);

// Command1 and the list's Reprint and Revoke call `command` and `option` with their index; a click and a
// double click on the list call `listClick` and `listDoubleClick`.
void connectAssessmentControls(QWidget &screen, const AssessmentScreenControls &c, const std::function<void(int)> &command,
                               const std::function<void(int)> &option, const std::function<void()> &listClick,
                               const std::function<void()> &listDoubleClick);
// The load and reset every assessment screen begins with: no number drawn, the editor emptied (with
// `clearsRequestingDoctor`, no requesting doctor), the settings read again before the grid is laid out
// so that its money columns follow this opening's settings, the grid with one empty line, the list
// disabled.
void resetAssessmentEntry(const AssessmentScreenControls &c, charges::ChargeEntryGrid &entry, bool clearsRequestingDoctor);

} // namespace assessments
