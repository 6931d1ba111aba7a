/*
 * Plays a test's script of message boxes and dialogs against the code under test by taking over
 * the ui seam. Expectations wait in one queue, and each box or dialog that arrives is held against
 * its head. A mismatch is recorded and fails the running test, yet the caller still gets a
 * harmless answer, so its code runs on to the end. What is left in the queue is noticed only by
 * done(), so a test has to call it last.
 */
#include "MessageScript.h"

#include <QTest>

namespace {

// What the common error box puts after the database's own description.
const QString ErrorBoxEnding = QStringLiteral("\r\n\r\nPlease notify your IT department.");

QString iconName(ui::Icon icon)
{
    switch (icon) {
    case ui::Icon::Information:
        return QStringLiteral("information");
    case ui::Icon::Warning:
        return QStringLiteral("warning");
    case ui::Icon::Critical:
        return QStringLiteral("critical");
    case ui::Icon::Question:
        return QStringLiteral("question");
    case ui::Icon::NoIcon:
        break;
    }
    return QStringLiteral("none");
}

// What a user closing the box without choosing would get.
QMessageBox::StandardButton escapeAnswer(QMessageBox::StandardButtons buttons)
{
    // The order decides when several buttons are present: Yes with No gives No, and Ok with Cancel
    // gives Cancel.
    for (QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
        if (buttons.testFlag(b))
            return b;
    return QMessageBox::NoButton;
}

} // namespace

QString describe(const ui::MessageRequest &request)
{
    // The button set is printed in hexadecimal, so a lone Ok reads 0x400.
    return QStringLiteral("\"%1\" (title \"%2\", icon %3, buttons 0x%4)")
        .arg(request.text, request.title, iconName(request.icon))
        .arg(uint(request.buttons.toInt()), 0, 16);
}

MessageScript::MessageScript() : m_previous(ui::installedSeam())
{
    ui::installSeam(this);
}

MessageScript::~MessageScript()
{
    // Putting back the seam found at construction lets scripts nest, provided they are destroyed
    // in the reverse order of their creation.
    ui::installSeam(m_previous);
}

void MessageScript::expectMessage(const QString &text, const QString &title, ui::Icon icon,
                                  QMessageBox::StandardButton answer,
                                  std::optional<QMessageBox::StandardButtons> buttons)
{
    Expectation e;
    e.request = {text, title, icon, buttons.value_or(QMessageBox::Ok), QMessageBox::NoButton};
    // When left empty, the buttons are not compared; the Ok put into the request then serves just
    // for describing the box.
    e.buttons = buttons;
    e.answer = answer;
    m_expected.append(std::move(e));
}

void MessageScript::expectErrorBox()
{
    Expectation e;
    e.anyErrorDescription = true;
    e.request = {ErrorBoxEnding, QStringLiteral("Notification"), ui::Icon::Information, QMessageBox::Ok,
                 QMessageBox::NoButton};
    e.buttons = QMessageBox::Ok;
    m_expected.append(std::move(e));
}

void MessageScript::unexpected(const QString &what)
{
    m_errors.append(what);
    // qFail marks the test as failed but does not leave the function, so callers must still return
    // an answer.
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
}

QMessageBox::StandardButton MessageScript::message(QWidget *, const ui::MessageRequest &request)
{
    m_shown.append(request);
    // A dialog at the head stays queued here, while a box that merely differs is used up below.
    if (m_expected.isEmpty() || m_expected.first().isDialog) {
        unexpected(QStringLiteral("Unexpected message box ") + describe(request));
        return escapeAnswer(request.buttons);
    }
    const Expectation e = m_expected.takeFirst();
    // For an error box the ending alone does not match: some description has to stand before it.
    const bool sameText = e.anyErrorDescription ? request.text.endsWith(ErrorBoxEnding) && request.text != ErrorBoxEnding
                                                : e.request.text == request.text;
    const bool same = sameText && e.request.title == request.title
                      && e.request.icon == request.icon && (!e.buttons || *e.buttons == request.buttons);
    if (!same) {
        unexpected(QStringLiteral("Message box %1, expected %2").arg(describe(request), describe(e.request)));
        return escapeAnswer(request.buttons);
    }
    return e.answer;
}

int MessageScript::modal(QDialog &dialog)
{
    const QString cls = QString::fromLatin1(dialog.metaObject()->className());
    if (m_expected.isEmpty() || !m_expected.first().isDialog) {
        unexpected(QStringLiteral("Unexpected dialog ") + cls);
        return QDialog::Rejected;
    }
    const Expectation e = m_expected.takeFirst();
    bool closed = false;
    // Connected before the filler runs, since the filler is what closes the dialog. A result of
    // Rejected alone could not tell a cancelled dialog from one never closed.
    const auto connection = QObject::connect(&dialog, &QDialog::finished, &dialog, [&closed] { closed = true; });
    // Shown without an event loop of its own, so the filler runs at once and control comes
    // straight back.
    dialog.show();
    const bool matched = e.fill(dialog);
    QObject::disconnect(connection);
    if (!matched) {
        dialog.hide();
        unexpected(QStringLiteral("Dialog %1, expected %2").arg(cls, e.dialogClass));
        return QDialog::Rejected;
    }
    if (!closed) {
        dialog.hide();
        unexpected(QStringLiteral("Dialog %1 was left open by the test").arg(cls));
        return QDialog::Rejected;
    }
    return dialog.result();
}

bool MessageScript::done() const
{
    bool ok = m_errors.isEmpty();
    for (const QString &error : m_errors)
        qWarning("%s", qPrintable(error));
    for (const Expectation &e : m_expected) {
        ok = false;
        qWarning("Expected but not shown: %s",
                 qPrintable(e.isDialog ? QStringLiteral("dialog ") + e.dialogClass : describe(e.request)));
    }
    return ok;
}

