#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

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

    // What must be settled before the application object exists, for the
    // client at `clientPath` started with `arguments`: called first in main.
    static void prepareProcess(const QString &clientPath, const QStringList &arguments);

    // Names the application for the desktop (its entry, so the window groups
    // with its launcher, and its icon) and sets the one locale; called once,
    // right after the application object is made.
    static void setUpApplication();

    // All the client sets up between making the application object and
    // showing its window, for the client at `clientPath`: setUpApplication(),
    // the pictures' disk cache, and where videos play (in the helper beside
    // the client, or in this process where it cannot run).
    static void setUpClient(const QString &clientPath);

    // The gate while it is on the stack; a stack replacement removes it.
    SplashGate *splashGate() const;
    NavigationStack *navigation() const { return navigation_; }
    MessageBar *messageBar() const { return messageBar_; }

    // On the bar while the keyring has not answered a sign-in's save.
    static QString keyringWaitText();

private:
    void tellTokenSaving();

    NavigationStack *navigation_;
    QPointer<SplashGate> gate_;
    MessageBar *messageBar_;
};
