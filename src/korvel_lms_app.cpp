#include "korvel_lms_app.h"

#include "splash_gate.h"

KorvelLmsApp::KorvelLmsApp(QWidget *parent)
    : QMainWindow(parent)
    , gate_(new SplashGate)
{
    setWindowTitle(QStringLiteral("Korvel Brinova Global"));
    setMinimumSize(360, 560);
    resize(1280, 820);
    setCentralWidget(gate_);
}
