#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

// The height of the visible part of the page that holds a widget: the
// viewport of the nearest scroll area that contains it (a scroll area's page,
// or a CardGrid that fills its place and scrolls its cards). A long list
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

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void find() const;

    QWidget *widget_;
    mutable QPointer<QWidget> viewport_;
    mutable int height_ = 0;
};
