#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace shell {

// The splash window: a fixed window without title bar, centred on the screen and kept out of the task
// bar, showing only its picture. Its own timer closes it half a second after it shows.
class frmSplash : public QDialog
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);

    QTimer *timer() const { return Timer1; }

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void Timer1_Timer();

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    QLabel *imgSplash = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace shell
