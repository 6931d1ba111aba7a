#pragma once

#include "frmSearch.h"

#include <QDialog>
#include <array>

class QLabel;

namespace shell {

// "Patient Information": the key data of the patient list's selected row.
class frmInfo : public QDialog
{
    Q_OBJECT

public:
    explicit frmInfo(const PatientInfo &info, QWidget *parent = nullptr);

private:
    void createControls();
    void buildLayout();
    void loadLookups(const PatientInfo &info);

    std::array<QLabel *, 4> lblInfo{};
    QLabel *lblPatient = nullptr;
};

} // namespace shell
