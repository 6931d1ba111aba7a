#pragma once

#include "DepartmentTabs.h"

#include <QList>

class QLabel;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace results {

struct HeartReportOpening;
struct HeartReportPatient;

// The heart station's results tab: the row clicked shown in its panel, "View" (the row's report or
// reports by its form, a package's examinations one by one, or for ZOVA the heart-report viewer) and
// the double-click that hands an ECG or pulmonary reading over with the patient's data.
class HeartStationTab : public DepartmentTab
{
    Q_OBJECT

public:
    explicit HeartStationTab(QWidget *parent = nullptr);
    // Once its grid, panel and buttons are made.
    void connectControls();

    // Opens the reports of the package's examinations in the order the database gives them; an
    // error ends the package in the error box, the viewers opened so far staying open.
    void ViewHeartPackageResults(const QString &admission, const QString &requestNumber);

private:
    void mshflexHeart_Click();
    void mshflexHeart_DblClick();
    void View();

    QString cell(int column) const;
    HeartReportPatient patient() const;
    static void open(const QList<HeartReportOpening> &reports);

    controls::FlexGrid *m_grid = nullptr;
    QList<QLabel *> m_values;
    QPushButton *m_view = nullptr;
};

} // namespace results
