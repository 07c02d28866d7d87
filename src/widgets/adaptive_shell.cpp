/*
 * Lays out a page beside navigation that changes with the shell's width: a sidebar, a rail, or a
 * top bar with a bottom bar and a drawer. A resize picks the layout and, when it differs, rebuilds
 * the navigation; the page itself is kept. Choosing an entry only calls onSelect_, and the page
 * changes when setCurrentIndex() is called. In the narrow layout an event filter on the whole
 * application catches the menu key and drags from the leading edge. Navigation pointers for the
 * layouts not in use are null, and the code tests them before use.
 */
#include "widgets/adaptive_shell.h"

#include "widgets/korvel_brand_logo.h"
#include "widgets/navigation_entry.h"
#include "widgets/navigation_strip.h"
#include "widgets/row_actions.h"
#include "widgets/shell_drawer.h"
#include "widgets/shell_top_bar.h"
#include "widgets/tab_chain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor pageBackground(0xF0F4F9);
const QColor divider(0xE2E8F0);

constexpr int sidebarWidth = 240;
constexpr int railWidth = 72;
constexpr int bottomBarHeight = 64;
constexpr int topBarHeight = 52;
// How far from the leading edge a drag may start to pull the drawer out.
constexpr int edgeDragWidth = 20;

const NavigationEntry::Style railLook{QSize(56, 32), 22, 20, 10, railWidth, 64};
const NavigationEntry::Style barLook{QSize(64, 32), 20, 20, 10.5, railWidth, bottomBarHeight};

} // namespace

// bottomBarIndices lists places in destinations, not separate entries: {0, 2, 5} puts the first,
// third and sixth destinations in the bottom bar.
AdaptiveShell::AdaptiveShell(QList<ShellDestination> destinations, PageFactory pages, int currentIndex,
                             std::function<void(int)> onSelect, QColor accentColor, QString brandTitle,
                             QList<int> bottomBarIndices, QWidget *parent)
    : QWidget(parent)
    , destinations_(std::move(destinations))
    , pages_(std::move(pages))
    , currentIndex_(currentIndex)
    , onSelect_(std::move(onSelect))
    , accentColor_(accentColor)
    , brandTitle_(std::move(brandTitle))
    , bottomBarIndices_(std::move(bottomBarIndices))
    , pageArea_(new QWidget(this))
{
    setObjectName(QStringLiteral("adaptiveShell"));
    pageArea_->setObjectName(QStringLiteral("shellPageArea"));
    setFocusPolicy(Qt::NoFocus);
    if (pages_) {
        page_ = pages_(currentIndex_);
        if (page_)
            page_->setParent(pageArea_);
    }
    // The navigation is built at the first resize, when the width it depends
    // on is known, not once for the default size and again for the real one.
    navigation_ = navigationFor(width());
}

AdaptiveShell::~AdaptiveShell()
{
    // The filter is installed only in the narrow layout; removing one that is not installed does
    // nothing.
    qApp->removeEventFilter(this);
}

// Each limit belongs to the wider layout: 840 gives the sidebar, 839 and 600 the rail, 599 the
// bottom bar.
AdaptiveShell::Navigation AdaptiveShell::navigationFor(int width)
{
    if (width >= 840)
        return Navigation::sidebar;
    if (width >= 600)
        return Navigation::rail;
    return Navigation::bottomBar;
}

void AdaptiveShell::setCurrentIndex(int index)
{
    // Choosing the current page again keeps it, with whatever state it holds. If there is no page
    // yet, the factory is asked again even for the same index.
    if (index == currentIndex_ && page_) {
        updateHighlights();
        return;
    }
    currentIndex_ = index;
    // The old page may be the one that asked for the switch.
    if (QWidget *old = page_) {
        // Hidden at once, because deleteLater() waits for the event loop and the old page would
        // otherwise stay visible beside the new one.
        old->hide();
        old->deleteLater();
    }
    page_ = pages_ ? pages_(index) : nullptr;
    if (page_) {
        // setParent() leaves a widget hidden, and a child added to a visible parent does not
        // appear by itself, so show() must follow.
        page_->setParent(pageArea_);
        page_->show();
    }
    placeChildren();
    updateHighlights();
}

// Turns the current destination into its place in the bottom bar: with {0, 2, 5} and destination 5
// current, the result is 2. A destination that is not in the bar gives 0, so the first entry is
// lit.
int AdaptiveShell::bottomBarHighlight() const
{
    const qsizetype at = bottomBarIndices_.indexOf(currentIndex_);
    return at < 0 ? 0 : int(at);
}

AppSidebar *AdaptiveShell::drawerSidebar() const
{
    return drawer_ ? drawer_->sidebar() : nullptr;
}

