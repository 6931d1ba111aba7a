/*
 * Keeps the nurses' sponge and instrument counts in two grids that are typed into through floating
 * editors. Loading presets each grid first and then lays the stored rows over it, if there are
 * some. While the nurse types, countKey() filters the characters and the editor's text is copied
 * to the cell at once, so the grids themselves are the only state. rows() reads them back for
 * saving.
 */
#include "CountGrids.h"

#include "ErrorBox.h"
#include "FieldKeys.h"
#include "FlexGrid.h"
#include "ProcessState.h"
#include "Session.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <exception>

using namespace operative_record;

namespace surgical_memo {

namespace {

// Data rows only; each grid gets one more for its headings, at row 0.
constexpr int SpongeRows = 6;
constexpr int OtherRows = 3;
constexpr int CountCols = 7;

// Both formats have seven parts separated by "|", one for each of the CountCols columns; the
// numbers must stay equal.
const QString SpongeFormat = QStringLiteral("<     SPONGE COUNT      |<  ON TABLE  |<  ON FLOOR  |<     TOTAL      |<  ON TABLE  "
                                            "|<  ON FLOOR  |<     TOTAL      ");
const QString OtherFormat = QStringLiteral("<                    |<  BEFORE  |<  AFTER  |<     TOTAL      |<    |<    |<     ");

} // namespace

std::optional<QChar> countKey(QChar typed, int column)
{
    const int code = typed.unicode();
    // Drops the codes 1 to 7 and 9 to 45, which include the space (32), the comma (44) and the
    // hyphen (45). Backspace (8) is left out of the ranges and passes.
    if ((code >= 1 && code <= 7) || (code >= 9 && code <= 45))
        return std::nullopt;
    // Outside the item column nothing above "9" (57) passes, so digits, "." and "/" remain. An "a"
    // typed in column 0 arrives as "A"; in column 1 it is dropped.
    if (column >= 1 && code > 57)
        return std::nullopt;
    return QChar(upperCased(code));
}

CountGrids::CountGrids(QWidget *form) : QObject(form), m_form(form)
{
    Frame8 = new QGroupBox(form);
    Frame8->setObjectName(QStringLiteral("Frame8"));
    mshSponge = new controls::FlexGrid(Frame8);
    mshSponge->setObjectName(QStringLiteral("mshSponge"));
    mshOtherCount = new controls::FlexGrid(Frame8);
    mshOtherCount->setObjectName(QStringLiteral("mshOtherCount"));
    // The editors belong to their grids; these pointers only give them names on the form.
    txtxt = mshSponge->editor();
    txtxt->setObjectName(QStringLiteral("txtxt"));
    TXTXTXT = mshOtherCount->editor();
    TXTXTXT->setObjectName(QStringLiteral("TXTXTXT"));
    mshSponge->setRows(SpongeRows + 1);
    mshOtherCount->setRows(OtherRows + 1);
    for (controls::FlexGrid *grid : {mshSponge, mshOtherCount}) {
        grid->setCols(CountCols);
        setUpEditor(grid);
    }
    auto *layout = new QVBoxLayout(Frame8);
    layout->addWidget(mshSponge, 2);
    layout->addWidget(mshOtherCount, 1);
}

void CountGrids::setUpEditor(controls::FlexGrid *grid)
{
    QLineEdit *editor = grid->editor();
    editor->setFrame(false);
    // Every change stands in the cell at once: the editor drops its text when the cell is left.
    connect(editor, &QLineEdit::textEdited, grid, [grid](const QString &text) { grid->setTextMatrix(grid->Row(), grid->Col(), text); });
    // Every column gets the same handler; the filter tells them apart by key.col.
    for (int col = 0; col < CountCols; ++col)
        grid->setEditorHandler(col, [grid, editor](const controls::EditorKey &key) {
            if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter) {
                grid->setTextMatrix(key.row, key.col, editor->text());
                return controls::EditorReply{controls::EditorAction::Close, std::nullopt};
            }
            // Escape is swallowed and restores nothing, since the typed text already stands in the
            // cell.
            if (key.key == Qt::Key_Escape)
                return controls::EditorReply{controls::EditorAction::Take, std::nullopt};
            // Keys that type nothing move the caret or edit as usual.
            if (key.text.isEmpty() || key.text.at(0).unicode() == 8)
                return controls::EditorReply{};
            const std::optional<QChar> reaching = countKey(key.text.at(0), key.col);
            if (!reaching)
                return controls::EditorReply{controls::EditorAction::Take, std::nullopt};
            // The filtered character goes in at the caret and the whole text is copied to the
            // cell. Answering Take keeps the grid from also handling the key as typed, which would
            // bring in the unfiltered character.
            editor->insert(QString(*reaching));
            grid->setTextMatrix(key.row, key.col, editor->text());
            return controls::EditorReply{controls::EditorAction::Take, std::nullopt};
        });
}

