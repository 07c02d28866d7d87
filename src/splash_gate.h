#pragma once

#include <QWidget>

class QStackedLayout;

// The first screen: a spinner while a stored sign-in is looked up (once),
// then the sign-in screen or the portal matching the signed-in user. A
// sign-in made on a screen is that screen's to switch (PortalSwitch); the
// gate follows every other change.
class SplashGate : public QWidget
{
    Q_OBJECT

public:
    explicit SplashGate(QWidget *parent = nullptr);

    // What is shown now, for tests and the gallery.
    QWidget *content() const { return content_; }

private:
    enum class Screen { none, spinner, login, studentPortal, teacherPortal };

    void rebuild();
    QWidget *build(Screen screen);

    QStackedLayout *layout_;
    QWidget *content_ = nullptr;
    Screen shown_ = Screen::none;
};
