/*
 * Drives the pharmacy transcription screen by keyboard and compares its grid, cursor, prompts and
 * header with what is expected. The fixture opens the database and the screen, and the test body
 * runs inside the open dialog and ends by clicking Close. Most entry rules are written as short
 * text steps in a data table, which expectOrDo() turns into keys or into queued answers. Messages
 * and pick lists have to be queued on the MessageScript before the key that raises them. The
 * script.done() check after the screen has closed shows that they all came.
 */
#include "PasteKeys.h"
#include "TestMain.h"
#include "TranscriptionFixture.h"

#include <QFontMetrics>
#include <QScreen>

using namespace ward_requests;
using Fixture = TranscriptionFixture;

namespace {

const QString Notification = QStringLiteral("Notification");

// A line's columns 1 to 8 as Fixture::line gives them.
QString cells(const QString &code, const QString &description, const QString &dosage, const QString &quantity,
              const QString &amount, const QString &remarks, const QString &generic, const QString &unitPrice)
{
    // A whole line becomes one string with "|" between its cells, so a single comparison covers
    // eight columns and a failure shows the line at once. The line number in column 0 is left out.
    return QStringList{code, description, dosage, quantity, amount, remarks, generic, unitPrice}.join(u'|');
}
const QString Empty = cells({}, {}, {}, {}, {}, {}, {}, {});

// One step of a case: "type:TEXT" (typed, then Enter), "paste:TEXT" (pasted past the key filter, then
// Enter) or "key:Up|Down|Home|End", each followed by what
// it brings: "pick:CODE" (a pick list answered; empty cancels) or "box:NAME" (a box, by the names below).
void expectOrDo(MessageScript &script, frmTranscription &form, const QString &step)
{
    // A step names its box by a short key, and text and icon are looked up here, so a changed
    // message is corrected in one place for the whole table. The title is Notification for all of
    // them.
    static const QHash<QString, std::pair<QString, ui::Icon>> boxes{
        {"notfound", {"Code does not exist.", ui::Icon::Information}},
        {"inactive", {"Record is inactive. Please check build of items.", ui::Icon::Warning}},
        {"same", {"Can't request the same medicine.", ui::Icon::Information}},
        {"nodosage", {"Dosage code does not exist.", ui::Icon::Information}},
        {"quantity", {"Quantity should be greater than zero(0).", ui::Icon::Information}},
        {"notanumber", {"Quantity is not a valid number.", ui::Icon::Information}},
    };
    // Only the first colon separates the kind of step from its value. "type:" therefore has an
    // empty value and means Enter alone, and "pick:" means a list that is cancelled.
    const QString what = step.section(u':', 0, 0);
    const QString value = step.section(u':', 1);
    if (what == u"type") {
        Fixture::enter(form, value);
    } else if (what == u"paste") {
        // Pasting reaches the editor without the key filter that typed characters pass, so it can
        // bring in text such as 1e3 that could not be typed.
        pasteAndEnter(&Fixture::editor(form), value);
    } else if (what == u"key") {
        static const QHash<QString, int> keys{{"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End}};
        QTest::keyClick(&Fixture::editor(form), Qt::Key(keys.value(value)));
    } else if (what == u"pick") {
        // Pick and box steps do nothing on the screen; they queue an answer for the next action.
        // The caller must run them before the step that they follow in the table.
        Fixture::pick(script, value);
    } else {
        // Whatever is not one of the four kinds above is taken for a box. A name missing from the
        // table fails with the text of the step, which points to a misspelt case.
        QVERIFY2(boxes.contains(value), qPrintable(step));
        script.expectMessage(boxes.value(value).first, Notification, boxes.value(value).second);
    }
}

} // namespace

class tst_frmTranscription : public QObject
{
    Q_OBJECT

    Fixture f;

private Q_SLOTS:
    // Runs for each data row too, so a row starts from newly opened data and its flags do not
    // carry over.
    void init() { QVERIFY(f.open()); }
    void cleanup() { f.close(); }

    // The screen as it opens: caption, header by value, the Account # of the admission's patient, one
    // empty line numbered 1 with the editor over its Code, the load prompt, the widths from the grid's
    // width, Amount and the data columns hidden.
    // On the workstation's screen the fixed window shows the values of its header whole, the longest
    // that the chart hands over among them.
    void theHeaderShowsItsValuesWhole()
    {
        MessageScript script;
        f.openTranscription(script, [&](frmTranscription &form) {
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // The frame geometry includes the title bar and borders, so the whole window has to
            // fit on the usable part of the screen.
            QVERIFY(form.screen()->availableGeometry().contains(form.frameGeometry()));
            for (const char *name : {"txtPatient", "txtDoctor1", "txtDoctor2", "txtId", "txtPno", "txtDateAdmitted", "txtAccount",
                                     "txtRoom", "txtStatus", "txtSex", "txtAge"}) {
                auto *box = form.findChild<QLineEdit *>(QLatin1String(name));
                // Measures the text in the box's own font. It must be strictly narrower than the
                // box, since the box's frame takes part of the width.
                QVERIFY2(QFontMetrics(box->font()).horizontalAdvance(box->text()) < box->width(), name);
                QVERIFY2(form.rect().contains(box->geometry()), name);
            }
            // cmdMedOption1 is the Close button. The click ends the dialog that the body runs in;
            // without it openTranscription() would not come back to the check below.
            Fixture::button(form, QStringLiteral("cmdMedOption1")).click();
        }, QStringLiteral("A1"),
           {{QStringLiteral("txtPatient"), QStringLiteral("Santos, Carlos Garcia")},
            {QStringLiteral("txtDoctor1"), QStringLiteral("Salazar, Isabel Mercado")},
            {QStringLiteral("txtDoctor2"), QStringLiteral("Flores, Carmela Santiago")},
            {QStringLiteral("txtDateAdmitted"), QStringLiteral("12/07/2026 06:34:00 PM")},
            {QStringLiteral("txtPno"), QStringLiteral("100003")}});
        QVERIFY(script.done());
    }

    void itOpensOnAnEmptyLine()
    {
        MessageScript script;
        f.openTranscription(script, [&](frmTranscription &form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("PHARMACY TRANSCRIPTION NOTES"));
            const auto text = [&](const char *name) { return form.findChild<QLineEdit *>(QLatin1String(name))->text(); };
            QCOMPARE(text("txtAccount"), QStringLiteral("C1"));
            // The five header values are joined and compared at once: CRUZ, ANA, then A2, H2,
            // APPENDICITIS and 301. Any value in the wrong box breaks the string.
            QCOMPARE(text("txtPatient") + text("txtId") + text("txtPno") + text("txtDiagnosis") + text("txtRoom"),
                     QStringLiteral("CRUZ, ANAA2H2APPENDICITIS301"));
            QCOMPARE(text("txtAssessment"), QString());
            controls::FlexGrid &grid = Fixture::grid(form);
            // Nine columns are the line number and the eight that cells() lists; two rows are the
            // headings and one empty line.
            QCOMPARE(grid.Cols(), 9);
            QCOMPARE(grid.Rows(), 2);
            QCOMPARE(grid.TextMatrix(1, LineColumn), QStringLiteral("1"));
            QCOMPARE(grid.Row(), 1);
            QCOMPARE(grid.Col(), int(CodeColumn));
            QVERIFY(grid.isEditorOpen());
            QCOMPARE(Fixture::editor(form).maxLength(), 5);
            QCOMPARE(form.findChild<QLabel *>(QStringLiteral("lblMessage"))->text(),
                     QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>...."));
            // Column widths are in twips, 1440 to the inch, so the grid's pixels are converted
            // through its resolution. A grid 880 pixels wide at 96 dpi gives 13200, and the
            // quantity column an eleventh of it, 1200.
            const int width = qRound(double(grid.width()) * 1440 / grid.logicalDpiX());
            QCOMPARE(grid.ColWidth(RequestQuantityColumn), width / 11);
            // The width of the line number column is what remains for it, so it is read from the
            // grid and only the others are checked against it: Code and Dosage 500 wider, the
            // description four times Code.
            const int line = grid.ColWidth(LineColumn);
            QVERIFY(line > 50);
            QCOMPARE(grid.ColWidth(CodeColumn), line + 500);
            QCOMPARE(grid.ColWidth(ItemDescriptionColumn), 4 * (line + 500));
            QCOMPARE(grid.ColWidth(DosageColumn), line + 500);
            QCOMPARE(grid.ColWidth(RemarksColumn), 2 * (width / 11) + 500);
            // Hidden here means a width of 1 and not 0; a check for 0 would fail.
            for (int col : {int(RequestAmountColumn), int(GenericColumn), int(RequestUnitPriceColumn)})
                QCOMPARE(grid.ColWidth(col), 1);
            // What is typed into Orders goes nowhere; F3 is no key of this screen.
            QTest::keyClick(&Fixture::editor(form), Qt::Key_F3);
            QCOMPARE(Fixture::lines(form), QStringList{Empty});
            // The prompts follow the typing, column by column.
            const QLabel &prompt = *form.findChild<QLabel *>(QStringLiteral("lblMessage"));
            // A single character is enough to change the prompt: the one shown at opening ends in
            // four dots, the one for typing in one.
            QTest::keyClicks(&Fixture::editor(form), QStringLiteral("1"));
            QCOMPARE(prompt.text(), QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>."));
            Fixture::enter(form, QStringLiteral("10001"));
            // Enter on the code has put the cursor on Dosage. Each End moves one entry column to
            // the right, first to the quantity and then to the remarks, and each has its own
            // prompt.
            QTest::keyClick(&Fixture::editor(form), Qt::Key_End);
            QTest::keyClicks(&Fixture::editor(form), QStringLiteral("2"));
            QCOMPARE(prompt.text(), QStringLiteral("Type Quantity to request then Press <Enter>."));
            QTest::keyClick(&Fixture::editor(form), Qt::Key_End);
            QTest::keyClicks(&Fixture::editor(form), QStringLiteral("x"));
            QCOMPARE(prompt.text(), QStringLiteral("Type Addition Remarks and then Press <Enter>."));
            // Remarks are put in capitals as they are typed.
            QCOMPARE(Fixture::editor(form).text(), QStringLiteral("X"));
            // The line holds an item by now, yet no question is queued: Close leaves without
            // asking.
            Fixture::button(form, QStringLiteral("cmdMedOption1")).click();
        }, QStringLiteral("A2"));
        QVERIFY(script.done());
    }

    // Enter along each path of the entry: what it asks, shows and writes, and where the cursor goes.
    void theEntryFollowsItsPath_data()
    {
        // Flags prepare the data before the screen opens, steps are what the user does and what it
        // brings, lines is the grid afterwards, and row and col are where the cursor ends.
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        // Held as int because the col column is declared int, and Qt Test requires the type of a
        // value to match its column exactly.
        const int code = CodeColumn;
        const int dosage = DosageColumn;
        const int quantity = RequestQuantityColumn;
        // The item alone, without defaults: dosage and quantity are empty, but the amount already
        // shows the unit price of 50. The seventh value is the generic flag, 1 for a generic,
        // whose price and amount are 0.
        const QString plain = cells("10001", "ITEM 10001", "", "", "50", "", "0", "50");
        const QString withDefaults = cells("10001", "ITEM 10001", "PRN", "1", "50", "", "0", "50");
        const QString generic = cells("9001", "PARACETAMOL(ANALGESIC)", "", "", "0", "", "1", "0");
        const QStringList none{};
        const QString complete10003 = cells("10003", "ITEM 10003", "PRN", "1", "50", "", "0", "50");
        // "00" is not kept as a code: the cell stays empty and the user's own text goes into the
        // description. The row needs the description column still open, although an earlier test
        // enters a code, so it depends on the state being reset between tests.
        QTest::newRow("00 moves on, no look-up, Item Description stays open")
            << none << QStringList{"type:00", "type:OWN TEXT"} << QStringList{cells("", "OWN TEXT", "", "", "", "", "", "")} << 1 << dosage;
        QTest::newRow("a code, no defaults without by-generic") << none << QStringList{"type:10001"} << QStringList{plain} << 1 << dosage;
        QTest::newRow("a name picks the item") << none << QStringList{"type:ITEM", "pick:10007"}
                                               << QStringList{cells("10007", "ITEM 10007", "", "", "12.5", "", "0", "12.5")} << 1 << dosage;
        // Cancelling the list drops the typed letters as well, and the cursor stays on Code for
        // another try.
        QTest::newRow("an empty pick changes nothing") << none << QStringList{"type:PARA", "pick:"} << QStringList{Empty} << 1 << code;
        QTest::newRow("an unknown code") << none << QStringList{"type:12AB", "box:notfound"} << QStringList{Empty} << 1 << code;
        QTest::newRow("inactive") << none << QStringList{"type:10002", "box:inactive"} << QStringList{Empty} << 1 << code;
        QTest::newRow("inactive, by-generic") << QStringList{"bygeneric"} << QStringList{"type:10002", "box:inactive"}
                                              << QStringList{Empty} << 1 << code;
        // The defaults give the line a code, a dosage and a quantity. That makes it complete, and
        // a complete line gets an empty one below it, hence the second line expected here.
        QTest::newRow("by-generic: defaults") << QStringList{"bygeneric"} << QStringList{"type:10001"}
                                              << QStringList{withDefaults, Empty} << 1 << dosage;
        // With no default dosage the quantity alone is filled in. The line is not complete, so no
        // empty line follows.
        QTest::newRow("by-generic, no default dosage: quantity only")
            << QStringList{"bygeneric", "nodosage"} << QStringList{"type:10001"}
            << QStringList{cells("10001", "ITEM 10001", "", "1", "50", "", "0", "50")} << 1 << dosage;
        QTest::newRow("no default dosage without by-generic") << QStringList{"nodosage"} << QStringList{"type:10001"}
                                                              << QStringList{plain} << 1 << dosage;
        QTest::newRow("by-generic: a generic typed") << QStringList{"bygeneric"} << QStringList{"type:9001"} << QStringList{generic} << 1 << dosage;
        QTest::newRow("by-generic: a generic picked") << QStringList{"bygeneric"} << QStringList{"type:PARA", "pick:9001"}
                                                      << QStringList{generic} << 1 << dosage;
        // The same generic may stand on two lines, unlike an item code. The bare "type:" is Enter
        // on empty remarks, which leads to the next line's Code.
        QTest::newRow("a generic on two lines")
            << QStringList{"bygeneric"} << QStringList{"type:9001", "type:Q8", "type:2", "type:", "type:9001"}
            << QStringList{cells("9001", "PARACETAMOL(ANALGESIC)", "Q8", "2", "0", "", "1", "0"), generic} << 2 << dosage;
        // Home goes from Dosage back to Code, passing the description. The item that replaces the
        // generic must also reset its flag to 0 and bring its own price and defaults.
        QTest::newRow("the generic flag back to 0")
            << QStringList{"bygeneric"} << QStringList{"type:9001", "key:Home", "type:10001"} << QStringList{withDefaults, Empty} << 1 << dosage;
        QTest::newRow("the same code on another line")
            << QStringList{"bygeneric"} << QStringList{"type:10001", "key:End", "key:End", "type:", "type:10001", "box:same"}
            << QStringList{withDefaults, Empty} << 2 << code;
        QTest::newRow("a code standing on the last line, typed on a middle one")
            << none
            << QStringList{"type:10003", "type:PRN", "type:1", "type:", "type:10001", "key:Up", "key:Home", "type:10001", "box:same"}
            << QStringList{complete10003, plain} << 1 << code;
        // Q8 brings a quantity of 3, and 3 at 50 gives 150. The quantity completes the line, so
        // the empty one appears before Enter is pressed on it.
        QTest::newRow("the dosage's frequency prices the line")
            << none << QStringList{"type:10001", "type:Q8"} << QStringList{cells("10001", "ITEM 10001", "Q8", "3", "150", "", "0", "50"), Empty}
            << 1 << quantity;
        // The typed 2.5 replaces the 3 that Q8 suggested, and the amount follows: 2.5 at 50 gives
        // 125.
        QTest::newRow("the quantity gives the amount")
            << none << QStringList{"type:10001", "type:Q8", "type:2.5"}
            << QStringList{cells("10001", "ITEM 10001", "Q8", "2.5", "125", "", "0", "50"), Empty} << 1 << int(RemarksColumn);
        // An unknown dosage first offers a list, and only when that is cancelled does the box
        // appear. The steps have to stand in that order.
        QTest::newRow("an unknown dosage") << none << QStringList{"type:10001", "type:Z", "pick:", "box:nodosage"} << QStringList{plain} << 1 << dosage;
        // A refused quantity is not stored. The 1 that came with PRN and its amount stay, and the
        // cursor remains on the quantity.
        QTest::newRow("quantity 0") << none << QStringList{"type:10001", "type:PRN", "type:0", "box:quantity"}
                                    << QStringList{cells("10001", "ITEM 10001", "PRN", "1", "50", "", "0", "50"), Empty} << 1 << quantity;
        // The point is a permitted key, so a lone "." can be typed; it gets the same box as 0.
        QTest::newRow("a quantity that is no number") << none << QStringList{"type:10001", "type:PRN", "type:.", "box:quantity"}
                                                      << QStringList{cells("10001", "ITEM 10001", "PRN", "1", "50", "", "0", "50"), Empty} << 1 << quantity;
        // A general number parser would read 1e3 as 1000. The screen must refuse the notation with
        // its own message and keep the quantity of 1.
        QTest::newRow("a quantity pasted as 1e3") << none << QStringList{"type:10001", "type:PRN", "paste:1e3", "box:notanumber"}
                                                    << QStringList{cells("10001", "ITEM 10001", "PRN", "1", "50", "", "0", "50"), Empty} << 1 << quantity;
        QTest::newRow("Remarks on a complete line moves to the next line's Code")
            << QStringList{"bygeneric"} << QStringList{"type:10001", "key:End", "key:End", "type:AFTER MEALS"}
            << QStringList{cells("10001", "ITEM 10001", "PRN", "1", "50", "AFTER MEALS", "0", "50"), Empty} << 2 << code;
        // Two Ends lead from Dosage to Remarks and the other two must change nothing; End does not
        // go on to the next line as Enter does.
        QTest::newRow("End stops at Remarks") << QStringList{"bygeneric"} << QStringList{"type:10001", "key:End", "key:End", "key:End", "key:End"}
                                              << QStringList{withDefaults, Empty} << 1 << int(RemarksColumn);
        QTest::newRow("Down and Up stay inside the lines") << none << QStringList{"type:10001", "key:Down", "key:Up", "key:Up"}
                                                          << QStringList{plain} << 1 << dosage;
    }
    void theEntryFollowsItsPath()
    {
        QFETCH(QStringList, flags);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, lines);
        QFETCH(int, row);
        QFETCH(int, col);
        // Applied before the screen opens, so that it finds the changed data from the start.
        QVERIFY(f.apply(flags));
        MessageScript script;
        f.openTranscription(script, [&](frmTranscription &form) {
            // Each box or pick list is expected before the Enter that brings it.
            const auto acts = [](const QString &step) {
                return step.startsWith(u"type:") || step.startsWith(u"paste:") || step.startsWith(u"key:");
            };
            for (int i = 0; i < steps.size(); ++i) {
                if (!acts(steps[i]))
                    continue;
                // Runs through the steps that follow this action up to the next one and queues
                // them first. For "type:Z", "pick:", "box:nodosage" the list and the box are
                // queued in that order, and only then is Z entered.
                for (int j = i + 1; j < steps.size() && !acts(steps[j]); ++j)
                    expectOrDo(script, form, steps[j]);
                expectOrDo(script, form, steps[i]);
            }
            QCOMPARE(Fixture::lines(form), lines);
            QCOMPARE(Fixture::grid(form).Row(), row);
            QCOMPARE(Fixture::grid(form).Col(), col);
            // Whatever the path, even after a refusal, the editor must be open so that the user
            // can go on typing.
            QVERIFY(Fixture::grid(form).isEditorOpen());
            Fixture::button(form, QStringLiteral("cmdMedOption1")).click();
        });
        QVERIFY(script.done());
    }

    // Esc in the editor, on the grid or on the screen leaves it open with what was typed: Close and the
    // save are the ways out.
    void escKeepsTheScreenOpen()
    {
        MessageScript script;
        f.openTranscription(script, [&](frmTranscription &form) {
            QTest::keyClicks(&Fixture::editor(form), QStringLiteral("ABC"));
            // By default Esc closes a Qt dialog, so it is sent to the editor, the grid and the
            // form itself in turn; none of them may let it through.
            for (QWidget *w : {static_cast<QWidget *>(&Fixture::editor(form)), static_cast<QWidget *>(&Fixture::grid(form)),
                               static_cast<QWidget *>(&form)})
                QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(form.isVisible());
            QCOMPARE(Fixture::editor(form).text(), QStringLiteral("ABC"));
            Fixture::button(form, QStringLiteral("cmdMedOption1")).click();
            QVERIFY(!form.isVisible());
        });
        QVERIFY(script.done());
    }

    // Item Description is passed over from the first code on, at the next opening too; "00" alone does
    // not do it.
    void theDescriptionStaysSkippedAtTheNextOpening()
    {
        MessageScript script;
        f.openTranscription(script, [&](frmTranscription &form) {
            // At the first opening "00" leads to the description, and its lock is still 0
            // afterwards.
            Fixture::enter(form, QStringLiteral("00"));
            QCOMPARE(Fixture::grid(form).Col(), int(ItemDescriptionColumn));
            QCOMPARE(form.entry().LockedColumns[1], 0);
            QTest::keyClick(&Fixture::editor(form), Qt::Key_Home);
            script.expectMessage(QStringLiteral("Code does not exist."), Notification, ui::Icon::Information);
            // The code does not exist, yet entering it is enough to lock the description: the lock
            // follows from a look-up and not from an item found.
            Fixture::enter(form, QStringLiteral("99999"));
            Fixture::button(form, QStringLiteral("cmdMedOption1")).click();
        });
        // Another opening within the same test, without a reset in between, shows that the lock
        // outlives the closed screen: "00" now goes directly to Dosage.
        f.openTranscription(script, [&](frmTranscription &form) {
            Fixture::enter(form, QStringLiteral("00"));
            QCOMPARE(Fixture::grid(form).Col(), int(DosageColumn));
            Fixture::button(form, QStringLiteral("cmdMedOption1")).click();
        });
        QVERIFY(script.done());
    }

    // Delete: refused on a line without entries; asked, and on Yes the only line blanked or another
    // removed, the lines numbered again; the editor stays over the current cell.
    void deleteAsksAndKeepsTheEditor()
    {
        MessageScript script;
        const QString question = QStringLiteral("Are you sure to delete the request?");
        // Queues the delete question with the given answer and checks that Yes and No are the
        // buttons offered. It has to be called before each click on Delete that is to be asked
        // about.
        const auto expectQuestion = [&](QMessageBox::StandardButton answer) {
            script.expectMessage(question, QStringLiteral("Confirmation"), ui::Icon::Question, answer,
                                 QMessageBox::Yes | QMessageBox::No);
        };
        f.openTranscription(script, [&](frmTranscription &form) {
            QPushButton &remove = Fixture::button(form, QStringLiteral("cmdMedOption2"));
            controls::FlexGrid &grid = Fixture::grid(form);
            script.expectMessage(QStringLiteral("Row cannot be deleted because there are no entries yet."), Notification,
                                 ui::Icon::Information);
            remove.click();
            Fixture::typeLine(form, QStringLiteral("10003"), QStringLiteral("PRN"), QStringLiteral("1"));
            Fixture::enter(form, QStringLiteral("10001"));
            QCOMPARE(grid.Rows(), 3);
            // Delete works on the current line, so the cursor is moved up to remove the first one
            // and not the last.
            QTest::keyClick(&Fixture::editor(form), Qt::Key_Up);
            QCOMPARE(grid.Row(), 1);
            expectQuestion(QMessageBox::No);
            remove.click();
            QCOMPARE(grid.Rows(), 3);
            expectQuestion(QMessageBox::Yes);
            remove.click();
            // 10001 has moved up from row 2 and must now carry the line number 1.
            QCOMPARE(Fixture::lines(form), QStringList{cells("10001", "ITEM 10001", "", "", "50", "", "0", "50")});
            QCOMPARE(grid.TextMatrix(1, LineColumn), QStringLiteral("1"));
            QVERIFY(grid.isEditorOpen());
            // The editor has to show the text of the cell that has moved under it and not that of
            // the deleted line, or its old text could be written into the wrong line.
            QCOMPARE(Fixture::editor(form).text(), grid.TextMatrix(grid.Row(), grid.Col()));
            // The only line is blanked, not removed.
            expectQuestion(QMessageBox::Yes);
            remove.click();
            // One line must remain for entry, so the last one is emptied in place and the editor
            // stays open over it.
            QCOMPARE(Fixture::lines(form), QStringList{Empty});
            QVERIFY(grid.isEditorOpen());
            Fixture::button(form, QStringLiteral("cmdMedOption1")).click();
        });
        QVERIFY(script.done());
    }
};

// Provides the entry point; the moc output included below belongs to the Q_OBJECT class declared
// above and must come after it.
SURGIVANT_TEST_MAIN(tst_frmTranscription)
#include "tst_frmTranscription.moc"
