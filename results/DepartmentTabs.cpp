#include "DepartmentTabs.h"

#include "DepartmentResults.h"

#include "FlexGrid.h"
#include "ResultList.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

namespace {

controls::FlexGrid *listGrid(QWidget *parent, int tab)
{
    const DepartmentList &list = *departmentList(tab);
    auto *grid = new controls::FlexGrid(parent);
    grid->setObjectName(QString::fromLatin1(list.grid));
    layOutList(*grid, list.layout);
    return grid;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QPushButton *arrayButton(QWidget *parent, const char *array, int index, const char *caption)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(array) + QString::number(index));
    return b;
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

// Captions at `first` on, their value labels `count` further on, laid out in two lines of pairs in
// the order given.
QGridLayout *detailPanel(QWidget *parent, const char *array, int first, const QStringList &captions,
                         const QList<QList<int>> &lines)
{
    auto *panel = new QGridLayout;
    const int count = int(captions.size());
    for (int line = 0; line < lines.size(); ++line)
        for (int k = 0; k < lines.at(line).size(); ++k) {
            const int item = lines.at(line).at(k);
            const QString name = QString::fromLatin1(array);
            panel->addWidget(label(parent, name + QString::number(first + item), captions.at(item)), line, k * 2);
            QLabel *value = label(parent, name + QString::number(first + count + item));
            value->setFrameShape(QFrame::StyledPanel);
            value->setMinimumWidth(120);
            panel->addWidget(value, line, k * 2 + 1);
            panel->setColumnStretch(k * 2 + 1, 1);
        }
    return panel;
}

QGroupBox *textFrame(QWidget *parent, const QString &frameName, const QString &caption, const QString &boxName)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(frameName);
    auto *box = new QPlainTextEdit(frame);
    box->setObjectName(boxName);
    box->setReadOnly(true);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(box);
    return frame;
}

QWidget *page(QWidget *parent, int tab)
{
    auto *p = new QWidget(parent);
    p->setObjectName(QStringLiteral("tabResults%1").arg(tab));
    return p;
}

} // namespace

QWidget *createHeartTab(QWidget *parent)
{
    QWidget *p = page(parent, 4);
    controls::FlexGrid *grid = listGrid(p, 4);
    auto *frame = new QGroupBox(p);
    frame->setObjectName(QStringLiteral("fraHeart"));
    frame->setLayout(detailPanel(frame, "lblHEart", 0,
                                 {QStringLiteral("Request No."), QStringLiteral("Exam Date"), QStringLiteral("Result Date"),
                                  QStringLiteral("Exam Name"), QStringLiteral("Attending Doctor"),
                                  QStringLiteral("Cardiologist")},
                                 {{0, 2, 4}, {1, 3, 5}}));
    QPushButton *view = arrayButton(p, "cmdExitResultE", 2, "View");
    view->setEnabled(false);
    auto *layout2 = new QVBoxLayout(p);
    layout2->addWidget(grid, 1);
    layout2->addWidget(frame);
    layout2->addLayout(buttonRow({view, arrayButton(p, "cmdExitResultE", 1, "Refresh")}));
    return p;
}

QWidget *createRehabilitationTab(QWidget *parent)
{
    QWidget *p = page(parent, 5);
    auto *layout2 = new QVBoxLayout(p);
    layout2->addWidget(label(p, QStringLiteral("lblPT"), QStringLiteral("List of Examinations")));
    layout2->addWidget(listGrid(p, 5), 1);
    auto *frames = new QHBoxLayout;
    const char *captions[3] = {"Result", "Initial Evaluation", "Endorsement"};
    for (int i = 0; i < 3; ++i)
        frames->addWidget(textFrame(p, QStringLiteral("fraPT%1").arg(i), QString::fromLatin1(captions[i]),
                                    QStringLiteral("txtPT%1").arg(i)));
    layout2->addLayout(frames, 1);
    return p;
}

namespace {

// The nuclear and pulmonary tabs: list and interpretation side by side under their headings.
struct InterpretedTab
{
    int tab;
    int listHead;
    int interpretationHead;
    const char *info;
    QStringList captions;
    QList<QList<int>> lines;
    const char *frame;
    const char *box;
};

QWidget *createInterpretedTab(QWidget *parent, const InterpretedTab &t, QHBoxLayout *buttons)
{
    QWidget *p = page(parent, t.tab);
    // Box layouts, so that a hidden interpretation leaves its width to the list.
    auto *heads = new QHBoxLayout;
    heads->addWidget(label(p, QStringLiteral("lblHead%1").arg(t.listHead), QStringLiteral("List of Examinations")), 3);
    heads->addWidget(label(p, QStringLiteral("lblHead%1").arg(t.interpretationHead), QStringLiteral("Interpretation")), 2);
    auto *body = new QHBoxLayout;
    body->addWidget(listGrid(p, t.tab), 3);
    body->addWidget(textFrame(p, QString::fromLatin1(t.frame), QString(), QString::fromLatin1(t.box)), 2);
    auto *layout = new QVBoxLayout(p);
    layout->addLayout(heads);
    layout->addLayout(body, 1);
    layout->addLayout(detailPanel(p, t.info, 0, t.captions, t.lines));
    layout->addLayout(buttons);
    return p;
}

} // namespace

QWidget *createNuclearTab(QWidget *parent)
{
    auto *buttons = new QHBoxLayout;
    QWidget *p = createInterpretedTab(
        parent,
        {6, 7, 6, "lblNuclearInfo",
         {QStringLiteral("Trans. No."), QStringLiteral("Exam Name"), QStringLiteral("Trans. Date"),
          QStringLiteral("Attending Dr."), QStringLiteral("Result Date")},
         {{0, 4, 3}, {2, 1}}, "fraInterpretation", "txtNucInterp"},
        buttons);
    buttons->addStretch();
    buttons->addWidget(arrayButton(p, "cmdNuclear", 0, "Refresh"));
    return p;
}

QWidget *createPulmonaryTab(QWidget *parent)
{
    auto *buttons = new QHBoxLayout;
    QWidget *p = createInterpretedTab(
        parent,
        {7, 10, 11, "lblPulmoInfo",
         {QStringLiteral("Trans. No."), QStringLiteral("Trans. Date"), QStringLiteral("Result Date"),
          QStringLiteral("Exam Name"), QStringLiteral("Doctor")},
         {{0, 2, 4}, {1, 3}}, "fraPulmo", "txtPulmoInterpretation"},
        buttons);
    QPushButton *view = arrayButton(p, "cmdPulmo", 1, "View");
    view->hide();
    buttons->addStretch();
    buttons->addWidget(view);
    buttons->addWidget(arrayButton(p, "cmdPulmo", 0, "Refresh"));
    return p;
}

QWidget *createNeurologyTab(QWidget *parent)
{
    QWidget *p = page(parent, 8);
    QPushButton *view = arrayButton(p, "cmdNeuro", 1, "View");
    view->setEnabled(false);
    auto *layout2 = new QVBoxLayout(p);
    layout2->addWidget(listGrid(p, 8), 1);
    layout2->addLayout(buttonRow({view, arrayButton(p, "cmdNeuro", 0, "Refresh")}));
    return p;
}

} // namespace results
