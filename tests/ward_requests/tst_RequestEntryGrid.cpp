/*
 * Drives the pharmacy request grid with real key strokes and mouse clicks, then checks where the
 * editor stands, what the cells hold and how many lines there are. RequestScreen joins a FlexGrid,
 * a prompt and a ChargeEntryGrid and answers the typed columns with small lambdas over two fixed
 * items. init builds a new screen on a newly opened database before each test, and cleanup takes
 * both down. The helpers type into whatever cell the editor is in, so the order of calls matters:
 * an item has to stand on a line before its other columns open.
 */
#include "ChargeEntryGrid.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "PharmacyRequestGridPolicy.h"
#include "SessionDatabase.h"
#include "SettingRows.h"
#include "TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

using namespace ward_requests;

namespace {

// Differs from CodePrompt in its closing dots only, four here and one there, which is how the
// tests tell a freshly loaded grid from one where a key has been typed.
const QString LoadPrompt = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");
const QString CodePrompt = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>.");
const QString DosagePrompt = QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>.");

// A request screen of the pharmacy grid whose column entries stand in for the item entry: a known code
// puts its item on the line (and locks Item Description, as the item entry does), the other columns
// store what is typed and Quantity prices the line.
class RequestScreen : public QWidget
{
public:
    RequestScreen()
    {
        grid = new controls::FlexGrid(this);
        prompt = new QLabel(this);
        auto *departments = new QTreeWidget(this);
        departments->hide();
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(prompt);
        layout->addWidget(grid);
        resize(900, 400);
        // The grid, prompt and tree are passed by reference, so they are created first. The entry
        // takes ownership of its policy object.
        entry = std::make_unique<charges::ChargeEntryGrid>(*grid, *prompt, *departments,
                                                           std::make_unique<PharmacyRequestGridPolicy>());
        entry->setColumnEntry(CodeColumn, [this](int row, const QString &typed) {
            const QHash<QString, std::pair<QString, QString>> items{{"10001", {"PARACETAMOL 500MG TAB", "2.50"}},
                                                                     {"10002", {"AMOXICILLIN 500MG CAP", "8"}}};
            // An unknown code is refused before any cell is written, so the line keeps what it
            // had. Blanks around the code are ignored in the look-up and dropped from the stored
            // text.
            if (!items.contains(typed.trimmed()))
                return charges::EntryResult::Refuse;
            grid->setTextMatrix(row, CodeColumn, typed.trimmed());
            grid->setTextMatrix(row, ItemDescriptionColumn, items.value(typed.trimmed()).first);
            grid->setTextMatrix(row, RequestUnitPriceColumn, items.value(typed.trimmed()).second);
            // entry is reached through the captured this when a code is typed, long after the
            // constructor has assigned it.
            entry->LockedColumns[1] = ItemDescriptionColumn;
            return charges::EntryResult::Accept;
        });
        // col is captured by value because the lambdas run after the loop variable is gone.
        for (int col : {int(DosageColumn), int(RemarksColumn), int(StatColumn)})
            entry->setColumnEntry(col, [this, col](int row, const QString &typed) {
                grid->setTextMatrix(row, col, typed);
                return charges::EntryResult::Accept;
            });
        entry->setColumnEntry(RequestQuantityColumn, [this](int row, const QString &typed) {
            grid->setTextMatrix(row, RequestQuantityColumn, typed);
            const double amount = typed.toDouble() * grid->TextMatrix(row, RequestUnitPriceColumn).toDouble();
            grid->setTextMatrix(row, RequestAmountColumn, QString::number(amount));
            return charges::EntryResult::Accept;
        });
        // The first policy object now belongs to the entry, so the set-up is handed one of its
        // own.
        InitRequestGrid(*entry, PharmacyRequestGridPolicy(), *prompt);
    }

    controls::FlexGrid *grid;
    QLabel *prompt;
    // As a member of this class the entry is destroyed before the QWidget base deletes its
    // children, so the grid and prompt it refers to outlive it.
    std::unique_ptr<charges::ChargeEntryGrid> entry;
};

} // namespace

