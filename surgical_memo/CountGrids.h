#pragma once

#include "CountRows.h"

#include <QObject>

#include <optional>

class QGroupBox;
class QLineEdit;
class QWidget;

namespace controls {
class FlexGrid;
}

namespace surgical_memo {

// The "Sponge/Instrument Count" frame of the nurses' record: the sponge grid and the grid of
// instruments, needles and sutures, six and three rows under their headings, each typed into through its
// floating editor (txtxt, TXTXTXT). What is typed stands in the cell at once, so a count left without
// Enter is kept.
class CountGrids : public QObject
{
    Q_OBJECT

public:
    explicit CountGrids(QWidget *form);

    // The presets, then the operation's stored rows in their order, up to the grid's rows; a grid with
    // no stored rows keeps its presets. A database error shows the error box over `form` and leaves the
    // grids as far as they came.
    void LoadCountGrids(const QString &idNum, qint64 operatingNum);
    // The rows as the grids hold them: six sponge rows, then three others.
    QList<operative_record::CountRow> rows() const;

    QGroupBox *Frame8 = nullptr;
    controls::FlexGrid *mshSponge = nullptr;
    controls::FlexGrid *mshOtherCount = nullptr;
    QLineEdit *txtxt = nullptr;
    QLineEdit *TXTXTXT = nullptr;

private:
    void setUpEditor(controls::FlexGrid *grid);
    void preset(controls::FlexGrid *grid, const QString &format, const QStringList &items);
    void bind(controls::FlexGrid *grid, const QList<operative_record::CountRow> &stored, const QStringList &headings);

    QWidget *m_form;
};

// The key filter of a count grid's editor, by the cell's column: the key's character as it reaches the
// cell (upper-cased), or none when the key is dropped.
std::optional<QChar> countKey(QChar typed, int column);

} // namespace surgical_memo
