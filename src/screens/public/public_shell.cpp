/*
 * Frames four pages held in a QStackedWidget and switches between them from a side rail or a
 * bottom bar. One list of destinations feeds both bars, and its order must match the order in
 * which the constructor adds the pages, because a tab's position is used directly as the page
 * index. A click on either bar goes through setCurrentIndex(), which changes the page and then
 * marks the matching tab in both. Resizing just chooses which bar shows; the hidden one is kept up
 * to date, so it is right when it appears.
 */
#include "screens/public/public_shell.h"

#include "screens/public/public_articles_screen.h"
#include "screens/public/public_contact_screen.h"
#include "screens/public/public_courses_screen.h"
#include "screens/public/public_home_screen.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/navigation_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QColor brandBlue(0x1754F7);
const QColor divider(0xE2E8F0);

// What a tab needs to draw itself: the icon names for its two states and the text under them.
struct Destination
{
    QString idle;
    QString selected;
    QString label;
};

// Built on the first call and kept from then on, so the returned reference stays valid. A new
// entry also needs a page added at the same position in the constructor.
const QList<Destination> &destinations()
{
    static const QList<Destination> list{
        {QStringLiteral("home_outlined"), QStringLiteral("home"), QStringLiteral("Home")},
        {QStringLiteral("menu_book_outlined"), QStringLiteral("menu_book"), QStringLiteral("Courses")},
        {QStringLiteral("article_outlined"), QStringLiteral("article"), QStringLiteral("Articles")},
        {QStringLiteral("support_agent_outlined"), QStringLiteral("support_agent"), QStringLiteral("Helpdesk")},
    };
    return list;
}

// One destination of the rail or of the bottom bar: the icon over its label.
class FrameTab : public NavigationTab
{
public:
    // The differences between a rail tab and a bar tab. The selected colour is not among them, as
    // both use brandBlue.
    struct Style
    {
        QColor idle;
        int iconSize;
        double labelSize;
        QSize size;
    };

