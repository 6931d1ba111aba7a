/*
 * Holds what the result lists share: their fixed column layouts, and the steps that lay a grid
 * out, fill it from a result set and colour laboratory rows by section. The steps build on each
 * other in that order, since filling starts at row 1 under the heading and colouring reads the
 * section name back from the filled cells. Column 0 is a narrow margin, so the first field of a
 * list stands in column 1.
 */
#include "ResultList.h"

#include "ChartContents.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ResultSet.h"

namespace results {

const ListLayout &radiologyListLayout()
{
    static const ListLayout layout{
        QStringLiteral(" |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       |<DR. Lastname "
                       "|<DR. Firstname |<DR. Middlename |<Interpretation"),
        {1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500}};
    return layout;
}

const ListLayout &laboratoryListLayout()
{
    static const ListLayout layout{
        QStringLiteral(" |<Request No.|<Result Date/Time  |<Exam. Code  |<Exam. Name               "
                       "|<Section Name             |<Reference"),
        {1000, 2000, 1000, 4000, 2000, 1000}};
    return layout;
}

void layOutList(controls::FlexGrid &grid, const ListLayout &layout)
{
    grid.Clear();
    // One column more than there are widths, for the margin: eight widths make nine columns.
    grid.setCols(int(layout.widthAddends.size()) + 1);
    grid.setRows(2);
    grid.setFormatString(layout.formatString);
    // A column past the format string's (a hidden one) is kept.
    if (grid.Cols() < layout.widthAddends.size() + 1)
        grid.setCols(int(layout.widthAddends.size()) + 1);
    grid.setColWidth(0, 1);
    // Widths are added to the margin's width of 1, so an entry of 1000 gives 1001.
    for (int c = 0; c < layout.widthAddends.size(); ++c)
        grid.setColWidth(c + 1, grid.ColWidth(0) + layout.widthAddends.at(c));
}

int fillList(controls::FlexGrid &grid, db::ResultSet &rows, const QStringList &fields,
             QString (*convert)(int column, const QString &text))
{
    QList<int> columns;
    // Column positions are looked up once, before the rows are read; -1 marks a field to be left
    // blank.
    for (const QString &field : fields)
        columns.append(field.isEmpty() ? -1 : rows.columnIndex(field));
    // Read whole, then put into the grid at once: a row added and its cells written one by one lay the
    // grid out and repaint it for each of them.
    QList<QStringList> records;
    // With no records the grid is left as laid out, with its one blank row.
    const auto put = [&] {
        if (!records.isEmpty())
            grid.setDataRows(records, 1);
    };
    try {
        while (rows.next()) {
            QStringList texts;
            texts.reserve(columns.size());
            for (int c = 0; c < columns.size(); ++c) {
                const QString text = columns.at(c) < 0 ? QString() : rows.text(columns.at(c));
                texts.append(convert ? convert(c + 1, text) : text);
            }
            records.append(std::move(texts));
        }
    } catch (...) {
        // The rows read before the failure are still shown, then the error goes on to the caller.
        put();
        throw;
    }
    put();
    return int(records.size());
}

std::optional<QColor> labSectionColour(const QString &section)
{
    // Windows colour values, blue-green-red.
    static const std::pair<const char *, unsigned> colours[] = {
        {"BLOOD CHEMISTRY", 0xC0C0FF}, {"HEMATOLOGY", 0x8080FF}, {"SEROLOGY", 0x0080FF},
        {"HISTOPATHOLOGY", 0x80FFFF},  {"MICBIOLOGY", 0x80FF80}, {"BLOOD BANK", 0xFFFF80},
        {"VIROLOGY", 0xFF8080},        {"CLINICAL MICROSCOPY", 0xFF80FF},
    };
    const QString name = section.trimmed();
    // The name must match exactly, upper case included. The lowest byte is red: 0x0080FF gives red
    // 255, green 128, blue 0.
    for (const auto &[text, bgr] : colours)
        if (name == QLatin1String(text))
            return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    return std::nullopt;
}

void colourLabSections(controls::FlexGrid &grid)
{
    // Row 0 is the heading and is not coloured, so 0 can stand for "no row coloured".
    int lastColoured = 0;
    for (int row = 1; row < grid.Rows(); ++row) {
        // Column 5 is the section name in the laboratory layout; a grid laid out otherwise would
        // be read wrongly.
        const std::optional<QColor> colour = labSectionColour(grid.TextMatrix(row, 5));
        if (!colour)
            continue;
        // The colour starts at column 1 and leaves the margin as it is.
        grid.setCellBackColor(row, 1, row, grid.Cols() - 1, *colour);
        lastColoured = row;
    }
    // Colouring walks the current cell over each coloured cell; it ends on the last one.
    if (lastColoured > 0) {
        grid.setRow(lastColoured);
        grid.setCol(grid.Cols() - 1);
    }
}

void showNotAvailableHere(QWidget *parent)
{
    ui::showMessage(parent, core::ChartContentRegistry::notAvailableText(), QStringLiteral("Notification"),
                    ui::Icon::Information);
}

} // namespace results
