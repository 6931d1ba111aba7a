#include "AssessmentScreenFrame.h"

#include "ChargeEntryGrid.h"
#include "ChargeScreenFrame.h"
#include "FlexGrid.h"
#include "MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace assessments {

AssessmentScreenControls createAssessmentControls(QWidget &screen, const QString &listCaption, const QString &refreshCaption)
{
    AssessmentScreenControls c;
    c.fraHeader = new QGroupBox(&screen);
    c.fraHeader->setObjectName(QStringLiteral("fraHeader"));

    c.fraDepartments = new QGroupBox(QStringLiteral("Department Codes"), &screen);
    c.fraDepartments->setObjectName(QStringLiteral("fraDepartments"));
    c.lvwDepartments = charges::createDepartmentList(*c.fraDepartments);

    c.lblDeptCode = new QLabel(&screen);
    c.lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    c.lblDeptCode->hide();

    c.fraEntry = new QGroupBox(&screen);
    c.fraEntry->setObjectName(QStringLiteral("fraEntry"));
    c.mshflexEntry = new controls::FlexGrid(c.fraEntry);
    c.mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    c.txtEntry = c.mshflexEntry->editor();
    c.txtEntry->setObjectName(QStringLiteral("txtEntry"));

    c.fraMessage = new QGroupBox(QStringLiteral("Message"), &screen);
    c.fraMessage->setObjectName(QStringLiteral("fraMessage"));
    c.lblMessage = new QLabel(c.fraMessage);
    c.lblMessage->setObjectName(QStringLiteral("lblMessage"));
    c.lblMessage->setWordWrap(true);
    // The prompt wraps within a column of its own width, two inches, that holds the longest prompt in a
    // few lines; a long one would otherwise widen the column and narrow the entry grid beside it.
    c.lblMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    c.fraMessage->setMinimumWidth(c.fraMessage->logicalDpiX() * 2);

    c.fraList = new QGroupBox(listCaption, &screen);
    c.fraList->setObjectName(QStringLiteral("fraList"));
    c.mshflexList = new controls::FlexGrid(c.fraList);
    c.mshflexList->setObjectName(QStringLiteral("mshflexList"));
    c.txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered"), c.fraList);
    c.txtMessage->setObjectName(QStringLiteral("txtMessage"));
    c.txtMessage->setReadOnly(true);
    c.txtMessage->setAlignment(Qt::AlignCenter);
    const char *const optionCaptions[] = {"Reprint", "Revoke"};
    for (int i = 0; i < int(c.cmdOption.size()); ++i) {
        c.cmdOption[i] = new QPushButton(QString::fromLatin1(optionCaptions[i]), c.fraList);
        c.cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        c.cmdOption[i]->setEnabled(false);
    }

    const QString commandCaptions[] = {QStringLiteral("&Save"), QStringLiteral("&Ignore"), QStringLiteral("E&xit"), refreshCaption,
                                       QStringLiteral("&Delete")};
    for (int i = 0; i < int(c.Command1.size()); ++i) {
        c.Command1[i] = new QPushButton(commandCaptions[i], &screen);
        c.Command1[i]->setObjectName(QStringLiteral("Command1%1").arg(i));
        c.Command1[i]->setAutoDefault(false);
    }
    c.cmdCDF = new QPushButton(QStringLiteral("CDF"), &screen);
    c.cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    c.cmdCDF->setEnabled(false);
    c.cmdCDF->hide();
    return c;
}

void layoutAssessmentScreen(QWidget &screen, const AssessmentScreenControls &c, const QList<QWidget *> &listExtras,
                            QWidget *belowList)
{
    (new QVBoxLayout(c.fraDepartments))->addWidget(c.lvwDepartments);
    (new QVBoxLayout(c.fraEntry))->addWidget(c.mshflexEntry);
    (new QVBoxLayout(c.fraMessage))->addWidget(c.lblMessage);
    auto *list = new QVBoxLayout(c.fraList);
    list->addWidget(c.txtMessage);
    list->addWidget(c.mshflexList);
    if (belowList)
        list->addWidget(belowList);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(c.Command1[RefreshCommand]);
    listButtons->addWidget(c.cmdOption[0]);
    listButtons->addWidget(c.cmdOption[1]);
    for (QWidget *extra : listExtras)
        listButtons->addWidget(extra);
    listButtons->addStretch();
    listButtons->addWidget(c.Command1[ExitCommand]);
    list->addLayout(listButtons);

    auto *side = new QVBoxLayout;
    for (int index : {SaveCommand, IgnoreCommand, DeleteCommand})
        side->addWidget(c.Command1[index]);
    side->addWidget(c.fraMessage);
    side->addWidget(c.cmdCDF);
    side->addStretch();

    auto *main = new QGridLayout(&screen);
    main->addWidget(c.fraHeader, 0, 0, 1, 2);
    main->addWidget(c.fraEntry, 1, 0);
    main->addLayout(side, 1, 1);
    main->addWidget(c.fraList, 2, 0, 1, 2);
    main->addWidget(c.fraDepartments, 0, 2, 3, 1);
    main->addWidget(c.lblDeptCode, 3, 0);
    main->setRowStretch(1, 3);
    main->setRowStretch(2, 2);
    main->setColumnStretch(0, 1);
}

void IgnoreEntryLines(charges::ChargeEntryGrid &entry)
{
    for (int row = entry.grid().Rows() - 1; row >= 2; --row)
        entry.RemoveEntryLine(row);
    entry.RemoveEntryLine(1);
    entry.grid().editor()->setFocus();
}

void DeleteCurrentEntryLine(QWidget &screen, charges::ChargeEntryGrid &entry, const QString &noEntries, const QString &question,
                            const QString &questionTitle)
{
    const int row = entry.grid().Row();
    if (row < 1)
        return;
    if (!entry.HasLineEntries(row)) {
        ui::showMessage(&screen, noEntries, QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    if (ui::showMessage(&screen, question, questionTitle, ui::Icon::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    entry.DeleteEntryLine(row);
}

} // namespace assessments
