/*
 * Drives the oxygen dialog from a test: lblExit0 leaves it at once, or three boxes are typed into,
 * each followed by Enter, before lblExit1 is clicked.
 */
#pragma once

#include "frmPSIReading.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

// Answers the oxygen dialog: a new tank with the readings "initial-last" and Save, or "close".
inline void answerTankDialog(charges::frmPSIReading &d, const QString &readings)
{
    if (readings == u"close") {
        d.findChild<QToolButton *>(QStringLiteral("lblExit0"))->click();
        return;
    }
    // Needs a hyphen: "2000-1500" gives 2000 and 1500, but "2000" would leave r.at(1) out of
    // range.
    const QStringList r = readings.split(u'-');
    for (const auto &[box, text] : {std::pair{"txtTank", QStringLiteral("9")}, {"txtInitialReading", r.at(0)},
                                    {"txtLastReading", r.at(1)}}) {
        auto *edit = d.findChild<QLineEdit *>(QString::fromLatin1(box));
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    d.findChild<QToolButton *>(QStringLiteral("lblExit1"))->click();
}
