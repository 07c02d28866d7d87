#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

// The height of the visible part of the page that holds a widget: the
// viewport of the nearest scroll area that contains it (a scroll area's page,
// or a list that fills its place and scrolls its cards). A long list
// stands no taller than this, so it scrolls its own rows instead of making
// the page as tall as all of them.
class PageViewport : public QObject
{
    Q_OBJECT

public:
    // Watches on behalf of `widget` and lives as long as it does.
    explicit PageViewport(QWidget *widget);

    // Zero while no scroll area holds the widget.
    int height() const;
    // Scrolls the page so the part of the widget (in its own coordinates) is in sight.
    void reveal(const QRect &part) const;
    // From then on tells (shownMoved) when the part of the widget the page
    // shows moves: the page scrolled, or something between it and the
    // widget moved or took a new size.
    void watchShown();
    // The part of `inner` (the widget or a widget inside it, in its own
    // coordinates) the page shows, within every widget between them. Where
    // the page shows none of it, an empty rectangle at its edge nearest to
    // what the page shows; all of it while no scroll area holds the widget.
    QRect shown(const QWidget *inner) const;
    // Whether the scroll area stands in a page as tall as its rows (a list
    // that follows its rows): it is then no page itself to what it holds.
    static void setInPage(QWidget *area, bool inPage);

Q_SIGNALS:
    void changed();
    void shownMoved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void find() const;
    // Watches the widgets between the widget and the page's viewport.
    void watchBetween() const;

    QWidget *widget_;
    mutable QPointer<QWidget> viewport_;
    mutable int height_ = 0;
    bool watchesShown_ = false;
    mutable QList<QPointer<QWidget>> between_;
};
