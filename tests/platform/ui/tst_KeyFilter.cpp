/*
 * Keys are sent to a field that carries a KeyFilter, and the tests look at what is left: the
 * field's text, where the focus went and whether the window closed. The main test is a table, each
 * row giving a kind of field, its options and a string of keys with control characters for Enter,
 * Esc and Backspace. Helpers build the field, type the string and read the text back, so one test
 * body serves all four kinds of widget. The last test covers installing a filter twice on one
 * field and switching it off.
 */
#include "KeyFilter.h"
#include "TestMain.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QVBoxLayout>

using ui::KeyOption;
using ui::KeyOptions;

namespace {

// Tries the kinds in turn, as these widgets share no base with a common text getter. The last cast
// is unchecked, so a field must be one of the four kinds that makeField builds.
QString textOf(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->text();
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->currentText();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return plain->toPlainText();
    return qobject_cast<QTextEdit *>(field)->toPlainText();
}

// The parent owns the new field. A kind that is not listed gives a line edit, which is what the
// "line" rows rely on.
QWidget *makeField(const QString &kind, QWidget *parent)
{
    if (kind == u"combo") {
        auto *combo = new QComboBox(parent);
        // Only an editable combo takes free text; otherwise typed letters would merely search its
        // entries.
        combo->setEditable(true);
        return combo;
    }
    if (kind == u"plain")
        return new QPlainTextEdit(parent);
    if (kind == u"rich")
        return new QTextEdit(parent);
    return new QLineEdit(parent);
}

// Types `keys` into the window's focus field, as a user would, starting in `field`: "\n" is Enter,
// "\x1b" Esc, "\b" Backspace, anything else its character.
void type(QWidget *start, const QString &keys)
{
    // A plain character is sent with the key code of its upper-case form, since Qt's letter keys
    // are numbered that way, but with its own text: "a" goes out as Key_A with the text "a". Any
    // upper-casing in the result is therefore the filter's work.
    for (QChar c : keys) {
        // Looked up anew for each key, so the keys follow the focus: with "ab\ncd" and
        // EnterMovesNext, "cd" lands in the next field and the first keeps "ab".
        QWidget *field = start->window()->focusWidget() ? start->window()->focusWidget() : start;
        if (c == u'\n')
            QTest::keyClick(field, Qt::Key_Return);
        else if (c == u'\x1b')
            QTest::keyClick(field, Qt::Key_Escape);
        else if (c == u'\b')
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

} // namespace

class tst_KeyFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { core::resetProcessState(); }

    void optionsShapeWhatIsTyped_data()
    {
        // The values of each row below must follow this order and these types, or QtTest stops on
        // the mismatch.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("inDialog");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("focusMoved");
        QTest::addColumn<bool>("closed");

        // The options travel through the table as int, so they are cast here, combined with | in
        // the rows and turned back into KeyOptions by the test.
        const int enter = int(KeyOption::EnterMovesNext);
        const int esc = int(KeyOption::EscClosesDialog);
        const int noQuote = int(KeyOption::NoApostrophe);
        const int upper = int(KeyOption::UpperCase);
        const int digits = int(KeyOption::DigitsOnly);

        QTest::newRow("no options type as they are") << "line" << true << 0 << "o'b 1" << "o'b 1" << false << false;
        QTest::newRow("upper-cased letters") << "line" << true << upper << "abc ñ1" << "ABC Ñ1" << false << false;
        QTest::newRow("apostrophe swallowed") << "line" << true << noQuote << "o'brien" << "obrien" << false << false;
        // Traced: "a", "-" and "." are dropped, leaving 123; Backspace takes the 3 and the 4
        // follows, giving 124. Backspace has to pass although it is no digit.
        QTest::newRow("digits only, backspace still edits")
            << "line" << true << digits << "1a-2.3\b4" << "124" << false << false;
        QTest::newRow("upper and no apostrophe combine")
            << "line" << true << (upper | noQuote) << "d'souza" << "DSOUZA" << false << false;
        QTest::newRow("enter moves to the next field") << "line" << true << enter << "ab\ncd" << "ab" << true << false;
        QTest::newRow("enter without the option stays") << "line" << true << 0 << "ab\n" << "ab" << false << false;
        QTest::newRow("esc closes the dialog") << "line" << true << esc << "ab\x1b" << "ab" << false << true;
        QTest::newRow("esc closes a plain window") << "line" << false << esc << "\x1b" << "" << false << true;
        QTest::newRow("esc without the option leaves a plain window") << "line" << false << 0 << "\x1b" << "" << false << false;
        QTest::newRow("editable combo upper, no apostrophe and enter")
            << "combo" << true << (upper | noQuote | enter) << "o'k\n" << "OK" << true << false;
        // In a multi-line field Enter is text as long as EnterMovesNext is off, so the other
        // options must not swallow it. With the option on, as in the next row, the break is not
        // written and "cd" goes elsewhere.
        QTest::newRow("multi-line enter stays a line break")
            << "plain" << true << upper << "ab\ncd" << "AB\nCD" << false << false;
        QTest::newRow("multi-line enter moves when asked")
            << "plain" << true << (upper | enter) << "ab\ncd" << "AB" << true << false;
        QTest::newRow("rich text without apostrophe, digits only")
            << "rich" << true << (noQuote | digits) << "1'2x3" << "123" << false << false;
    }
    void optionsShapeWhatIsTyped()
    {
        QFETCH(QString, kind);
        QFETCH(bool, inDialog);
        QFETCH(int, options);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(bool, focusMoved);
        QFETCH(bool, closed);

        // The window owns the field, the next field and the layout, so deleting it at the end of
        // the row removes them all.
        std::unique_ptr<QWidget> window(inDialog ? new QDialog : new QWidget);
        auto *layout = new QVBoxLayout(window.get());
        QWidget *field = makeField(kind, window.get());
        // Created after the field and therefore next in the tab order, which makes it the place
        // Enter moves to.
        auto *next = new QLineEdit(window.get());
        layout->addWidget(field);
        layout->addWidget(next);
        ui::KeyFilter::install(field, KeyOptions(options));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Gives the typing a known start, since type() sends each key to the window's focus
        // widget.
        field->setFocus();

        type(field, keys);

        QCOMPARE(textOf(field), text);
        QCOMPARE(window->focusWidget() == next, focusMoved);
        // Closing only hides the window here, so it can still be asked for its state.
        QCOMPARE(window->isVisible(), !closed);
        // A plain window has no result, so only a closed dialog is asked whether Esc ended it as
        // rejected.
        if (inDialog && closed)
            QCOMPARE(static_cast<QDialog *>(window.get())->result(), int(QDialog::Rejected));
    }

    void installingAgainReplacesTheOptionsAndNoneSwitchesOff()
    {
        QLineEdit field;
        ui::KeyFilter::install(&field, KeyOption::UpperCase);
        ui::KeyFilter::install(&field, KeyOption::DigitsOnly);
        QCOMPARE(ui::KeyFilter::options(&field), KeyOptions(KeyOption::DigitsOnly));
        // With only the digits option left, "a" is dropped. An "A" in the text would mean that the
        // first filter was still at work.
        QTest::keyClicks(&field, QStringLiteral("a1"));
        QCOMPARE(field.text(), QStringLiteral("1"));

        ui::KeyFilter::install(&field, {});
        QCOMPARE(ui::KeyFilter::options(&field), KeyOptions());
        // Now "a" arrives unchanged, neither dropped nor upper-cased, so no earlier option is
        // left.
        QTest::keyClicks(&field, QStringLiteral("a"));
        QCOMPARE(field.text(), QStringLiteral("1a"));
    }
};

SURGIVANT_TEST_MAIN(tst_KeyFilter)
#include "tst_KeyFilter.moc"
