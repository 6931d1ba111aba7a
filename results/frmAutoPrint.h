#pragma once

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace controls {
class FlexGrid;
}

namespace results {

// "Verified Results": the laboratory, X-ray, CT and ultrasound results verified for the station's
// requests and not printed yet, one list per tab; prints the picked row or a whole list and records
// each printed result so that it leaves the list. Closes by itself when no list has a row.
class frmAutoPrint : public QDialog
{
    Q_OBJECT

public:
    explicit frmAutoPrint(QWidget *parent = nullptr);

    enum List { Laboratory, Xray, CT, Ultrasound };

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct ListTab
    {
        controls::FlexGrid *grid = nullptr;
        QLabel *status = nullptr;
        QProgressBar *bar = nullptr;
        QPushButton *printTagged = nullptr;
        QPushButton *printAll = nullptr;
        QPushButton *close = nullptr;
        bool hasRows = false;
    };

    void createControls();
    void buildLayout();
    void connectSignals();

    void LoadList(List list);
    void LoadAllLists();
    void SetTabStates();
    void PrintTagged(List list);
    void PrintAll(List list);
    void printRow(List list, int row);
    void PrintLabResult(int row);
    void PrintRadiologyResult(List list, int row);
    void setColumnWidths();

    QTabWidget *tabViewResults = nullptr;
    std::array<ListTab, 4> m_tabs;
    bool PrintingAll = false;
    // SetTabStates found nothing while the screen was being loaded: it closes once shown.
    bool m_closeWhenShown = false;
};

} // namespace results
