#pragma once

// The student dashboard's own views: the header's round buttons and profile
// pill, the greeting card with its picture, and the layout of the page body.

#include "widgets/panel.h"

#include <QLayout>
#include <QPixmap>

class AppAvatar;
class ElidedLabel;
class QHBoxLayout;
class QLabel;

namespace DashboardViews {

// A 36-pixel white circle with an icon, and optionally a small red dot.
class RoundIconButton : public PaintedButton
{
    Q_OBJECT

public:
    RoundIconButton(const QString &icon, const QString &name, bool dot, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon icon_;
    bool dot_;
};

// The header's white pill: the initial in a frame-blue circle and, unless
// compact, the name over "Student" and a chevron.
class ProfilePill : public ClickPanel
{
    Q_OBJECT

public:
    explicit ProfilePill(QWidget *parent = nullptr);

    void setUser(const QString &initial, const QString &name);
    void setCompact(bool compact);
    bool isCompact() const { return compact_; }

    QString shownInitial() const;
    ElidedLabel *nameLabel() const { return name_; }

private:
    QHBoxLayout *row_;
    AppAvatar *avatar_ = nullptr;
    QWidget *details_;
    ElidedLabel *name_;
    bool compact_ = false;
};

// Lays out the header's title block and its controls, and turns the pill
// compact while the header is narrower than 560.
class HeaderRow : public QWidget
{
    Q_OBJECT

public:
    HeaderRow(QWidget *title, QList<QWidget *> controls, ProfilePill *pill, QWidget *parent = nullptr);

    static constexpr int narrowBelow = 560;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ProfilePill *pill_;
};

// The picture of the greeting card, painted once per size and kept.
class Illustration : public QWidget
{
    Q_OBJECT

public:
    explicit Illustration(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap cache_;
};

// The blue greeting card: its content over the picture in the bottom right
// corner of the padded area.
class HeroCard : public Panel
{
    Q_OBJECT

public:
    explicit HeroCard(QWidget *parent = nullptr);

    static constexpr QMargins padding{24, 22, 16, 20};

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Illustration *picture_;
};

// The page body: from 980 wide two columns (8 and 4 parts, 20 apart), the
// left one holding the greeting row, the stat cards and the charts row, the
// right one the calendar and the quick actions; narrower, every card in one
// column 16 apart. The greeting row and the charts row stand side by side
// from 640 of the left column's width.
class BodyLayout : public QLayout
{
public:
    enum Block { hero, performance, stats, activity, progress, calendar, quickActions, blockCount };

    explicit BodyLayout(QWidget *parent = nullptr);
    ~BodyLayout() override;

    // Each block once, in any order.
    void setBlock(Block block, QWidget *widget);
    bool isWide() const { return contentsRect().width() >= wideFrom; }

    static constexpr int wideFrom = 980;
    static constexpr int rowFrom = 640;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    int arrange(const QRect &area, bool apply) const;

    QList<QLayoutItem *> items_;
    mutable int cachedWidth_ = -1;
    mutable int cachedHeight_ = 0;
};

} // namespace DashboardViews
