#pragma once

#include "widgets/card_grid_tabs.h"
#include "widgets/card_pool.h"
#include "widgets/card_rows.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QHash>
#include <QMargins>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class CardBinder;
class PageViewport;

// A page that scrolls itself: an optional header (the page's heading and
// filters), below it a card for each record of a model in rows, and an
// optional footer (what the page has below its cards). The model
// (a CardListModel) tells how many records there are, each one's key and
// kind; a CardBinder makes, re-binds and measures the cards. Only the cards of the rows in view (and one row
// either side, so the arrow keys always find the next card) exist as widgets; cards
// far from the view go once more than `liveBudget` are made, so a list of
// any length costs the same. With a binder that re-binds, a list longer than that
// re-binds the cards that leave the view to those that come into it instead
// of making new ones. A short list keeps every card, and the page looks as a
// column in a scroll area would. Every row knows its height without its
// cards: the cards of a row are stretched to it, or stand at their own
// heights at its top (CardBinder::ownHeights). A grid that follows its rows
// stands inside a page instead, as a RecordListView does; its rows in view
// are then those of the part of it the page shows.
//
// To the keyboard the cards are one Tab stop, at any length: Tab goes from
// the header through the current card's controls to the footer, the arrow
// keys, Home, End and the page keys move the current card (made and
// scrolled into view when reached), and each card tells a reader where it
// stands ("card 12 of 300") after its own description.
class CardGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    using Columns = CardRows::Columns;
    // The space around the header, the cards and the footer, asked at each layout.
    using Padding = std::function<QMargins()>;

    // More live cards than this (or than two screens' worth, if that is more)
    // and the farthest from the view go.
    static constexpr int liveBudget = CardPool::liveBudget;

    // What a list's card needs of a grid of one column on it, following its
    // rows, to tell its own height: the sum of the rows' heights and that of
    // the first RecordListView::wholeRows of them.
    using RowSums = CardRows::Sums;
    // The sums of `count` rows, `gap` apart, of the heights.
    static RowSums sumRows(int count, int gap, const std::function<int(int row)> &height)
    {
        return CardRows::sum(count, gap, height);
    }

    // A grid with no cards until setModel().
    CardGrid(Columns columns, int gap, QWidget *parent = nullptr);
    ~CardGrid() override;

    // Shows the model's records on cards the binder makes; the grid takes
    // the binder, not the model. The view goes back to the top unless
    // restoreScroll() says otherwise. On the model's reset the live cards
    // are re-bound (or made anew, with a binder that does not re-bind), and
    // the card at the top of the view and the current card stay those of
    // the same keys where the records are still there.
    void setModel(QAbstractItemModel *model, std::unique_ptr<CardBinder> binder);
    // The same with a binder that outlives the grid: a list that is a grid
    // and binds its own cards.
    void setModel(QAbstractItemModel *model, CardBinder *binder);
    QAbstractItemModel *model() const { return model_; }
    CardBinder *binder() const { return binder_; }

    // Takes the widget; it scrolls above the cards at the content's width.
    void setHeader(QWidget *header);
    QWidget *header() const { return header_; }
    // Takes the widget; it scrolls below the cards at the content's width.
    void setFooter(QWidget *footer);
    QWidget *footer() const { return footer_; }
    void setPadding(Padding padding);
    // The header and the cards stand at most this wide, placed by the alignment.
    void setMaximumContentWidth(int width, Qt::Alignment alignment = Qt::AlignHCenter);
    // The position to take at the next layout (a page built anew keeps its place).
    void restoreScroll(int value);
    // Whether the grid stands as tall as its header, rows and padding, up to
    // the visible height of the page that holds it (but never shorter than
    // its first RecordListView::wholeRows rows), and scrolls itself past
    // that; by default it takes the height its place gives it. Either way it
    // is one Tab stop. A new visible height of the page asks the rows'
    // heights again.
    void setFollowsRows(bool follows);
    bool followsRows() const { return room_ != nullptr; }
    // The visible height of the page a grid that follows its rows stands in,
    // else of the grid's own view: how tall a list on a card may stand.
    int roomHeight() const;
    // The rows' heights changed (a card opened or closed): asks them again
    // and moves the live cards to their new places.
    void updateRows();

    int count() const { return count_; }
    // The record's key (its id, the model's key role), which finds it again
    // in another list of the same records, or an empty text without keys.
    QString keyAt(int index) const;
    // The index of the record with the key, or -1.
    int indexOfKey(const QString &key) const;
    // The live card at the index, or nullptr.
    QWidget *cardAt(int index) const { return cards_.at(index); }
    // The index of the card that is or holds the widget, or -1.
    int cardIndexOf(const QWidget *widget) const { return cardOf(widget); }
    // Scrolls the card into view, makes it if need be and returns it.
    QWidget *ensureCard(int index);
    // The card, made if need be where it stands: the view stays.
    QWidget *madeCard(int index);
    int madeCount() const { return int(cards_.size()); }
    int columns() const;
    // The card the arrow keys move from and Tab enters; -1 before any
    // (Tab then enters at the first card in view).
    int currentIndex() const { return current_; }
    // Scrolls to the card and gives the focus to its first control, or to
    // the card itself when it has none.
    void setCurrentIndex(int index);
    // Where the card stands in the viewport, whether made or not.
    QRect cardRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // It syncs the grids on its cards and asks the grid it stands in where Tab goes past it.
    friend class CardGridTabs;

    QRect contentRect() const;
    // The rows at the content's width.
    const CardRows &rows() const;
    void watchModel();
    // The records went or came anew: the live cards go (or are re-bound,
    // when the binder can and `rebind` allows), keeping, with `keep`, the
    // card at the top of the view and the current one by their keys.
    void resetCards(bool rebind, bool keep);
    void noteKeys();
    void insertRows(int first, int last);
    void removeRows(int first, int last);
    void changeRows(int first, int last);
    // Each live card's "card N of M" after the count or its index changed.
    void describeAll();
    int kindAt(int index) const;
    // A header's or footer's height, asked of it once per width.
    struct Block
    {
        int width = -1;
        int height = 0;
    };
    // Puts the widget in place of the one before it.
    void setBlock(QPointer<QWidget> &block, QWidget *widget);
    static int blockHeight(const QWidget *widget, Block &block, int width);
    int headerHeight(int width) const;
    int footerHeight(int width) const;
    qint64 rowsTop() const;
    void relayout();
    // Fits a grid that follows its rows to the height they take.
    void fitHeight(qint64 total);
    void placeAll();
    // Notes the card whose row is at the top of the view, and how far into it.
    void noteAnchor();
    void place(int index, QWidget *card) const;
    // The part of the viewport in sight: for a grid in a page, the part the
    // page shows (an empty edge where it shows none), else all of it.
    QRect seenPart() const;
    // Makes the cards of the rows in sight, drops far ones over the budget.
    void fill();
    // Makes the card at the index, or binds a spare to it.
    void make(int index);
    // The card at the index becomes a spare: it shows no record, and Tab passes it by.
    void shelve(int index);
    // The spare shows the record at the index.
    void unspare(int index, QWidget *card);
    // A card made, or re-bound to the record at the index: its keys, its
    // position for a reader, and Tab taken from it until it is reached.
    void adopt(int index, QWidget *card);
    // Gives Tab to the controls of the card it should reach now, and takes
    // it from those of the card it reached before.
    void syncTabCard();
    // Makes the current card if it went, and gives Tab to it.
    void makeCurrent();
    // Where Tab (or Shift+Tab) goes from the widget, or nullptr for Qt's own way.
    QWidget *tabTarget(QWidget *from, bool next);
    // Moves the current card for the key; false for a key that does not.
    bool moveCurrent(int key);
    // Moves far cards, farthest first, to the indices; returns those left.
    QList<int> recycle(const QList<int> &indices, int from, int to);
    void drop(int index);
    void retire(QWidget *card);
    int cardOf(const QWidget *widget) const;
    void reveal(int index);
    void revealFocus();
    void noteFocus(QWidget *now);
    QMetaObject::Connection focusWatch_;
    int pageRows() const;
    int firstInView() const;

    int count_ = 0;
    QPointer<QAbstractItemModel> model_;
    CardBinder *binder_ = nullptr;
    std::unique_ptr<CardBinder> ownedBinder_;
    QList<QMetaObject::Connection> modelWatch_;
    // The keys of the card at the top of the view and of the current card
    // before a reset, to find them again after it.
    struct Kept
    {
        QString anchor;
        qint64 offset = 0;
        QString current;
        bool focused = false;
    };
    Kept kept_;
    Padding padding_;
    int maxContentWidth_ = QWIDGETSIZE_MAX;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    QPointer<QWidget> header_;
    QPointer<QWidget> footer_;
    mutable Block headerBlock_;
    mutable Block footerBlock_;
    CardPool cards_;
    mutable CardRows rows_;
    // The first card of the row at the top of the view, and how far the view
    // stands into that row: after a new width, it stands there again.
    struct Anchor
    {
        int index = -1;
        qint64 offset = 0;
    };
    Anchor anchor_;
    int current_ = -1;
    int pendingScroll_ = -1;
    bool laying_ = false;
    PageViewport *room_ = nullptr;
    CardGridTabs tabs_{*this, cards_};
};
