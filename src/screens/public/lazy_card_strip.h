#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QSize>

#include <functional>

class PageViewport;

// A strip of `count` cards of one size that scrolls itself along one axis:
// sideways, a row as tall as its cards; upright, a column of cards as wide
// as the strip, no taller than the visible part of the page that holds it.
// A card is made only when it comes near the view; past `liveBudget` made
// cards, those far from the view go again (never the one holding the
// focus, nor the current one), so a strip of any length costs the same.
// The strip is one Tab stop: Tab reaches only its current card's controls
// (the card itself when it has none), and the arrow keys along the strip,
// Home and End move the current card, made and scrolled to when reached.
class LazyCardStrip : public QAbstractScrollArea
{
    Q_OBJECT

public:
    using Make = std::function<QWidget *(int index)>;

    static constexpr int liveBudget = 32;

    // An upright strip's cards take its width: only `cardSize`'s height counts.
    LazyCardStrip(Qt::Orientation orientation, int count, QSize cardSize, int gap, Make make, QWidget *parent = nullptr);

    int count() const { return count_; }
    // The card at the index, or nullptr while it is not made.
    QWidget *cardAt(int index) const { return cards_.value(index); }
    int madeCount() const { return int(cards_.size()); }
    int currentIndex() const { return current_; }
    // Makes the card current, shows it and gives it the focus.
    void setCurrentIndex(int index);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool sideways() const { return orientation_ == Qt::Horizontal; }
    QScrollBar *bar() const;
    // The cards' length along the strip, their room at the ends included.
    qint64 length() const;
    int step() const;
    QRect box(int index) const;
    void fitHeight();
    void updateBar();
    void makeVisibleCards();
    void dropFarCards(int first, int last);
    void reveal(const QWidget *card);
    void revealBox(const QRect &shown);
    QWidget *makeCard(int index);
    int indexOf(const QWidget *widget) const;
    bool moveCurrent(int key);
    void noteCurrent(int index);
    void orderTabs();

    Qt::Orientation orientation_;
    int count_;
    QSize cardSize_;
    int gap_;
    Make make_;
    QHash<int, QWidget *> cards_;
    int current_ = 0;
    PageViewport *room_ = nullptr;
};
