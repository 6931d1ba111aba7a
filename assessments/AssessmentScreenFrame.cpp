/*
 * Builds the common part of an assessment screen in separate steps: create the controls, lay them
 * out, connect them, then reset the entry at each opening. The later steps use the pointers of the
 * struct without testing them, so creation must come first. The struct owns nothing and may be
 * copied freely; the widgets belong to their Qt parents. What a button does is left to the
 * callbacks that the screen hands in.
 */
#include "AssessmentScreenFrame.h"

#include "ChargeEntryGrid.h"
#include "EntryScreenFrame.h"
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "Session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace assessments {

AssessmentScreenControls createAssessmentControls(QWidget &screen, const QString &listCaption, const QString &refreshCaption)
{
    AssessmentScreenControls c;
    // Only the inherited part of the struct is assigned here; the buttons that the assessment
    // screens add are filled in below.
    static_cast<charges::EntryScreenControls &>(c) = charges::createEntryScreenControls(
        screen, {"fraHeader", "fraDepartments", "fraEntry", listCaption, QStringLiteral("No Assessment Entered")});
    c.txtMessage->setAlignment(Qt::AlignCenter);
    const char *const optionCaptions[] = {"Reprint", "Revoke"};
    for (int i = 0; i < int(c.cmdOption.size()); ++i) {
        c.cmdOption[i] = new QPushButton(QString::fromLatin1(optionCaptions[i]), c.fraList);
        c.cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        // No line of the list is chosen yet, so there is nothing to reprint or revoke.
        c.cmdOption[i]->setEnabled(false);
    }

    // The captions must stay in the order of AssessmentCommand, because layout and callbacks go by
    // the index. The object names follow it too: Save is "Command10" and Delete "Command14".
    const QString commandCaptions[] = {QStringLiteral("&Save"), QStringLiteral("&Ignore"), QStringLiteral("E&xit"), refreshCaption,
                                       QStringLiteral("&Delete")};
    for (int i = 0; i < int(c.Command1.size()); ++i) {
        c.Command1[i] = new QPushButton(commandCaptions[i], &screen);
        c.Command1[i]->setObjectName(QStringLiteral("Command1%1").arg(i));
        // In a dialog, Qt would otherwise let Enter press one of these buttons while the user is
        // typing on a line.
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
    auto *list = new QVBoxLayout(c.fraList);
    list->addWidget(c.txtMessage);
    list->addWidget(c.mshflexList);
    // The extra widget stands between the list and the row of buttons.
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
    // Refresh and Exit were created as children of the screen; adding this row to the frame's
    // layout makes them children of the list's frame, so they are hidden or disabled along with
    // it.
    list->addLayout(listButtons);

    charges::layoutEntryScreen(screen, c,
                               {c.Command1[SaveCommand], c.Command1[IgnoreCommand], c.Command1[DeleteCommand]}, c.cmdCDF);
}

void connectAssessmentControls(QWidget &screen, const AssessmentScreenControls &c, const std::function<void(int)> &command,
                               const std::function<void(int)> &option, const std::function<void()> &listClick,
                               const std::function<void()> &listDoubleClick)
{
    // Each lambda keeps its own copy of the callback and its index. The screen is the connection's
    // context, so the calls stop when it is destroyed; whatever a callback refers to must live as
    // long as the screen.
    for (int i = 0; i < int(c.Command1.size()); ++i)
        QObject::connect(c.Command1[i], &QPushButton::clicked, &screen, [command, i] { command(i); });
    for (int i = 0; i < int(c.cmdOption.size()); ++i)
        QObject::connect(c.cmdOption[i], &QPushButton::clicked, &screen, [option, i] { option(i); });
    QObject::connect(c.mshflexList, &controls::FlexGrid::clicked, &screen, [listClick] { listClick(); });
    QObject::connect(c.mshflexList, &controls::FlexGrid::doubleClicked, &screen, [listDoubleClick] { listDoubleClick(); });
}

void resetAssessmentEntry(const AssessmentScreenControls &c, charges::ChargeEntryGrid &entry, bool clearsRequestingDoctor)
{
    core::Session &s = core::session();
    // The flag and the requesting doctor live in the session, not in the screen, so values from an
    // earlier entry would otherwise carry over into this one.
    s.SlipNumberDrawn = false;
    c.txtEntry->clear();
    if (clearsRequestingDoctor) {
        s.RequestingDoctorCode.clear();
        s.RequestingDoctorName.clear();
    }
    core::LoadHospitalSettings();
    entry.InitEntryGrid();
    c.mshflexList->setEnabled(false);
}

} // namespace assessments
