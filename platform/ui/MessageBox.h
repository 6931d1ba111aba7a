#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

// Every message box and modal dialog of the system goes through here, so that tests can answer them.
namespace ui {

enum class Icon { NoIcon, Information, Warning, Critical, Question };

struct MessageRequest
{
    QString text;
    QString title;
    Icon icon = Icon::Information;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Shows a message box and gives the button the user pressed. The box stands over the active modal
// dialog; without one over the nearest window on screen of `parent` and its parents, else over the
// active window, else over the main window.
QMessageBox::StandardButton showMessage(QWidget *parent, const QString &text, const QString &title,
                                        Icon icon = Icon::Information,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A Yes/No question in a message box: true when the user answered Yes.
bool askYes(QWidget *parent, const QString &question, const QString &title = QStringLiteral("Confirmation"),
            Icon icon = Icon::Question);

// Shows a dialog modally and gives its result (QDialog::Accepted or Rejected).
int execModal(QDialog &dialog);

// The width a window needs for its title bar to show the title whole beside the window's buttons. The
// boxes and dialogs shown here are made at least that wide.
int titleWidth(const QString &title);

// What stands behind the two calls above; the program uses real boxes, a test installs a script.
class Seam
{
public:
    virtual ~Seam() = default;
    // `parent` is the window the box stands over, as showMessage chose it.
    virtual QMessageBox::StandardButton message(QWidget *parent, const MessageRequest &request) = 0;
    virtual int modal(QDialog &dialog) = 0;
};

// Installs a seam in place of the real boxes; nullptr restores them. The caller keeps ownership.
void installSeam(Seam *seam);
Seam *installedSeam();

} // namespace ui
