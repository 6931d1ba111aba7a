#pragma once

#include "MessageBox.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Stands in for the message boxes and modal dialogs while it lives. Boxes and dialogs are expected in
// order; each expected box is answered with the given button, each expected dialog is shown, handed to
// its filler and must be closed by it. Anything unexpected fails the running test.
class MessageScript : public ui::Seam
{
public:
    MessageScript();
    ~MessageScript() override;

    void expectMessage(const QString &text, const QString &title, ui::Icon icon,
                       QMessageBox::StandardButton answer = QMessageBox::Ok,
                       std::optional<QMessageBox::StandardButtons> buttons = std::nullopt);

    // The common error box, whatever the database's own description in it.
    void expectErrorBox();

    template<class D>
    void expectDialog(std::function<void(D &)> fill)
    {
        Expectation e;
        e.isDialog = true;
        e.dialogClass = QString::fromLatin1(D::staticMetaObject.className());
        e.fill = [fill](QDialog &d) {
            D *typed = qobject_cast<D *>(&d);
            if (!typed)
                return false;
            fill(*typed);
            return true;
        };
        m_expected.append(std::move(e));
    }

    // Every box shown so far, expected or not.
    const QList<ui::MessageRequest> &shown() const { return m_shown; }
    // True when every expected box and dialog came and nothing else; otherwise prints what differs.
    bool done() const;

    QMessageBox::StandardButton message(QWidget *parent, const ui::MessageRequest &request) override;
    int modal(QDialog &dialog) override;

private:
    struct Expectation
    {
        bool isDialog = false;
        bool anyErrorDescription = false;
        ui::MessageRequest request;
        std::optional<QMessageBox::StandardButtons> buttons;
        QMessageBox::StandardButton answer = QMessageBox::Ok;
        QString dialogClass;
        std::function<bool(QDialog &)> fill;
    };

    void unexpected(const QString &what);

    ui::Seam *m_previous;
    QList<Expectation> m_expected;
    QList<ui::MessageRequest> m_shown;
    QStringList m_errors;
};

QString describe(const ui::MessageRequest &request);

