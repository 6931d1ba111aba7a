#pragma once

class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace charges {

// The controls of a charge screen's list of charges entered, for the list functions that fill and mark
// it. A screen without a gross amount leaves those two empty.
struct ChargesEnteredControls
{
    controls::FlexGrid *list = nullptr;
    QLineEdit *message = nullptr;
    QLabel *grossCaption = nullptr;
    QLabel *grossAmount = nullptr;
    QPushButton *reprint = nullptr;
    QPushButton *revoke = nullptr;
    // Post Charges offers Revoke as soon as a charge is listed; the receivable update only after a click
    // on the list.
    bool revokeOnceListed = false;
};

} // namespace charges
