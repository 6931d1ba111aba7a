/*
 * Holds helpers shared across the program: server date and holiday lookups, text and value checks,
 * rich-text insertion and the closing of open windows. GetServerDate and CheckHolidayToday leave
 * their results in the session, where other code reads them. Most of the rest work on their
 * arguments alone.
 */
#include "modGlobals.h"

#include "Connection.h"
#include "DbError.h"
#include "MessageBox.h"
#include "Session.h"
#include "ValueConversion.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

namespace core {

void GetServerDate()
{
    db::ResultSet rs = connection().query(QStringLiteral("SELECT GETDATE() AS Tdate"));
    // The result must be moved to its first row before a column can be read. Errors are not caught
    // here, so callers have to handle them.
    rs.next();
    session().ServerDate = rs.dateTime(QStringLiteral("Tdate"));
}

int GetProcParamCount(const QString &database, const QString &procedure)
{
    try {
        db::Connection &conn = connection();
        conn.useDatabase(database);
        return conn.procParamCount(database, procedure);
    } catch (const std::exception &e) {
        ShowErrorMessage(e);
        // A failure has already been shown to the user; to the caller it looks the same as a
        // procedure without parameters.
        return 0;
    }
}

bool CheckHolidayToday()
{
    db::ResultSet rs = connection().call(QStringLiteral("BUILD_FILE..Build_GetHolidayToday"));
    Session &s = session();
    s.IsHolidayToday = rs.next();
    // Both texts are cleared on an ordinary day, so an earlier holiday's name or greeting does not
    // linger in the session.
    s.HolidayName = s.IsHolidayToday ? rs.text(QStringLiteral("HolidayName")) : QString();
    s.HolidayGreeting = s.IsHolidayToday ? rs.text(QStringLiteral("HolidayGreeting")) : QString();
    return s.IsHolidayToday;
}

QString NullToSpace(QVariant &value)
{
    const QString text = value.isNull() ? QStringLiteral(" ") : convert::text(value);
    // The caller's variable is changed too: a Null becomes a single space, and other values become
    // their text.
    value = text;
    return text;
}

void AppendClinicalText(QTextEdit &box, const QString &text, qint16 fontSize, const QString &fontName,
                        const QColor &colour, bool italic, Placement placement)
{
    QTextCursor cursor = box.textCursor();
    QTextCharFormat format = cursor.charFormat();
    format.setFontFamilies({fontName});
    format.setForeground(colour);
    format.setFontPointSize(fontSize);
    format.setFontItalic(italic);
    // selectedText() marks line breaks as paragraph separators, which insertText() turns back into breaks.
    const QString old = cursor.selectedText();
    // Inserting replaces the selection, so the old text is put back beside the new and takes on
    // the same format. Without a selection the text simply goes in at the cursor.
    cursor.insertText(placement == Placement::Prepend ? text + old : old + text, format);
    // textCursor() returned a copy, so the box's own cursor moves only when it is handed back.
    box.setTextCursor(cursor);
}

QString PadRight(const QString &text, qint16 width, qint16 mode)
{
    if (mode != 1)
        return {};
    const QString trimmed = text.trimmed();
    // Text that already fills the width is not cut. With width 5, " ab " is trimmed and becomes
    // "ab" plus three spaces.
    if (trimmed.size() >= width)
        return text;
    return trimmed.leftJustified(width, u' ');
}

void UnloadAllForms(QWidget &mainWindow)
{
    const auto isForm = [&mainWindow](const QWidget *w) {
        if (w == &mainWindow || w->isHidden())
            return false;
        // An MDI child has the SubWindow type, which the test below would miss.
        if (qobject_cast<const QMdiSubWindow *>(w))
            return true;
        const Qt::WindowType type = w->windowType();
        return type == Qt::Window || type == Qt::Dialog;
    };
    // Children keep the order in which they were made, so the main window's descendants come in the
    // order the forms were opened; windows without a parent follow them.
    QList<QPointer<QWidget>> forms;
    const QList<QWidget *> descendants = mainWindow.findChildren<QWidget *>();
    for (QWidget *w : descendants)
        if (isForm(w))
            forms.append(w);
    const QWidgetList topLevel = QApplication::topLevelWidgets();
    // Parented dialogs are top-level too, but were already found among the descendants; this test
    // skips them.
    for (QWidget *w : topLevel)
        if (!w->parentWidget() && isForm(w))
            forms.append(w);
    // The newest window closes first. Closing one may delete others, and the QPointers then turn
    // null and are passed over.
    for (auto it = forms.crbegin(); it != forms.crend(); ++it)
        if (*it)
            (*it)->close();
}

void SplitNameParts(const QString &text, QString &first, QString &second, QString &third)
{
    const qsizetype comma1 = text.indexOf(u',');
    if (comma1 < 0) {
        first = text.trimmed();
        second.clear();
        third.clear();
        return;
    }
    const qsizetype comma2 = text.indexOf(u',', comma1 + 1);
    first = text.left(comma1).trimmed();
    if (comma2 < 0) {
        second = text.mid(comma1 + 1).trimmed();
        third.clear();
    } else {
        // "A, B, C, D" has commas at 1 and 4, giving "A", "B" and "C, D": later commas stay in the
        // third part.
        second = text.mid(comma1 + 1, comma2 - comma1 - 1).trimmed();
        third = text.mid(comma2 + 1).trimmed();
    }
}

bool IsValidQuantity(const QString &text)
{
    if (session().SystemSettings.AllowDecimalQty())
        return true;
    // With decimals off, "12" passes while "1.5" and "-3" fail. An empty text passes, having no
    // character to fail.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool HasField(const db::ResultSet &resultSet, const QString &fieldName)
{
    return resultSet.hasColumn(fieldName);
}

bool IsBlank(const QVariant &value)
{
    return convert::text(value).trimmed().isEmpty();
}

bool ObjectHasProperty(const QObject *object, const QString &name)
{
    if (!object)
        return false;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isReadable() && name.compare(QLatin1String(property.name()), Qt::CaseInsensitive) == 0)
            return true;
    }
    // Properties added at run time are not in the meta-object and need their own search.
    const QList<QByteArray> dynamic = object->dynamicPropertyNames();
    return std::any_of(dynamic.cbegin(), dynamic.cend(), [&name](const QByteArray &n) {
        return name.compare(QString::fromUtf8(n), Qt::CaseInsensitive) == 0;
    });
}

void FilterDigitKey(qint16 &keyCode)
{
    // Backspace (8) and the digits 0 to 9 (48 to 57) stay; a letter such as 65 becomes 0, which
    // cancels the key.
    if (keyCode >= 1 && keyCode != 8 && (keyCode < 48 || keyCode > 57))
        keyCode = 0;
}

} // namespace core
