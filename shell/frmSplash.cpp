/*
 * Draws the splash picture in code and closes its window through a timer of its own. The
 * constructor builds the label and the timer and fixes the window's size, but no time runs until
 * showEvent centres the window and starts the countdown. The timeout ends the dialog with
 * accept(), so a caller that used exec() gets Accepted.
 */
#include "frmSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

namespace {

QPixmap splashPicture()
{
    QPixmap picture(480, 260);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, picture.height());
    fill.setColorAt(0, QColor(24, 96, 116));
    fill.setColorAt(1, QColor(8, 40, 54));
    // A new pixmap holds undefined pixels, so the gradient has to cover the whole rectangle before
    // the texts go on top.
    p.fillRect(picture.rect(), fill);
    p.setPen(QColor(235, 245, 247));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 30, QFont::Bold));
    p.drawText(QRect(0, 70, picture.width(), 60), Qt::AlignCenter, QStringLiteral("Surgivant"));
    p.setPen(QColor(170, 215, 222));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    p.drawText(QRect(0, 130, picture.width(), 40), Qt::AlignCenter, QStringLiteral("Operating Room"));
    return picture;
}

} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmSplash"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmSplash::createControls()
{
    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setPixmap(splashPicture());
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
}

void frmSplash::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imgSplash);
    // With no margins the size hint is that of the label, and so of the picture.
    setFixedSize(sizeHint());
}

void frmSplash::connectSignals()
{
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

void frmSplash::loadLookups()
{
    Timer1->setInterval(500);
}

void frmSplash::showEvent(QShowEvent *event)
{
    // On a 1920 x 1080 screen at 0,0 the centres are 959,539 and 239,129, which puts the window at
    // 720,410.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QDialog::showEvent(event);
    Timer1->start();
}

void frmSplash::Timer1_Timer()
{
    // A QTimer repeats unless told otherwise; without the stop it would go on firing after the
    // dialog has closed.
    Timer1->stop();
    accept();
}

} // namespace shell
