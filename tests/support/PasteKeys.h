#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

// Pastes `text` into the editor with Ctrl+V as a keyboard sends it, its key carrying the control
// character that a key filter lets by, then presses Enter: how a value gets past a box's key filter.
inline void pasteAndEnter(QLineEdit *editor, const QString &text)
{
    editor->clear();
    QGuiApplication::clipboard()->setText(text);
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    QCOMPARE(editor->text(), text);
    QTest::keyClick(editor, Qt::Key_Return);
}
