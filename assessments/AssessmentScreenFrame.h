#pragma once

#include <QList>
#include <QString>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace controls {
class FlexGrid;
}

namespace charges {
class ChargeEntryGrid;
}

namespace assessments {

// What every assessment screen shows alike, each control named as the screens name it: the header
// frame, the department codes, the entry grid with its prompt, the list of assessments entered with
// Reprint and Revoke, the five commands and "CDF" (hidden and disabled).
struct AssessmentScreenControls
{
    QGroupBox *fraHeader = nullptr;
    QGroupBox *fraDepartments = nullptr;
    QTreeWidget *lvwDepartments = nullptr;
    QLabel *lblDeptCode = nullptr;
    QGroupBox *fraEntry = nullptr;
    controls::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QGroupBox *fraMessage = nullptr;
    QLabel *lblMessage = nullptr;
    QGroupBox *fraList = nullptr;
    controls::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr;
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

// "&Ignore": every line removed, from the last one up (a removal moves the lines below it), the first
// blanked; the editor gets the focus.
void IgnoreEntryLines(charges::ChargeEntryGrid &entry);
// "&Delete" of the current line: refused with `noEntries` on a line without text, else after the
// question (title "Confirmation", or `questionTitle`).
void DeleteCurrentEntryLine(QWidget &screen, charges::ChargeEntryGrid &entry, const QString &noEntries, const QString &question,
                            const QString &questionTitle = QStringLiteral("Confirmation"));

} // namespace assessments
