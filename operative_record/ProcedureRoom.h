#pragma once

#include "RecordControls.h"
#include "RecordFields.h"

#include <QObject>

#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace operative_record {

class FieldKeys;

// How a record screen takes the operating room: from the list of rooms in use (cboORRoom), or as a
// typed number (txtORNumber).
enum class RoomEntry { List, Number };

// The names of the relative-value-scale code's three captions on a screen.
struct RvsCaptionNames
{
    const char *code;
    const char *description;
    const char *points;
};

struct ProcedureRoomDesign
{
    RoomEntry room = RoomEntry::List;
    // An editable category shows a record's category even when the settings took it off the list; a
    // listed one puts it back on the list.
    bool editableCategory = false;
    // The relative-value-scale code with its description and points, under these captions; none without.
    std::optional<RvsCaptionNames> rvs;
};

// The "Procedure/Room" group of a record screen, with the procedure code and its name, the category,
// the room, the sponge count and the group's nurse (the team's txtSNurse(2)), and the relative-value-scale
// code of the "Others" page: their look-ups, the category and code rules of the load, the room list and
// the procedure's check.
class ProcedureRoom : public QObject
{
    Q_OBJECT

public:
    ProcedureRoom(QWidget *form, const NameLabels &lblInfo, QLineEdit *nurse, FieldKeys &keys,
                  const ProcedureRoomDesign &design);

    // The category list as designed.
    void loadCategoryList();
    // The procedure emptied, the sponge count "Yes".
    void clear();
    void setProcedure(const QString &code, const QString &name);
    // With the category following the units the list stays whole and cannot be changed; otherwise
    // "Open Heart" goes unless kept and "Medium" when hidden.
    void setUpCategoryList(bool automatic, bool keepOpenHeart, bool hideMedium);
    // Empties the room list and fills it with the rooms in use; a database error shows the error box
    // and leaves the list as far as it came.
    void LoadOperatingRooms();

    // The rows of the record's read: the category from the units or the stored code, as the nursing
    // settings say; the relative-value-scale code with its description and points (the posted
    // procedure's own for the clients that code by it).
    RecordField categoryField();
    RecordField rvsField(const QString &procedureId, const QString &procedureName);
    // The sponge count of the group, "Y" Yes; any other stored value leaves it as it is. The row of
    // the read when the screen's complete-or-incomplete page is not in use; back, anything but Yes is "N".
    RecordField spongeField(bool when) const;

    // A procedure the code search finds among the operating room's items; SearchMode goes off.
    bool IsProcedureValid();

    // The code's captions black: not required.
    void unmarkRvsCaptions();
    // The code's captions in the words "RUV".
    void useRuvCaptions();

    // The "Others" page: the code with its description and points, the warning and the narratives.
    QWidget *othersPage(QLabel *warning, QTabWidget *narratives) const;

    QGroupBox *Frame7 = nullptr;
    QLabel *lblProcedure = nullptr;
    QLineEdit *txtOPerformed = nullptr;
    QLabel *lblCategory = nullptr;
    QComboBox *cboCategory = nullptr;
    QComboBox *cboORRoom = nullptr;
    QLineEdit *txtORNumber = nullptr;
    QLabel *lblSponge = nullptr;
    std::array<QRadioButton *, 2> optSponge{};
    QLabel *lblRVSCode = nullptr;
    QLineEdit *txtPhicCode = nullptr;
    QLabel *lblRVSDescription = nullptr;
    QPlainTextEdit *txtRVSDescription = nullptr;
    QLabel *lblRVSPoints = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls(QWidget *form, QLineEdit *nurse);
    void connectKeys(FieldKeys &keys);
    void showCategory(const QString &category);
    void showRvsLookup();

    QWidget *m_form;
    NameLabels m_lblInfo;
    ProcedureRoomDesign m_design;
};

} // namespace operative_record
