#include "widgets/adaptive_shell.h"

#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/korvel_brand_logo.h"
#include "widgets/navigation_tab.h"
#include "widgets/row_actions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

const QColor pageBackground(0xF0F4F9);
const QColor idleIcon(0x94A3B8);
const QColor idleLabel(0x64748B);
const QColor divider(0xE2E8F0);
const QColor ink(0x0F172A);

constexpr int sidebarWidth = 240;
constexpr int railWidth = 72;
constexpr int bottomBarHeight = 64;
constexpr int topBarHeight = 52;
constexpr int drawerWidth = 240;
// How far from the leading edge a drag may start to pull the drawer out.
constexpr int edgeDragWidth = 20;

QColor tenPercent(QColor color)
{
    color.setAlphaF(0.10);
    return color;
}

// One entry of the rail or of the bottom bar: the icon in its selection
// indicator, and the label below.
class NavigationEntry : public NavigationTab
{
public:
    struct Look
    {
        QSize indicator;
        int selectedIcon;
        int idleIcon;
        qreal labelSize;
        int height;
    };

    NavigationEntry(const ShellDestination &destination, QColor accent, Look look)
        : icon_(destination.icon)
        , accent_(accent)
        , look_(look)
    {
        setText(destination.label);
        setAccessibleName(destination.label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(look.height);
    }

    QSize sizeHint() const override { return {railWidth, look_.height}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool selected = isChecked();
        const QFont font = Fonts::inter(look_.labelSize, selected ? QFont::ExtraBold : QFont::DemiBold);
        const QFontMetrics metrics(font);
        const int block = look_.indicator.height() + 4 + metrics.height();
        const int top = (height() - block) / 2;
        const QRectF indicator(QPointF((width() - look_.indicator.width()) / 2.0, top), QSizeF(look_.indicator));
        if (selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(tenPercent(accent_));
            painter.drawRoundedRect(indicator, indicator.height() / 2, indicator.height() / 2);
        }
        if (hasFocus()) {
            painter.setPen(QPen(accent_, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(indicator.adjusted(-1, -1, 1, 1), indicator.height() / 2 + 1, indicator.height() / 2 + 1);
        }
        const int size = selected ? look_.selectedIcon : look_.idleIcon;
        const QPixmap glyph = Icons::pixmap(icon_, selected ? accent_ : idleIcon, size, devicePixelRatioF());
        painter.drawPixmap(QPointF(indicator.center().x() - size / 2.0, indicator.center().y() - size / 2.0), glyph);
        painter.setFont(font);
        painter.setPen(selected ? accent_ : idleLabel);
        const QRect labelArea(0, top + look_.indicator.height() + 4, width(), metrics.height());
        painter.drawText(labelArea, Qt::AlignHCenter | Qt::AlignTop, metrics.elidedText(text(), Qt::ElideRight, width()));
    }

private:
    QString icon_;
    QColor accent_;
    Look look_;
};

const NavigationEntry::Look railLook{QSize(56, 32), 22, 20, 10, 64};
const NavigationEntry::Look barLook{QSize(64, 32), 20, 20, 10.5, bottomBarHeight};

// A white strip of navigation entries.
class EntryStrip : public QWidget
{
public:
    QList<NavigationEntry *> entries;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
    }
};

// The strip above the page of narrow windows: the button that opens the
// drawer, and the brand.
class TopBar : public QWidget
{
public:
    TopBar(const QString &brandTitle, QWidget *parent)
        : QWidget(parent)
        , menu(new QToolButton(this))
    {
        setObjectName(QStringLiteral("compactTopBar"));
        menu->setObjectName(QStringLiteral("openNavigation"));
        menu->setToolTip(AdaptiveShell::tr("Open navigation"));
        menu->setAccessibleName(AdaptiveShell::tr("Open navigation"));
        menu->setIcon(Icons::icon(QStringLiteral("menu_rounded"), ink));
        menu->setIconSize(QSize(24, 24));
        menu->setFixedSize(40, 40);
        menu->setAutoRaise(true);
        menu->setCursor(Qt::PointingHandCursor);
        menu->setFocusPolicy(Qt::StrongFocus);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 0, 16, 0);
        row->setSpacing(10);
        row->addWidget(menu);
        row->addWidget(new KorvelBrandLogo(28));
        auto *title = new QLabel(brandTitle);
        title->setFont(Fonts::inter(15, QFont::ExtraBold));
        title->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
        row->addWidget(title, 1);
    }

    QToolButton *menu;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(QRect(0, height() - 1, width(), 1), divider);
    }
};

} // namespace

