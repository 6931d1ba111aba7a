#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>

class QDialog;
class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace controls {
class FlexGrid;
}

namespace charges {
class ChargeEntryGrid;
}

namespace ward_requests {

class RequestEntryGridPolicy;

// The controls every request entry screen has: the grid with its floating editor and prompt, the fixed
// notice, and the Save, Close and Delete buttons, all on the one entry engine.
struct RequestEntryControls
{
    controls::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLabel *lblMessage = nullptr;
    QLabel *Label1 = nullptr;
    std::array<QPushButton *, 3> cmdMedOption{};
    charges::ChargeEntryGrid *entry = nullptr;
};

enum RequestButton { SaveButton = 0, CloseButton = 1, DeleteButton = 2 };

// The grid, its editor and prompt and the three buttons on `dialog`, without a layout: a screen that
// lays them out its own way. A click of a button calls `click` with its index. The dialog has no close
// box and Esc does not close it.
RequestEntryControls CreateRequestEntryControls(QDialog &dialog, std::unique_ptr<RequestEntryGridPolicy> policy,
                                                std::function<void(int)> click);

// Lays the controls out on `dialog` with `notice` under the grid; a click of a button calls `click`
// with its index.
RequestEntryControls BuildRequestEntryScreen(QDialog &dialog, const QString &notice,
                                             std::unique_ptr<RequestEntryGridPolicy> policy, std::function<void(int)> click);

// Delete of the current line after its question: the only line is blanked, another removed; the lines
// are numbered again whatever the answer.
void DeleteRequestLine(QWidget *parent, charges::ChargeEntryGrid &entry);

} // namespace ward_requests
