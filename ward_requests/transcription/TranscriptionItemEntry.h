#pragma once

#include "ChargeEntryGrid.h"

#include <QObject>
#include <QString>

class QWidget;

namespace ui {
enum class Icon;
}

namespace ward_requests {

// The Enter of each column of the transcription grid: a medicine found by code or by the pick list,
// as a catalogue item (with the by-generic hospital's default dosage and quantity) or as a generic
// medicine; the dosage with its frequency as the quantity, and the amount for it; the quantity and its
// amount; the description and remarks as typed. A refusal says why and leaves the line and the cursor as they were.
class TranscriptionItemEntry : public QObject
{
    Q_OBJECT

public:
    TranscriptionItemEntry(QWidget &screen, charges::ChargeEntryGrid &entry);

    charges::EntryResult EnterCode(int row, const QString &typed);
    charges::EntryResult EnterDosage(int row, const QString &typed);
    charges::EntryResult EnterQuantity(int row, const QString &typed);

private:
    struct Defaults
    {
        bool apply;
        // What an inactive item is told on this path.
        QString inactiveText;
    };

    charges::EntryResult catalogueLine(int row, const Defaults &defaults);
    void inform(const QString &text, ui::Icon icon);

    QWidget &m_screen;
    charges::ChargeEntryGrid &m_entry;
};

} // namespace ward_requests