class tst_RequestEntryGrid : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    std::unique_ptr<RequestScreen> m_screen;

    QLineEdit *editor() const { return m_screen->grid->editor(); }
    void key(Qt::Key k) { QTest::keyClick(editor(), k); }
    // Types into the editor where it stands and presses Enter.
    void enter(const QString &typed)
    {
        QVERIFY(editor()->isVisible());
        // Selecting first makes the typed text replace what the cell showed. With an empty string
        // no key is sent, so Enter takes the cell as it stands.
        editor()->selectAll();
        QTest::keyClicks(editor(), typed);
        key(Qt::Key_Return);
    }
    // A complete line in the current row, through its cells in the order a nurse types them.
    void typeLine(const QString &code, const QString &dosage, const QString &quantity, const QString &remarks,
                  const QString &stat)
    {
        // The editor must be on Code of the line when this starts. Each Enter has to carry it to
        // the next typed column, passing over Item Description after Code and Amount after
        // Quantity; otherwise a text lands in the wrong cell.
        enter(code);
        enter(dosage);
        enter(quantity);
        enter(remarks);
        enter(stat);
    }
    void click(int row, int col)
    {
        // Grid rows count the heading as row 0 but the model starts at the first line, so grid row
        // 1 is model row 0.
        const QRect cell = m_screen->grid->visualRect(m_screen->grid->model()->index(row - 1, col));
        QTest::mouseClick(m_screen->grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QString cell(int row, int col) const { return m_screen->grid->TextMatrix(row, col); }
    QString at() const
    {
        // Row, column and editor state go into one string, so a single comparison shows all three
        // when it fails.
        return QStringLiteral("%1,%2,%3").arg(m_screen->grid->Row()).arg(m_screen->grid->Col()).arg(editor()->isVisible() ? "open" : "closed");
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        // Amounts are shown unless a test changes this row. It has to exist before the screen is
        // built, since the constructor sets up the grid.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbHospitalInfo (Company, clientname, IsShowAmount) VALUES ('H', 'H', 1)")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (PrintPHCSRequest) VALUES (0)")));
        m_screen = std::make_unique<RequestScreen>();
        m_screen->show();
        // Key strokes are only sent once the window is active, because focus in the editor depends
        // on it.
        QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
    }
    void cleanup()
    {
        // The screen goes first, while the database it was built on is still open.
        m_screen.reset();
        m_db.close();
    }

    void aNewGridShowsOneEmptyLineAndTheLoadPrompt()
    {
        controls::FlexGrid &grid = *m_screen->grid;
        QCOMPARE(grid.Cols(), 10);
        // The heading counts as a row, so 2 means one line.
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.TextMatrix(0, StatColumn), QStringLiteral("STAT"));
        // The trailing blanks belong to the caption and are compared too.
        QCOMPARE(grid.TextMatrix(0, RemarksColumn), QStringLiteral("Remarks    "));
        QCOMPARE(cell(1, LineColumn), QStringLiteral("1"));
        QCOMPARE(at(), QStringLiteral("1,1,open"));
        QCOMPARE(editor()->maxLength(), 5);
        QCOMPARE(m_screen->prompt->text(), LoadPrompt);
        // One small letter checks two things: it arrives as a capital, and the first key replaces
        // the load prompt with the one for the column.
        QTest::keyClicks(editor(), QStringLiteral("p"));
        QCOMPARE(editor()->text(), QStringLiteral("P"));
        QCOMPARE(m_screen->prompt->text(), CodePrompt);
        for (int col : {int(LineColumn), int(GenericColumn), int(RequestUnitPriceColumn)})
            QVERIFY(grid.isColumnHidden(col));
        QVERIFY(!grid.isColumnHidden(RequestAmountColumn));
    }

    // Where the editor opens: nowhere right of Code before an item stands on the line, never on Amount,
    // "#", the hidden columns, nor on Item Description once an item is entered.
    void theEditorOpensOnlyWhereALineMayBeTyped()
    {
        // The clicked cell does become the current one; only the editor stays closed while the
        // line has no item.
        for (int col : {int(DosageColumn), int(RequestQuantityColumn), int(RemarksColumn), int(StatColumn)}) {
            click(1, col);
            QCOMPARE(at(), QStringLiteral("1,%1,closed").arg(col));
        }
        click(1, CodeColumn);
        enter(QStringLiteral("10001"));
        // Enter on Code lands on column 3, because the accepted item has locked column 2, Item
        // Description.
        QCOMPARE(at(), QStringLiteral("1,3,open"));
        QCOMPARE(editor()->maxLength(), 8);
        QTest::keyClicks(editor(), QStringLiteral("t"));
        QCOMPARE(m_screen->prompt->text(), DosagePrompt);
        for (int col : {int(ItemDescriptionColumn), int(RequestAmountColumn)}) {
            click(1, col);
            QCOMPARE(at(), QStringLiteral("1,%1,closed").arg(col));
        }
        click(1, RemarksColumn);
        QCOMPARE(at(), QStringLiteral("1,6,open"));
    }

    void keysOfNumberColumnsAndOthers_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Characters are dropped one at a time as they are typed, so 1a - leaves 1 and the keys
        // after a dropped one still count.
        QTest::newRow("quantity drops letters, blanks and minus") << int(RequestQuantityColumn) << "1a -" << "1";
        // The filter looks at single characters and not at the whole number, so 1./ stays although
        // it is not a number.
        QTest::newRow("quantity takes point and slash") << int(RequestQuantityColumn) << "1./" << "1./";
        QTest::newRow("remarks in capitals") << int(RemarksColumn) << "after meals" << "AFTER MEALS";
        QTest::newRow("dosage in capitals, no apostrophe") << int(DosageColumn) << "o'd" << "OD";
        QTest::newRow("stat takes one letter") << int(StatColumn) << "yn" << "Y";
    }
    void keysOfNumberColumnsAndOthers()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        // Without an item on the line the click below would not open the editor.
        enter(QStringLiteral("10001"));
        click(1, col);
        QVERIFY(editor()->isVisible());
        QTest::keyClicks(editor(), typed);
        // Compared before Enter, so this covers the filtering of keys and not what the column
        // entry stores.
        QTEST(editor()->text(), "shown");
    }

    // A completed line is followed by one new line, only while no unfinished line stands at the end;
    // Enter on STAT goes to Code of the next line, or of the same line when it is the last.
    void completedLinesAndTheirFollowers()
    {
        // Two at 2.50 make the 5 expected in Amount. The third grid row is the new line after the
        // completed one.
        typeLine(QStringLiteral("10001"), QStringLiteral("TAB"), QStringLiteral("2"), QStringLiteral("PRN"), QStringLiteral("N"));
        QCOMPARE(m_screen->grid->Rows(), 3);
        QCOMPARE(cell(1, RequestAmountColumn), QStringLiteral("5"));
        QCOMPARE(cell(2, LineColumn), QStringLiteral("2"));
        QCOMPARE(at(), QStringLiteral("2,1,open"));
        // Row 2 is still empty: going back over row 1 and leaving it complete adds nothing.
        click(1, RemarksColumn);
        // Moving within row 1 and then leaving it downwards gives the grid two chances to add a
        // second empty line.
        click(1, DosageColumn);
        key(Qt::Key_Down);
        QCOMPARE(m_screen->grid->Rows(), 3);
        // An incomplete last line: Enter on STAT stays on it.
        click(2, CodeColumn);
        enter(QStringLiteral("10002"));
        // Clicking STAT passes over Dosage and Quantity, so the line stays incomplete when Enter
        // is pressed there.
        click(2, StatColumn);
        enter(QStringLiteral("Y"));
        QCOMPARE(at(), QStringLiteral("2,1,open"));
        QCOMPARE(m_screen->grid->Rows(), 3);
    }

    void movementKeys_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("Up on row 1 stays") << 1 << int(DosageColumn) << int(Qt::Key_Up) << "1,3,open";
        QTest::newRow("Down from row 1") << 1 << int(DosageColumn) << int(Qt::Key_Down) << "2,3,open";
        // Row 2 is the last because its line is unfinished, and Down does not add one.
        QTest::newRow("Down on the last row stays") << 2 << int(RemarksColumn) << int(Qt::Key_Down) << "2,6,open";
        // Home goes back one typed column at a time, not to the start of the line: from Dosage to
        // Code here, from STAT to Remarks below. End does the same to the right.
        QTest::newRow("Home steps over Item Description") << 1 << int(DosageColumn) << int(Qt::Key_Home) << "1,1,open";
        QTest::newRow("Home on Code stays") << 1 << int(CodeColumn) << int(Qt::Key_Home) << "1,1,open";
        QTest::newRow("Home from STAT to Remarks") << 1 << int(StatColumn) << int(Qt::Key_Home) << "1,6,open";
        QTest::newRow("End from Code over Item Description") << 1 << int(CodeColumn) << int(Qt::Key_End) << "1,3,open";
        QTest::newRow("End from Quantity over Amount") << 1 << int(RequestQuantityColumn) << int(Qt::Key_End) << "1,6,open";
        QTest::newRow("End in Remarks stays") << 1 << int(RemarksColumn) << int(Qt::Key_End) << "1,6,open";
        QTest::newRow("End on STAT stays") << 1 << int(StatColumn) << int(Qt::Key_End) << "1,9,open";
        QTest::newRow("Left stays") << 1 << int(RemarksColumn) << int(Qt::Key_Left) << "1,6,open";
    }
    void movementKeys()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, key);
        typeLine(QStringLiteral("10001"), QStringLiteral("TAB"), QStringLiteral("2"), QStringLiteral("PRN"), QStringLiteral("N"));
        enter(QStringLiteral("10002"));
        enter(QStringLiteral("CAP"));
        click(row, col);
        // What is typed and not entered is dropped; the editor shows the cell again.
        QTest::keyClicks(editor(), QStringLiteral("ZZ"));
        QTest::keyClick(editor(), Qt::Key(key));
        QTEST(at(), "after");
        // The editor is compared with the cell it ended on, so the check also holds for keys that
        // leave it where it was: ZZ must be gone there too.
        const QStringList parts = at().split(u',');
        QCOMPARE(editor()->text(), cell(parts.at(0).toInt(), parts.at(1).toInt()));
    }

    void clearingTheOnlyOrAMiddleLine()
    {
        enter(QStringLiteral("10001"));
        m_screen->entry->ClearCurrentRow();
        // The only line is emptied and keeps its number; the grid does not go below one line.
        QCOMPARE(m_screen->grid->Rows(), 2);
        QCOMPARE(cell(1, ItemDescriptionColumn), QString());
        QCOMPARE(cell(1, LineColumn), QStringLiteral("1"));
        QCOMPARE(at(), QStringLiteral("1,1,open"));

        // Remarks are left empty in both lines, and each is still complete enough to be followed
        // by a new one.
        typeLine(QStringLiteral("10001"), QStringLiteral("TAB"), QStringLiteral("2"), QString(), QStringLiteral("N"));
        typeLine(QStringLiteral("10002"), QStringLiteral("CAP"), QStringLiteral("1"), QString(), QStringLiteral("N"));
        // Four rows are the heading, two items and the empty line after them.
        QCOMPARE(m_screen->grid->Rows(), 4);
        click(1, DosageColumn);
        m_screen->entry->ClearCurrentRow();
        QCOMPARE(m_screen->grid->Rows(), 3);
        // A line with others below it is removed, and 10002 moves up from row 2 to row 1. The
        // current cell goes to Code of the empty line, now row 2.
        QCOMPARE(cell(1, CodeColumn), QStringLiteral("10002"));
        QCOMPARE(at(), QStringLiteral("2,1,open"));
        // The current row is the empty row 2, so 10002 in row 1 counts as another row. The leading
        // blank must not hide the match, and the cleared 10001 must not be found.
        QVERIFY(IsCodeOnOtherRow(*m_screen->entry, QStringLiteral(" 10002")));
        QVERIFY(!IsCodeOnOtherRow(*m_screen->entry, QStringLiteral("10001")));
    }

    // With the amount hidden the line is still priced and complete.
    void aHiddenAmountIsStillKept_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("setting hides request amounts") << "setting";
        QTest::newRow("hospital shows no amounts") << "hospital";
    }
    void aHiddenAmountIsStillKept()
    {
        QFETCH(QString, how);
        if (how == u"setting")
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseSetup"),
                                {{QStringLiteral("Field"), QStringLiteral("NurseHideCSPHRequestAmt")}, {QStringLiteral("value"), QStringLiteral("1")}}));
        else
            QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowAmount = 0")));
        // The screen from init was set up under the earlier settings, so a new one is built after
        // the change and replaces it.
        m_screen = std::make_unique<RequestScreen>();
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
        QVERIFY(m_screen->grid->isColumnHidden(RequestAmountColumn));
        typeLine(QStringLiteral("10002"), QStringLiteral("CAP"), QStringLiteral("3"), QString(), QStringLiteral("N"));
        // Three at 8 give 24 although the column is hidden, and the third row shows that the line
        // counted as complete.
        QCOMPARE(cell(1, RequestAmountColumn), QStringLiteral("24"));
        QCOMPARE(m_screen->grid->Rows(), 3);
    }
};

// Q_OBJECT stands in a source file here, so the .moc include that follows has to stay for the
// class to link.
SURGIVANT_TEST_MAIN(tst_RequestEntryGrid)
#include "tst_RequestEntryGrid.moc"