// The slide-in panel of narrow windows with its scrim.
class AdaptiveShell::Drawer : public QWidget
{
public:
    Drawer(AdaptiveShell *shell, AppSidebar *sidebar)
        : QWidget(shell)
        , sidebar_(sidebar)
    {
        setObjectName(QStringLiteral("shellDrawer"));
        sidebar_->setParent(this);
        slide_.setDuration(250);
        slide_.setEasingCurve(QEasingCurve::OutCubic);
        connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            setProgress(value.toReal());
        });
        connect(&slide_, &QVariantAnimation::finished, this, [this] {
            if (progress_ <= 0)
                hide();
        });
        hide();
    }

    AppSidebar *sidebar() const { return sidebar_; }
    qreal progress() const { return progress_; }
    bool isOpen() const { return opening_; }

    void setProgress(qreal progress)
    {
        progress_ = qBound(0.0, progress, 1.0);
        if (progress_ > 0 && !isVisible()) {
            setGeometry(parentWidget()->rect());
            show();
            raise();
        }
        placePanel();
        update();
    }

    // Closing hands the focus back to where it was before the drawer took it
    // (the top bar's button when nothing had it), unless `giveFocusBack` is
    // false because the caller puts it somewhere else.
    void animateTo(bool open, bool giveFocusBack = true)
    {
        if (open && !opening_) {
            QWidget *focused = QApplication::focusWidget();
            returnFocusTo_ = focused && !isAncestorOf(focused) ? focused : nullptr;
        }
        opening_ = open;
        slide_.stop();
        slide_.setStartValue(progress_);
        slide_.setEndValue(open ? 1.0 : 0.0);
        slide_.start();
        if (open) {
            setProgress(qMax(progress_, 0.001));
            if (auto *tile = sidebar_->tile(sidebar_->selectedIndex()))
                tile->setFocus(Qt::PopupFocusReason);
        } else if (giveFocusBack) {
            returnFocus();
        }
    }

    void placePanel()
    {
        const int offset = qRound((progress_ - 1.0) * drawerWidth);
        const int x = isRightToLeft() ? width() - drawerWidth - offset : offset;
        sidebar_->setGeometry(x, 0, drawerWidth, height());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor scrim(Qt::black);
        scrim.setAlphaF(0.54 * progress_);
        painter.fillRect(rect(), scrim);
    }

    void resizeEvent(QResizeEvent *) override { placePanel(); }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (!sidebar_->geometry().contains(event->position().toPoint()))
            animateTo(false);
    }

private:
    void returnFocus()
    {
        // Only the focus the drawer holds; elsewhere it stays where the user put it.
        QWidget *focused = QApplication::focusWidget();
        if (focused && !isAncestorOf(focused))
            return;
        QWidget *target = returnFocusTo_;
        if (!target || !target->isVisible() || !target->isEnabled())
            target = static_cast<AdaptiveShell *>(parentWidget())->menuButton();
        if (target)
            target->setFocus(Qt::PopupFocusReason);
    }

    AppSidebar *sidebar_;
    QVariantAnimation slide_;
    qreal progress_ = 0;
    bool opening_ = false;
    QPointer<QWidget> returnFocusTo_;
};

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
    qApp->removeEventFilter(this);
}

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
    if (index == currentIndex_ && page_) {
        updateHighlights();
        return;
    }
    currentIndex_ = index;
    // The old page may be the one that asked for the switch.
    if (QWidget *old = page_) {
        old->hide();
        old->deleteLater();
    }
    page_ = pages_ ? pages_(index) : nullptr;
    if (page_) {
        page_->setParent(pageArea_);
        page_->show();
    }
    placeChildren();
    updateHighlights();
}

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
    edgePressed_ = edgeDragging_ = false;
}

