#pragma once

#include <QList>
#include <QWidget>

class NavigationTab;
class QStackedWidget;

// The public website's frame for a visitor who has not signed in: home,
// catalogue, articles and helpdesk, with a side rail from 768 pixels wide and
// a bottom bar below. The four pages live side by side for the frame's whole
// life, so switching or resizing never reloads them or loses what was typed.
class PublicShell : public QWidget
{
    Q_OBJECT

public:
    enum Destination { home, courses, articles, helpdesk };

    explicit PublicShell(QWidget *parent = nullptr);

    static constexpr int railFrom = 768;

    int currentIndex() const;
    void setCurrentIndex(int index);
    QWidget *page(int index) const;
    // Whether the side rail shows (else the bottom bar).
    bool showsRail() const;
    QWidget *rail() const { return rail_; }
    QWidget *bottomBar() const { return bottomBar_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeNavigation();
    void updateTabs();

    QStackedWidget *pages_;
    QWidget *rail_;
    QWidget *divider_;
    QWidget *bottomBar_;
    QList<NavigationTab *> railTabs_;
    QList<NavigationTab *> barTabs_;
};