bool AdaptiveShell::isDrawerOpen() const
{
    return drawer_ && drawer_->isOpen();
}

void AdaptiveShell::openDrawer()
{
    // The drawer exists only in the narrow layout; in the others this does nothing.
    if (drawer_)
        drawer_->animateTo(true);
}

void AdaptiveShell::closeDrawer()
{
    if (drawer_ && drawer_->isOpen())
        drawer_->animateTo(false);
}

QList<SidebarItemData> AdaptiveShell::sidebarItems() const
{
    QList<SidebarItemData> items;
    for (const ShellDestination &destination : destinations_)
        items.append(SidebarItemData{destination.icon, destination.label});
    return items;
}

// Takes down whatever navigation the last layout made. The widgets are deleted later, so the
// pointers are cleared here by hand; otherwise the code that tests them would still find the old
// widgets.
void AdaptiveShell::clearNavigation()
{
    for (QWidget *old : {static_cast<QWidget *>(sidebar_.data()), rail_.data(), bottomBar_.data(), topBar_.data(),
                         static_cast<QWidget *>(drawer_.data())}) {
        if (old) {
            old->hide();
            old->deleteLater();
        }
    }
    sidebar_ = nullptr;
    rail_ = nullptr;
    bottomBar_ = nullptr;
    topBar_ = nullptr;
    drawer_ = nullptr;
    qApp->removeEventFilter(this);
    // A drag begun in the old layout must not go on to move the new drawer.
    edgePressed_ = edgeDragging_ = false;
}

void AdaptiveShell::rebuildNavigation()
{
    // Built from scratch at every change of layout, so hover flags start cleared.
    clearNavigation();
    navigationBuilt_ = true;
    // Copied into each entry's handler together with its index, so it outlives this call. It tells
    // the owner and does not touch the page itself.
    auto select = [this](int index) {
        if (onSelect_)
            onSelect_(index);
    };
    switch (navigation_) {
    case Navigation::sidebar:
        sidebar_ = new AppSidebar(sidebarItems(), currentIndex_, select, brandTitle_, this);
        sidebar_->show();
        break;
    case Navigation::rail: {
        auto *rail = new NavigationStrip;
        rail->setParent(this);
        rail->setObjectName(QStringLiteral("navigationRail"));
        rail->setAccessibleName(tr("Navigation"));
        auto *column = new QVBoxLayout(rail);
        column->setContentsMargins(0, 12, 0, 0);
        column->setSpacing(0);
        column->addWidget(new KorvelBrandLogo(32), 0, Qt::AlignHCenter);
        column->addSpacing(12);
        for (int i = 0; i < destinations_.size(); ++i) {
            const ShellDestination &destination = destinations_.at(i);
            auto *entry = new NavigationEntry(destination.icon, destination.label, accentColor_, railLook);
            connect(entry, &QAbstractButton::clicked, this, [select, i] { select(i); });
            column->addWidget(entry);
            rail->addEntry(entry);
        }
        column->addStretch(1);
        rail_ = rail;
        rail->show();
        break;
    }
    case Navigation::bottomBar: {
        // Made first, so Tab meets its button before the bottom bar.
        auto *top = new ShellTopBar(brandTitle_, this);
        connect(top->menuButton(), &QToolButton::clicked, this, &AdaptiveShell::openDrawer);
        topBar_ = top;
        top->show();

        auto *bar = new NavigationStrip;
        bar->setParent(this);
        bar->setObjectName(QStringLiteral("bottomBar"));
        bar->setAccessibleName(tr("Navigation"));
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        for (int position = 0; position < bottomBarIndices_.size(); ++position) {
            const int index = bottomBarIndices_.at(position);
            if (index < 0 || index >= destinations_.size())
                continue;
            const ShellDestination &destination = destinations_.at(index);
            auto *entry = new NavigationEntry(destination.icon, destination.label, accentColor_, barLook);
            connect(entry, &QAbstractButton::clicked, this, [select, index] { select(index); });
            row->addWidget(entry);
            bar->addEntry(entry);
        }
        bottomBar_ = bar;
        bar->show();

        // Choosing an item closes the drawer first, then selects; the focus
        // goes on to the chosen page, not back to the button.
        auto *drawerSidebar = new AppSidebar(
            sidebarItems(), currentIndex_,
            [this, select](int index) {
                if (drawer_ && drawer_->isOpen())
                    drawer_->animateTo(false, false);
                // The owner's callback may destroy the shell, so it is checked before use. page_
                // is read only after the call, since selecting usually replaces the page.
                const QPointer<AdaptiveShell> self(this);
                select(index);
                if (self && self->page_)
                    self->page_->setFocus(Qt::OtherFocusReason);
            },
            brandTitle_);
        // The menu button is passed as a call rather than a pointer, so it is looked up when it is
        // needed and comes back null once the top bar is gone.
        drawer_ = new ShellDrawer(this, drawerSidebar, [this] { return menuButton(); });
        // Presses and keys go to the page's child widgets rather than to the shell, so the filter
        // has to sit on the application to see them first.
        qApp->installEventFilter(this);
        break;
    }
    }
    // The page was made before its navigation, so what it held then stands
    // ahead of the navigation in the window's focus chain, what it made
    // since behind it: Tab meets the navigation on the page's left first.
    // Qt orders only widgets that take the focus.
    QWidget *navigation = sidebar_ ? static_cast<QWidget *>(sidebar_.data()) : rail_.data();
    // In the narrow layout both pointers are null and the focus order is left as it is.
    if (navigation && page_) {
        QWidget *before = nullptr;
        // Walks forward through the navigation's own run in the focus chain and ends with the last
        // widget there that takes the focus.
        for (QWidget *at = navigation; at == navigation || navigation->isAncestorOf(at); at = at->nextInFocusChain()) {
            if (at->focusPolicy() != Qt::NoFocus)
                before = at;
        }
        QList<QWidget *> ahead;
        // Walks back from the navigation towards the window and collects the page's widgets met on
        // the way. Prepending restores their Tab order, since the walk meets them in reverse.
        for (QWidget *at = navigation->previousInFocusChain(); at && at != window(); at = at->previousInFocusChain()) {
            if ((at == page_ || page_->isAncestorOf(at)) && at->focusPolicy() != Qt::NoFocus)
                ahead.prepend(at);
        }
        // With page widgets A and B ahead of navigation entries N1 and N2, the list becomes N2, A,
        // B: the page's widgets are to follow the last entry. If either side has nothing to focus,
        // there is nothing to move.
        if (before && !ahead.isEmpty()) {
            ahead.prepend(before);
            chainTabOrder(ahead);
        }
    }
    // The widgets just made have no place or selection that fits the current state until these two
    // calls.
    updateHighlights();
    placeChildren();
}

