#include "LaboratoryTab.h"

#include "FlexGrid.h"
#include "ResultList.h"
#include "ResultSet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

namespace {

QPushButton *button(QWidget *parent, const QString &name, const char *caption)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(name);
    return b;
}

// Redrawing off for the time of a load, on again however it ends.
class RedrawOff
{
public:
    explicit RedrawOff(QWidget &widget) : m_widget(widget) { m_widget.setUpdatesEnabled(false); }
    ~RedrawOff() { m_widget.setUpdatesEnabled(true); }
    RedrawOff(const RedrawOff &) = delete;
    RedrawOff &operator=(const RedrawOff &) = delete;

private:
    QWidget &m_widget;
};

} // namespace

LaboratoryTab::LaboratoryTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabResults3"));
    createControls();
    buildLayout();
    connect(cmdExitResultL1, &QPushButton::clicked, this, &LaboratoryTab::refreshClicked);
    connect(cmdTabular, &QPushButton::clicked, this, &LaboratoryTab::cmdTabular_Click);
    // The viewer and the tabular print are not in this version.
    for (QPushButton *b : {cmdLabView[0], cmdLabView[1], cmdPrintTab})
        connect(b, &QPushButton::clicked, this, [this] { showNotAvailableHere(this); });
}

void LaboratoryTab::createControls()
{
    mshflexLab = new controls::FlexGrid(this);
    mshflexLab->setObjectName(QStringLiteral("mshflexLab"));
    layOutList(*mshflexLab, laboratoryListLayout());
    mshflexLab->setUniformRows(true);
    mshflexLabTabular = new controls::FlexGrid(this);
    mshflexLabTabular->setObjectName(QStringLiteral("mshflexLabTabular"));
    mshflexLabTabular->setCols(3);
    mshflexLabTabular->setRows(3);
    mshflexLabTabular->hide();
    cmdExitResultL1 = button(this, QStringLiteral("cmdExitResultL1"), "Refresh");
    cmdLabView[0] = button(this, QStringLiteral("cmdLabView0"), "View Result Per Exam");
    cmdLabView[1] = button(this, QStringLiteral("cmdLabView1"), "View Result Per ChargeSlip");
    cmdTabular = button(this, QStringLiteral("cmdTabular"), "View Tabular Format");
    cmdPrintTab = button(this, QStringLiteral("cmdPrintTab"), "Print Tabular Format");
    for (auto &[index, b] : cmdLabView)
        b->setEnabled(false);
    cmdTabular->setEnabled(false);
}

void LaboratoryTab::buildLayout()
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdLabView[0]);
    buttons->addWidget(cmdLabView[1]);
    buttons->addWidget(cmdTabular);
    buttons->addWidget(cmdPrintTab);
    buttons->addStretch();
    buttons->addWidget(cmdExitResultL1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(mshflexLab, 1);
    layout->addWidget(mshflexLabTabular, 1);
    layout->addLayout(buttons);
}

void LaboratoryTab::tabularLoaded()
{
    cmdTabular->setEnabled(!mshflexLabTabular->TextMatrix(2, 0).isEmpty());
}

void LaboratoryTab::cmdTabular_Click()
{
    const bool showTable = mshflexLabTabular->isHidden();
    mshflexLabTabular->setVisible(showTable);
    mshflexLab->setVisible(!showTable);
    cmdTabular->setText(showTable ? QStringLiteral("View Complete List") : QStringLiteral("View Tabular Format"));
    for (auto &[index, b] : cmdLabView)
        b->setEnabled(!showTable);
}

void LaboratoryTab::loadList(const std::function<db::ResultSet()> &read)
{
    for (auto &[index, b] : cmdLabView)
        b->setEnabled(false);
    layOutList(*mshflexLab, laboratoryListLayout());
    const RedrawOff redraw(*mshflexLab);
    db::ResultSet rows = read();
    const int count = fillList(*mshflexLab, rows,
                               {QStringLiteral("RequestNum"), QStringLiteral("Resultdate"), QStringLiteral("LabExamID"),
                                QStringLiteral("LabExam"), QStringLiteral("SectionName"), QStringLiteral("Reference")});
    mshflexLab->setEnabled(count > 0);
    colourLabSections(*mshflexLab);
}

} // namespace results
