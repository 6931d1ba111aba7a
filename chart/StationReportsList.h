#pragma once

#include "ChartContents.h"

#include <QHash>
#include <QPixmap>
#include <QVariantList>
#include <QWidget>
#include <functional>

namespace controls {
class FlexGrid;
}

namespace chart {

// The chart's list of station reports (mshflexReports): a double-click prints the report of the row,
// asking for the right, the period and the preparation that report needs, in a viewer of its own.
// The chart's admission is read when the report is asked for.
class StationReportsList : public QWidget
{
    Q_OBJECT

public:
    explicit StationReportsList(std::function<core::ChartContext()> chart, QWidget *parent = nullptr);

    // Fills the list from the listed reports, each row 280 twips high with its picture; an empty list
    // disables it.
    void loadList();
    // The picture shown in column 2 of a data row (null when it has none).
    QPixmap rowPicture(int row) const { return m_pictures.value(row); }
    // Image `index` (from 1) of the list's pictures, drawn on white.
    static QPixmap imgListReports(int index);
    // Prints the report of the grid's current row.
    void mshflexReports_DblClick();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void printReport(const QString &code);
    // Asks for the period under `caption` (empty: the dialog's own); false when it was cancelled.
    bool askPeriod(const QString &caption);
    bool refusedWithoutRight(const QString &right, const QString &refusal);

    void showRowPictures();

    controls::FlexGrid *mshflexReports = nullptr;
    std::function<core::ChartContext()> m_chart;
    QHash<int, QPixmap> m_pictures;
};

} // namespace chart