QWidget *AdaptiveShell::menuButton() const
{
    // The cast holds because rebuildNavigation() is the only place that fills topBar_, and it puts
    // a ShellTopBar there.
    auto *top = static_cast<ShellTopBar *>(topBar_.data());
    return top ? top->menuButton() : nullptr;
}

// Places the navigation and gives the page area what is left; in a right-to-left layout the sides
// swap. A shell 1000 wide leaves 760 beside the sidebar, and one 700 wide leaves 627 beside the
// rail and its divider.
void AdaptiveShell::placeChildren()
{
    const QRect area = rect();
    QRect pageRect = area;
    switch (navigation_) {
    case Navigation::sidebar:
        if (sidebar_) {
            const int x = isRightToLeft() ? area.width() - sidebarWidth : 0;
            sidebar_->setGeometry(x, 0, sidebarWidth, area.height());
        }
        pageRect = isRightToLeft() ? area.adjusted(0, 0, -sidebarWidth, 0) : area.adjusted(sidebarWidth, 0, 0, 0);
        break;
    case Navigation::rail:
        if (rail_) {
            const int x = isRightToLeft() ? area.width() - railWidth : 0;
            rail_->setGeometry(x, 0, railWidth, area.height());
        }
        // The divider is painted by the shell in the pixel after the rail.
        pageRect = isRightToLeft() ? area.adjusted(0, 0, -(railWidth + 1), 0) : area.adjusted(railWidth + 1, 0, 0, 0);
        break;
    case Navigation::bottomBar:
        if (bottomBar_)
            bottomBar_->setGeometry(0, area.height() - bottomBarHeight, area.width(), bottomBarHeight);
        if (topBar_)
            topBar_->setGeometry(0, 0, area.width(), topBarHeight);
        pageRect = area.adjusted(0, topBarHeight, 0, -bottomBarHeight);
        // A visible drawer covers the whole shell, bars included, so it must follow a resize and
        // stay on top.
        if (drawer_ && drawer_->isVisible()) {
            drawer_->setGeometry(area);
            drawer_->raise();
        }
        break;
    }
    pageArea_->setGeometry(pageRect);
    if (page_) {
        // The page is a child of pageArea_, so its rectangle starts at 0, 0 and not at the area's
        // place in the shell. When the width is limited the page is centred: 200 pixels to spare
        // leave 100 on each side.
        QRect inner(QPoint(0, 0), pageRect.size());
        if (limitsPageWidth() && inner.width() > maxPageWidth)
            inner = QRect((inner.width() - maxPageWidth) / 2, 0, maxPageWidth, inner.height());
        page_->setGeometry(inner);
    }
}

