#pragma once

#include <QLayout>
#include <QList>

#include <functional>

// How a set of blocks stands at one width: rows of `columns` cells (1 stacks
// them), `columnGap` between the cells of a row, `rowGap` between rows and,
// with `gapAfterLast`, after the last row too.
struct BreakpointArrangement
{
    int columns = 1;
    int columnGap = 0;
    int rowGap = 0;
    bool gapAfterLast = false;

    bool operator==(const BreakpointArrangement &) const = default;
};

// Lays its widgets out by the width the layout itself is given, never by the
// window's: the rule picks the arrangement for that width; the cells of a row
// share it by their stretch factors (a short last row keeps its missing
// cells empty), and each widget is as tall as it wants at its width, aligned
// at the top of its row.
class BreakpointLayout : public QLayout
{
public:
    using Rule = std::function<BreakpointArrangement(int width)>;

    explicit BreakpointLayout(Rule rule, QWidget *parent = nullptr);
    ~BreakpointLayout() override;

    void addWidget(QWidget *widget, int stretch = 1);

    // Every block in one row from `from` wide, else stacked.
    static Rule sideBySideFrom(int from, int blocks, int columnGap, int stackGap);

    // The arrangement for the width the layout has now.
    BreakpointArrangement arrangement() const { return rule_(contentsRect().width()); }

    // Places the items in `area` as the arrangement says and returns the
    // height they take; with `apply` false nothing moves. Other layouts that
    // place groups of blocks by hand use it too.
    static int place(const QList<QLayoutItem *> &items, const QList<int> &stretch, const QRect &area,
                     const BreakpointArrangement &arrangement, bool apply);
    // The height the item wants at the width, within its limits.
    static int itemHeight(QLayoutItem *item, int width);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    Rule rule_;
    QList<QLayoutItem *> items_;
    QList<int> stretch_;
    mutable int cachedWidth_ = -1;
    mutable int cachedHeight_ = 0;
};
