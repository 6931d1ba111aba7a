#pragma once

#include "RecordScreen.h"

#include <array>
#include <functional>
#include <memory>

class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace operative_record {

class AnesthesiaRecord;
class CompletionCounts;

// The record screens that keep the eleven narratives, the complete-or-incomplete counts and the
// anaesthesia record: the operation procedures entry and the surgical memorandum.
class NarrativeScreen : public RecordScreen
{
    Q_OBJECT

public:
    ~NarrativeScreen() override;

protected:
    NarrativeScreen(QWidget *parent, const QString &name, const QString &caption);

    // The technique's warning label and the narratives txtEntry(0) to txtEntry(10).
    void createNarratives();
    // The counts and the anaesthesia record, its page showing `moreInfo` besides its own, and the controls
    // the shared save checks, with these specimen pickers.
    void createCountsAndAnesthesia(const QList<std::pair<QString, QWidget *>> &moreInfo, QDateTimeEdit *specimenInDate,
                                   QDateTimeEdit *specimenInTime, QDateTimeEdit *specimenOutDate,
                                   QDateTimeEdit *specimenOutTime);

    // The narratives' tabs, each page made by `page`; every tab stays in reach, its caption shortened
    // rather than scrolled away.
    void addNarrativeTabs(const std::array<const char *, 11> &captions, const std::function<QWidget *(int)> &page);
    // "Others", "Complete/Incomplete" and "Anesthesia Record Entry" after the details, the notebook
    // beside the command column below the header.
    void addRecordPages();

    // The outer notebook's changes of tab call SSTab2_Click with the tab left; then the commands, the
    // anaesthesia record's times, the narratives' warning and the apostrophe rule.
    void connectNarrativeScreen();
    virtual void SSTab2_Click(int previousTab) = 0;

    // Form_Load after the hospital's settings: `beforeRead`, the procedure, the record, the layout the
    // record and the settings want, then `afterRead`; the entries are then what is stored. False when it
    // failed: the error box has been shown.
    bool loadNarrativeScreen(const std::function<void()> &beforeRead, const std::function<void()> &afterRead = {});
    // After the shared defaults: the anaesthesia record's, where it is shown, and the remarks and the
    // first eight narratives emptied.
    void clearNarratives(const QDateTime &now);

    int m_mainTab = 0;

    std::unique_ptr<CompletionCounts> m_counts;
    std::unique_ptr<AnesthesiaRecord> m_anesthesia;

    QGroupBox *Frame5 = nullptr;
    QLineEdit *txtProphylaxis = nullptr;
    QGroupBox *fraRemarks = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QLabel *lblWarningORTech = nullptr;
    std::array<QPlainTextEdit *, 11> txtEntry{};

private:
    void txtEntry_Change(int Index);
};

} // namespace operative_record