// Brings each navigation that exists into line with currentIndex_. The bottom bar takes a position
// among its own entries; the others take the destination's index.
void AdaptiveShell::updateHighlights()
{
    if (sidebar_)
        sidebar_->setSelectedIndex(currentIndex_);
    if (auto *rail = static_cast<NavigationStrip *>(rail_.data()))
        rail->select(currentIndex_);
    if (auto *bar = static_cast<NavigationStrip *>(bottomBar_.data()))
        bar->select(bottomBarHighlight());
    if (AppSidebar *sidebar = drawerSidebar())
        sidebar->setSelectedIndex(currentIndex_);
}

void AdaptiveShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const Navigation wanted = navigationFor(width());
    if (wanted != navigation_ || !navigationBuilt_) {
        // Set before the rebuild, which reads it to choose what to make. The rebuild ends by
        // placing the children, so only the other branch has to do so itself.
        navigation_ = wanted;
        rebuildNavigation();
    } else {
        placeChildren();
    }
}

void AdaptiveShell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), pageBackground);
    if (navigation_ == Navigation::rail) {
        // Must match the pixel that placeChildren() leaves free: 72 from the left, or in a
        // right-to-left shell 700 wide, 627, just before the rail at 628.
        const int x = isRightToLeft() ? width() - railWidth - 1 : railWidth;
        painter.fillRect(QRect(x, 0, 1, height()), divider);
    }
}

// Reached both by keys sent to the shell and by those that eventFilter() passes on from its
// children.
void AdaptiveShell::keyPressEvent(QKeyEvent *event)
{
    // The menu key, like the top bar's button, opens the drawer.
    if (navigation_ == Navigation::bottomBar && event->key() == Qt::Key_Menu && !isDrawerOpen()) {
        openDrawer();
        return;
    }
    if (event->key() == Qt::Key_Escape && isDrawerOpen()) {
        closeDrawer();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Tells whether a press may start pulling the drawer out: the drawer must exist and be closed, and
// the press must fall on the shell or a widget inside it, so presses in other windows do not
// count.
bool AdaptiveShell::beginsEdgeDrag(QObject *watched, const QPointF &globalPos) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !drawer_ || isDrawerOpen() || !isVisible())
        return false;
    if (widget != this && !isAncestorOf(widget))
        return false;
    const QPointF local = mapFromGlobal(globalPos);
    // Measured from the leading edge: in a right-to-left shell 400 wide, a press at 390 is 10 from
    // the edge and counts, while one at 380 is 20 away and does not.
    const qreal fromEdge = isRightToLeft() ? width() - local.x() : local.x();
    return fromEdge >= 0 && fromEdge < edgeDragWidth && local.y() >= 0 && local.y() < height();
}

// Sees the application's events before their targets do. Returning true keeps an event from its
// target, which happens only for the keys handled here and for a drag under way.
bool AdaptiveShell::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        const bool inside = widget && (widget == this || isAncestorOf(widget));
        // A row with actions of its own keeps the menu key for its menu.
        const bool menuKey = key->key() == Qt::Key_Menu && !RowActions::wantsMenuKey(watched);
        if (inside && drawer_ && (menuKey || (key->key() == Qt::Key_Escape && isDrawerOpen()))) {
            // Handled here and then stopped, so the focused widget does not act on the same key as
            // well.
            keyPressEvent(key);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && beginsEdgeDrag(watched, mouse->globalPosition())) {
            // The press is only noted and still reaches its widget, so a plain click near the edge
            // works as usual.
            edgePressed_ = true;
            edgeDragging_ = false;
            edgeStart_ = mouse->globalPosition();
        }
        break;
    }
    case QEvent::MouseMove: {
        if (!edgePressed_ || !drawer_)
            break;
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Positive when the pointer moves inwards, in either layout direction.
        const qreal pulled = (mouse->globalPosition().x() - edgeStart_.x()) * (isRightToLeft() ? -1 : 1);
        // Until the pull passes the system's drag distance the moves go to the widget below, so a
        // slight tremor during a click does not move the drawer. Once started, the drag goes on
        // even if the pointer returns.
        if (!edgeDragging_ && pulled > QApplication::startDragDistance())
            edgeDragging_ = true;
        if (edgeDragging_) {
            // The panel follows the pointer: a pull of half its width gives a progress of 0.5.
            drawer_->setProgress(pulled / ShellDrawer::panelWidth);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!edgePressed_)
            break;
        const bool dragged = edgeDragging_;
        // Both flags are cleared whether or not a drag began; otherwise later moves would still
        // count as part of this press.
        edgePressed_ = edgeDragging_ = false;
        if (dragged && drawer_) {
            // The drawer settles to the nearer end: let go at 0.5 or more it opens, at 0.4 it
            // slides shut.
            drawer_->animateTo(drawer_->progress() >= 0.5);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
