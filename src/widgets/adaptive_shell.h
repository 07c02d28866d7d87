#pragma once

#include "widgets/app_sidebar.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class ShellDrawer;

// One destination of a portal frame; the same icon serves the idle and the
// selected state.
struct ShellDestination
{
    QString icon;
    QString label;
};

// The frame of the signed-in portals: the selected page with a sidebar
// (from 840 wide), a navigation rail (from 600) or a bottom bar with a
// drawer (below 600), by the width the shell is given; below 600 a top bar's
// button, the Menu key or a drag from the leading edge opens the drawer. Only the selected page
// exists: another destination gets a new page and the old one is deleted.
class AdaptiveShell : public QWidget
{
    Q_OBJECT

public:
    enum class Navigation { sidebar, rail, bottomBar };

    // Makes the page of a destination; called each time it is shown.
    using PageFactory = std::function<QWidget *(int index)>;

    AdaptiveShell(QList<ShellDestination> destinations, PageFactory pages, int currentIndex,
                  std::function<void(int)> onSelect, QColor accentColor, QString brandTitle,
                  QList<int> bottomBarIndices, QWidget *parent = nullptr);
    ~AdaptiveShell() override;

    static Navigation navigationFor(int width);
    // From this width the page is held at most 1400 wide and centred.
    static constexpr int centredFrom = 1100;
    static constexpr int maxPageWidth = 1400;

    int currentIndex() const { return currentIndex_; }
    // Shows the destination; the same index keeps the page as it is.
    void setCurrentIndex(int index);

    QWidget *page() const { return page_; }
    Navigation navigation() const { return navigation_; }
    // Whether the page is held at most 1400 wide (from 1100 wide).
    bool limitsPageWidth() const { return width() >= centredFrom; }
    // The position highlighted in the bottom bar.
    int bottomBarHighlight() const;
    const QList<int> &bottomBarIndices() const { return bottomBarIndices_; }

    // The navigation of the current layout; each is nullptr in the others.
    AppSidebar *sidebar() const { return sidebar_; }
    QWidget *rail() const { return rail_; }
    QWidget *bottomBar() const { return bottomBar_; }
    QWidget *topBar() const { return topBar_; }
    // The top bar's button that opens the drawer.
    QWidget *menuButton() const;
    AppSidebar *drawerSidebar() const;

    bool isDrawerOpen() const;
    void openDrawer();
    void closeDrawer();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildNavigation();
    void clearNavigation();
    void placeChildren();
    void updateHighlights();
    QList<SidebarItemData> sidebarItems() const;
    bool beginsEdgeDrag(QObject *watched, const QPointF &globalPos) const;

    QList<ShellDestination> destinations_;
    PageFactory pages_;
    int currentIndex_;
    std::function<void(int)> onSelect_;
    QColor accentColor_;
    QString brandTitle_;
    QList<int> bottomBarIndices_;

    Navigation navigation_ = Navigation::sidebar;
    bool navigationBuilt_ = false;
    QWidget *pageArea_;
    QPointer<QWidget> page_;
    QPointer<AppSidebar> sidebar_;
    QPointer<QWidget> rail_;
    QPointer<QWidget> bottomBar_;
    QPointer<QWidget> topBar_;
    QPointer<ShellDrawer> drawer_;

    // Dragging the drawer out of the leading edge.
    bool edgePressed_ = false;
    bool edgeDragging_ = false;
    QPointF edgeStart_;
};
