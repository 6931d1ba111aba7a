#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace discharge {

// The record searcher's pick list: a search box over a list of description and code, "SELECT" and
// "CANCEL". The caller hands it a caption, a first search text and the loader of the rows; it hands
// back whether a row was chosen and that row's code and description.
class frmSearcher : public QDialog
{
    Q_OBJECT

public:
    // Rows for a search text, each the description then the code; a failure throws.
    using Loader = std::function<QList<QStringList>(const QString &searchText)>;

    explicit frmSearcher(QWidget *parent = nullptr);

    void setLoader(Loader loader) { m_loader = std::move(loader); }
    void setCriteria(const QString &criteria) { m_criteria = criteria; }
    void setSearchCaption(const QString &caption);

    bool Valid() const { return m_valid; }
    QString Code() const { return m_code; }
    QString Description() const { return m_description; }

    // The opening: the list for the first search text and the title band; a failing read throws, and
    // the dialog is then not shown.
    void Form_Load();
    // Lists the rows for `searchText`.
    void fill(const QString &searchText);

    void cmdSelect_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void grdDispWindow_EnterCell();

    Loader m_loader;
    QString m_criteria;
    bool m_valid = false;
    QString m_code;
    QString m_description;

    QLabel *lblTitle = nullptr;
    QLabel *lblSTitle = nullptr;
    QLabel *lblHospital = nullptr;
    QLineEdit *txtSearchStr = nullptr;
    QGroupBox *fraDispWinFrame = nullptr;
    controls::FlexGrid *grdDispWindow = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;
};

} // namespace discharge
