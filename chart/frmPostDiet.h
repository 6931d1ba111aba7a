#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace chart {

// What the diet dialog works on: the chart's admission and the diet its header shows.
struct DietEntry
{
    QString IdNum;
    QString HospNum;
    QString Diet;
};

// "Post New Diet": a diet from the catalogue, remarks and the extra-meal mark, posted under a validated
// transaction user with its log row in one transaction. After an accepted close savedDiet() is the
// catalogue name of the diet posted.
class frmPostDiet : public QDialog
{
    Q_OBJECT

public:
    explicit frmPostDiet(QWidget *parent = nullptr);

    // Shows the entry and reads the admission's current diet code and remarks; throws db::DbError.
    void setEntry(const DietEntry &entry);
    QString savedDiet() const { return m_savedDiet; }

private Q_SLOTS:
    void cmdSearchDiet_Click();
    void txtNewDiet_TextEdited();
    void Command1_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void searchDiet(const QString &criteria);
    void save();

    QLineEdit *txtOldDiet = nullptr;
    QLineEdit *txtNewDiet = nullptr;
    QPushButton *cmdSearchDiet = nullptr;
    QLineEdit *txtDietCode = nullptr;
    QLineEdit *txtRemarks = nullptr;
    QCheckBox *chkExtraMeal = nullptr;
    std::array<QPushButton *, 2> Command1{};

    DietEntry m_entry;
    QString m_remarksAtOpening;
    QString m_savedDiet;
};

} // namespace chart
