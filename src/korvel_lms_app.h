#pragma once

#include <QMainWindow>

class SplashGate;

// The root view: the application window, with the splash gate as its first screen.
class KorvelLmsApp : public QMainWindow
{
    Q_OBJECT

public:
    explicit KorvelLmsApp(QWidget *parent = nullptr);

    SplashGate *splashGate() const { return gate_; }

private:
    SplashGate *gate_;
};
