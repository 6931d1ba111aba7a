#pragma once

#include "ChargeEntryGrid.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ScreenRegistry.h"
#include "frmAssessmentClinical.h"
#include "frmClinicalAssessmentRemarks.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <functional>

// The clinical assessment as the chart opens it: modally, through the screen registry, with the
// admission's header and the departments the chart read. drive() runs a test's steps while it is
// shown and then takes it down.
class ClinicalScreenDriver
{
public:
    assessments::frmAssessmentClinical *screen = nullptr;

    static core::ScreenProperties admission(const QString &idNum, const QString &room, const QStringList &departments)
    {
        QVariantList list;
        for (const QString &code : departments)
            list.append(QStringList{code, QStringLiteral("Dept ") + code});
        return {{QStringLiteral("txtId"), idNum},
                {QStringLiteral("txtPno"), QStringLiteral("H") + idNum},
                {QStringLiteral("txtPatient"), QStringLiteral("DELA CRUZ, JUAN")},
                {QStringLiteral("txtRoom"), room},
                {QStringLiteral("txtAge"), QStringLiteral(" 45 ")},
                {QStringLiteral("txtSex"), QStringLiteral("M")},
                {QStringLiteral("txtDoctor2"), QStringLiteral("DR. REYES")},
                {QStringLiteral("IdNum"), idNum},
                {QStringLiteral("HospNum"), QStringLiteral("H") + idNum},
                {QStringLiteral("Membership"), QStringLiteral("PHIC MEMBER")},
                {QStringLiteral("AccountHolder"), QStringLiteral("PERSONAL")},
                {QStringLiteral("ADMType"), QStringLiteral("ELECTIVE")},
                {QStringLiteral("RoomClassID"), QStringLiteral("B")},
                {QStringLiteral("lvwDepartments"), list}};
    }

    // Opens the screen for the admission and runs `steps` on it; false when it did not open.
    bool drive(QWidget *parent, const core::ScreenProperties &properties, const std::function<void()> &steps)
    {
        MessageScript outer;
        bool shown = false;
        outer.expectDialog<assessments::frmAssessmentClinical>([&](assessments::frmAssessmentClinical &d) {
            screen = &d;
            shown = true;
            steps();
            screen = nullptr;
            d.done(QDialog::Rejected);
        });
        core::screens().open(QStringLiteral("frmAssessmentClinical"), parent, properties);
        return outer.done() && shown;
    }

    charges::ChargeEntryGrid &entry() const { return screen->entryGrid(); }
    controls::FlexGrid &grid() const { return entry().grid(); }
    QLineEdit *editor() const { return grid().editor(); }
    QString cell(int row, int col) const { return grid().TextMatrix(row, col); }
    void goTo(int row, int col)
    {
        grid().setRow(row);
        grid().setCol(col);
        entry().EnterCell();
    }
    // Types the text into the open editor and presses Enter.
    void type(const QString &text)
    {
        QVERIFY2(grid().isEditorOpen(), qPrintable(QStringLiteral("no editor at %1,%2").arg(grid().Row()).arg(grid().Col())));
        editor()->clear();
        QTest::keyClicks(editor(), text);
        QTest::keyClick(editor(), Qt::Key_Return);
    }
    QPushButton *button(const QString &name) const { return screen->findChild<QPushButton *>(name); }
};

// The next remarks dialog takes the remarks and, on a line of several specimens, the list line.
inline void answerRemarks(MessageScript &script, const QString &remarks = {}, int specimenRow = 0)
{
    script.expectDialog<assessments::frmClinicalAssessmentRemarks>([remarks, specimenRow](assessments::frmClinicalAssessmentRemarks &d) {
        d.findChild<QTextEdit *>(QStringLiteral("txtRemarks"))->setPlainText(remarks);
        if (specimenRow > 0)
            d.mshflexSpecimen_Click(specimenRow);
        d.cmdOption_Click();
    });
}