void AdaptiveShell::rebuildNavigation()
{
    // Built from scratch at every change of layout, so hover flags start cleared.
    clearNavigation();
    navigationBuilt_ = true;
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
        auto *rail = new EntryStrip;
        rail->setParent(this);
        rail->setObjectName(QStringLiteral("navigationRail"));
        rail->setAccessibleName(tr("Navigation"));
        auto *column = new QVBoxLayout(rail);
        column->setContentsMargins(0, 12, 0, 0);
        column->setSpacing(0);
        column->addWidget(new KorvelBrandLogo(32), 0, Qt::AlignHCenter);
        column->addSpacing(12);
        for (int i = 0; i < destinations_.size(); ++i) {
            auto *entry = new NavigationEntry(destinations_.at(i), accentColor_, railLook);
            connect(entry, &QAbstractButton::clicked, this, [select, i] { select(i); });
            column->addWidget(entry);
            rail->entries.append(entry);
        }
        column->addStretch(1);
        rail_ = rail;
        rail->show();
        break;
    }
    case Navigation::bottomBar: {
        // Made first, so Tab meets its button before the bottom bar.
        auto *top = new TopBar(brandTitle_, this);
        connect(top->menu, &QToolButton::clicked, this, &AdaptiveShell::openDrawer);
        topBar_ = top;
        top->show();

        auto *bar = new EntryStrip;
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
            auto *entry = new NavigationEntry(destinations_.at(index), accentColor_, barLook);
            connect(entry, &QAbstractButton::clicked, this, [select, index] { select(index); });
            row->addWidget(entry);
            bar->entries.append(entry);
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
                const QPointer<AdaptiveShell> self(this);
                select(index);
                if (self && self->page_)
                    self->page_->setFocus(Qt::OtherFocusReason);
            },
            brandTitle_);
        drawer_ = new Drawer(this, drawerSidebar);
        qApp->installEventFilter(this);
        break;
    }
    }
    updateHighlights();
    placeChildren();
}

QWidget *AdaptiveShell::menuButton() const
{
    auto *top = static_cast<TopBar *>(topBar_.data());
    return top ? top->menu : nullptr;
}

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
        if (drawer_ && drawer_->isVisible()) {
            drawer_->setGeometry(area);
            drawer_->raise();
        }
        break;
    }
    pageArea_->setGeometry(pageRect);
    if (page_) {
        QRect inner(QPoint(0, 0), pageRect.size());
        if (limitsPageWidth() && inner.width() > maxPageWidth)
            inner = QRect((inner.width() - maxPageWidth) / 2, 0, maxPageWidth, inner.height());
        page_->setGeometry(inner);
    }
}

void AdaptiveShell::updateHighlights()
{
    if (sidebar_)
        sidebar_->setSelectedIndex(currentIndex_);
    if (auto *rail = static_cast<EntryStrip *>(rail_.data())) {
        for (int i = 0; i < rail->entries.size(); ++i)
            rail->entries.at(i)->setSelected(i == currentIndex_);
    }
    if (auto *bar = static_cast<EntryStrip *>(bottomBar_.data())) {
        const int highlight = bottomBarHighlight();
        for (int i = 0; i < bar->entries.size(); ++i)
            bar->entries.at(i)->setSelected(i == highlight);
    }
    if (AppSidebar *sidebar = drawerSidebar())
        sidebar->setSelectedIndex(currentIndex_);
}

void AdaptiveShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const Navigation wanted = navigationFor(width());
    if (wanted != navigation_ || !navigationBuilt_) {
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
        const int x = isRightToLeft() ? width() - railWidth - 1 : railWidth;
        painter.fillRect(QRect(x, 0, 1, height()), divider);
    }
}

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

bool AdaptiveShell::beginsEdgeDrag(QObject *watched, const QPointF &globalPos) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !drawer_ || isDrawerOpen() || !isVisible())
        return false;
    if (widget != this && !isAncestorOf(widget))
        return false;
    const QPointF local = mapFromGlobal(globalPos);
    const qreal fromEdge = isRightToLeft() ? width() - local.x() : local.x();
    return fromEdge >= 0 && fromEdge < edgeDragWidth && local.y() >= 0 && local.y() < height();
}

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
            keyPressEvent(key);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && beginsEdgeDrag(watched, mouse->globalPosition())) {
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
        const qreal pulled = (mouse->globalPosition().x() - edgeStart_.x()) * (isRightToLeft() ? -1 : 1);
        if (!edgeDragging_ && pulled > QApplication::startDragDistance())
            edgeDragging_ = true;
        if (edgeDragging_) {
            drawer_->setProgress(pulled / drawerWidth);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!edgePressed_)
            break;
        const bool dragged = edgeDragging_;
        edgePressed_ = edgeDragging_ = false;
        if (dragged && drawer_) {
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
