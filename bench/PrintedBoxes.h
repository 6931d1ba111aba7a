#pragma once

#include "MessageBox.h"

#include <QDialog>
#include <cstdio>

namespace bench {

// Nobody answers boxes in a benchmark: a box is printed and taken as its default answer, a modal
// dialog as cancelled, and `shown` counts them, so that a run that met one can say so.
class PrintedBoxes : public ui::Seam
{
public:
    PrintedBoxes() { ui::installSeam(this); }
    ~PrintedBoxes() override { ui::installSeam(nullptr); }
    PrintedBoxes(const PrintedBoxes &) = delete;
    PrintedBoxes &operator=(const PrintedBoxes &) = delete;

    QMessageBox::StandardButton message(QWidget *, const ui::MessageRequest &request) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(request.text));
        ++shown;
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
    }
    int modal(QDialog &) override
    {
        ++shown;
        return QDialog::Rejected;
    }

    int shown = 0;
};

} // namespace bench
