#pragma once

#include <array>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace operative_record {

// The column of buttons beside a record screen's notebook, top to bottom: "&Print" cmdOption(2),
// "&Save" cmdOption(0), "&Reset" cmdReset, "&Anesthesia Record" cmdOption(3) and "&Close" cmdOption(1).
class CommandColumn
{
public:
    explicit CommandColumn(QWidget *form);

    QBoxLayout *layout() const { return m_layout; }
    // "Are you sure to close this window?": true for Yes.
    static bool confirmsClose(QWidget *form);

    // 0 save, 1 close, 2 print, 3 anaesthesia record
    std::array<QPushButton *, 4> cmdOption{};
    QPushButton *cmdReset = nullptr;

private:
    QBoxLayout *m_layout = nullptr;
};

} // namespace operative_record