    FrameTab(const Destination &destination, const Style &look)
        : destination_(destination)
        , look_(look)
    {
        setObjectName(QStringLiteral("publicTab"));
        setText(destination.label);
        setAccessibleName(destination.label);
        // The drawn label may be cut on a narrow tab, so the full text is also offered as a
        // tooltip.
        setToolTip(destination.label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

    QSize sizeHint() const override { return look_.size; }
    // Lets the layout squeeze a tab to 40 pixels wide, so the bottom bar's four tabs fit a narrow
    // window. The height is not allowed to shrink.
    QSize minimumSizeHint() const override { return {40, look_.size.height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool on = isSelected();
        const QColor colour = on ? brandBlue : look_.idle;
        if (hasFocus()) {
            painter.setPen(QPen(brandBlue, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 10, 10);
        }
        const QFont font = Fonts::inter(look_.labelSize, on ? QFont::ExtraBold : QFont::DemiBold);
        const QFontMetrics metrics(font);
        // Icon, a gap of 4 and the text line are centred as one block. With a 24 pixel icon and a
        // line height of 15 the block is 43 high, so in a tab of 64 it starts at (64 - 43) / 2 =
        // 10.
        const int total = look_.iconSize + 4 + metrics.height();
        const int top = (height() - total) / 2;
        painter.drawPixmap((width() - look_.iconSize) / 2, top,
                           Icons::pixmap(on ? destination_.selected : destination_.idle, colour, look_.iconSize, devicePixelRatioF()));
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QRect(0, top + look_.iconSize + 4, width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                         metrics.elidedText(text(), Qt::ElideRight, width() - 4));
    }

private:
    Destination destination_;
    Style look_;
};

// The rail is fixed at 92 pixels with side margins of 4, which leaves exactly the 84 given here.
const FrameTab::Style railLook{QColor(0x64748B), 24, 12, QSize(84, 64)};
const FrameTab::Style barLook{QColor(0x94A3B8), 24, 11, QSize(80, 62)};

} // namespace

PublicShell::PublicShell(QWidget *parent)
    : QWidget(parent)
    , pages_(new QStackedWidget)
    , rail_(new QWidget)
    , divider_(new QWidget)
    , bottomBar_(new QWidget)
{
    setObjectName(QStringLiteral("PublicShell"));
    setAutoFillBackground(true);

    // All four are made now, so their loads start together.
    pages_->addWidget(new PublicHomeScreen);
    pages_->addWidget(new PublicCoursesScreen);
    pages_->addWidget(new PublicArticlesScreen);
    pages_->addWidget(new PublicContactScreen);

    rail_->setObjectName(QStringLiteral("publicRail"));
    rail_->setAccessibleName(QStringLiteral("Navigation"));
    rail_->setAttribute(Qt::WA_StyledBackground);
    rail_->setStyleSheet(QStringLiteral("#publicRail { background: white; }"));
    rail_->setFixedWidth(92);
    auto *railColumn = new QVBoxLayout(rail_);
    railColumn->setContentsMargins(4, 16, 4, 16);
    railColumn->setSpacing(6);
    auto *cap = new QLabel;
    cap->setObjectName(QStringLiteral("railBrand"));
    cap->setFixedSize(44, 44);
    cap->setAlignment(Qt::AlignCenter);
    cap->setPixmap(Icons::pixmap(QStringLiteral("school"), brandBlue, 26, devicePixelRatioF()));
    cap->setStyleSheet(QStringLiteral("#railBrand { background: rgba(23, 84, 247, 25); border-radius: 12px; }"));
    railColumn->addWidget(cap, 0, Qt::AlignHCenter);
    railColumn->addSpacing(18);

    divider_->setFixedWidth(1);
    divider_->setAutoFillBackground(true);
    // The line is drawn as the widget's own background: auto-fill paints the palette's Window
    // colour. `divider` is the colour, `divider_` the widget.
    QPalette line = divider_->palette();
    line.setColor(QPalette::Window, divider);
    divider_->setPalette(line);

    bottomBar_->setObjectName(QStringLiteral("publicBottomBar"));
    bottomBar_->setAccessibleName(QStringLiteral("Navigation"));
    bottomBar_->setAttribute(Qt::WA_StyledBackground);
    bottomBar_->setStyleSheet(QStringLiteral("#publicBottomBar { background: white; border-top: 1px solid rgba(226, 232, 240, 200); }"));
    auto *barRow = new QHBoxLayout(bottomBar_);
    // The top margin of 1 keeps the tabs off the bar's border line.
    barRow->setContentsMargins(0, 1, 0, 0);
    barRow->setSpacing(0);

    // Makes both tabs of a destination in one pass. The click handler captures `i` by value, so
    // each tab keeps its own index after the loop moves on. Appending to both lists together keeps
    // them equally long, which updateTabs() relies on.
    for (int i = 0; i < int(destinations().size()); ++i) {
        auto *railTab = new FrameTab(destinations().at(i), railLook);
        auto *barTab = new FrameTab(destinations().at(i), barLook);
        railColumn->addWidget(railTab);
        barRow->addWidget(barTab, 1);
        for (FrameTab *tab : {railTab, barTab})
            connect(tab, &QAbstractButton::clicked, this, [this, i] { setCurrentIndex(i); });
        railTabs_.push_back(railTab);
        barTabs_.push_back(barTab);
    }
    railColumn->addStretch(1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(rail_);
    row->addWidget(divider_);
    // The pages share this column with the bottom bar, beside the rail. A hidden widget takes no
    // room in a layout, so the pages grow into the space of whichever bar is hidden.
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(pages_, 1);
    column->addWidget(bottomBar_);
    row->addLayout(column, 1);

    // No click or resize has happened yet, so the first selection and the first choice of bar are
    // made here. The stack already points at its first page.
    updateTabs();
    placeNavigation();
}

int PublicShell::currentIndex() const
{
    return pages_->currentIndex();
}

// An index outside the stack is ignored and leaves both page and tabs unchanged. The page is
// switched first, because updateTabs() reads the new index back from the stack.
void PublicShell::setCurrentIndex(int index)
{
    if (index < 0 || index >= pages_->count())
        return;
    pages_->setCurrentIndex(index);
    updateTabs();
}

// Gives nullptr for an index outside the stack.
QWidget *PublicShell::page(int index) const
{
    return pages_->widget(index);
}

bool PublicShell::showsRail() const
{
    // isHidden() tells what placeNavigation() chose even before the frame is on screen, when
    // isVisible() would still be false.
    return !rail_->isHidden();
}

void PublicShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeNavigation();
}

// Exactly one bar is left showing: at a width of 768 the rail and its line, at 767 the bottom bar.
void PublicShell::placeNavigation()
{
    // Only the navigation changes place; the pages stay as they are.
    const bool wide = width() >= railFrom;
    rail_->setVisible(wide);
    divider_->setVisible(wide);
    bottomBar_->setVisible(!wide);
}

void PublicShell::updateTabs()
{
    for (int i = 0; i < int(railTabs_.size()); ++i) {
        railTabs_.at(i)->setSelected(i == currentIndex());
        barTabs_.at(i)->setSelected(i == currentIndex());
    }
}
