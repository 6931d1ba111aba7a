#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QPushButton;

namespace controls {
class FlexGrid;
}

namespace ward_requests {

// "Transcription Status": the admission's transcription lines as the database lists them, and the
// revoke of a line that is neither revoked nor processed by the pharmacy.
class frmTranscriptionStatus : public QDialog
{
    Q_OBJECT

public:
    explicit frmTranscriptionStatus(QWidget *parent = nullptr);

    // Loads the list of the admission.
    void openFor(const QString &idNum);

    void cmdOption_Click(int index);

private:
    void createControls();
    void buildLayout();
    void connectSignals();

    void Form_Load();
    // The revoke of the grid's current line, after its checks and question; the list is loaded again.
    void revokeCurrentLine();

    controls::FlexGrid *MSHFlexAssess = nullptr;
    std::array<QPushButton *, 2> cmdOption{};
    QString m_idNum;
};

} // namespace ward_requests
