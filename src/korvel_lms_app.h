#pragma once

#include <QMainWindow>
#include <QPointer>

class MessageBar;
class NavigationStack;
class SplashGate;

// The root view: the application window, holding the page stack with the
// splash gate as its first page and the window's message bar.
class KorvelLmsApp : public QMainWindow
{
    Q_OBJECT

public:
    explicit KorvelLmsApp(QWidget *parent = nullptr);

    // The gate while it is on the stack; a stack replacement removes it.
    SplashGate *splashGate() const;
    NavigationStack *navigation() const { return navigation_; }
    MessageBar *messageBar() const { return messageBar_; }

private:
    NavigationStack *navigation_;
    QPointer<SplashGate> gate_;
    MessageBar *messageBar_;
};