void CountGrids::preset(controls::FlexGrid *grid, const QString &format, const QStringList &items)
{
    // The editor is closed before the grid is emptied, so that it does not stay open over a cell
    // whose text has gone.
    grid->closeEditor();
    grid->Clear();
    // The first cell is current; its editor opens when the nurse enters a cell, over what is stored.
    grid->setRow(1);
    grid->setCol(0);
    grid->closeEditor();
    // Rows beyond the given items get an empty first cell, as value() returns an empty string past
    // the end.
    for (int row = 1; row < grid->Rows(); ++row)
        grid->setTextMatrix(row, 0, items.value(row - 1));
    grid->setFormatString(format);
}

// Once there are stored rows they replace the presets entirely. With four stored rows in the
// six-row sponge grid, rows 1 to 4 take the stored cells and rows 5 and 6 are blanked, preset item
// names included. A stored row with fewer than seven cells is filled up with empty ones.
void CountGrids::bind(controls::FlexGrid *grid, const QList<CountRow> &stored, const QStringList &headings)
{
    if (stored.isEmpty())
        return;
    for (int col = 0; col < CountCols; ++col)
        grid->setTextMatrix(0, col, headings.value(col));
    // The grid keeps its rows, so that the record saves again whole; stored rows beyond them are not shown.
    for (int row = 1; row < grid->Rows(); ++row)
        for (int col = 0; col < CountCols; ++col)
            grid->setTextMatrix(row, col, row <= stored.size() ? stored.at(row - 1).cells.value(col) : QString());
}

void CountGrids::LoadCountGrids(const QString &idNum, qint64 operatingNum)
{
    try {
        preset(mshSponge, SpongeFormat, {QStringLiteral("8x4"), QString(), QString(), QStringLiteral("ABDOMINAL PACK"),
                                         QStringLiteral("CHERRIES"), QStringLiteral("PEANUTS")});
        bind(mshSponge, storedCountRows(core::connection(), idNum, operatingNum, CountKind::Sponges),
             {QStringLiteral("SPONGE COUNT"), QStringLiteral("ON TABLE"), QStringLiteral("ON FLOOR"), QStringLiteral("TOTAL"),
              QStringLiteral("ON TABLE"), QStringLiteral("ON FLOOR"), QStringLiteral("TOTAL")});
        preset(mshOtherCount, OtherFormat,
               {QStringLiteral("INSTRUMENT COUNT"), QStringLiteral("NEEDLE COUNT"), QStringLiteral("SUTURES")});
        bind(mshOtherCount, storedCountRows(core::connection(), idNum, operatingNum, CountKind::Others),
             {QStringLiteral(" "), QStringLiteral("BEFORE"), QStringLiteral("AFTER"), QStringLiteral("TOTAL"), QStringLiteral(" "),
              QStringLiteral(" "), QStringLiteral(" ")});
        // Gives the lower grid the sponge grid's column widths so that their columns line up; the
        // widths are copied after both formats have been set.
        for (int col = 0; col < CountCols; ++col)
            mshOtherCount->setColWidth(col, mshSponge->ColWidth(col));
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, m_form);
    }
}

QList<CountRow> CountGrids::rows() const
{
    QList<CountRow> rows;
    // Blank rows are included, so the result has nine entries whatever was typed. Row numbers
    // start again at 1 for the second kind, so a row is identified by kind and number together.
    for (const auto &[grid, kind, count] : {std::tuple{mshSponge, CountKind::Sponges, SpongeRows},
                                           std::tuple{mshOtherCount, CountKind::Others, OtherRows}})
        for (int row = 1; row <= count; ++row) {
            CountRow r{kind, row, {}};
            for (int col = 0; col < CountCols; ++col)
                r.cells << grid->TextMatrix(row, col);
            rows << r;
        }
    return rows;
}

} // namespace surgical_memo
