#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QScrollArea;

// One tile of the sidebar.
struct SidebarItemData
{
    QString icon;
    QString label;
};

// The white portal sidebar: brand header, one tile per item and the card
// with the way to the organisation's website.
class AppSidebar : public QWidget
{
    Q_OBJECT

public:
    AppSidebar(QList<SidebarItemData> items, int selectedIndex, std::function<void(int)> onSelect, QString title,
               QWidget *parent = nullptr);

    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);

    // Opens the organisation's website in the default browser.
    static void launchWebUrl();

    // For tests and keyboard users: the tile of item i.
    QAbstractButton *tile(int index) const;
    QAbstractButton *websiteButton() const { return websiteButton_; }
    QScrollArea *itemList() const { return itemList_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildHeader(const QString &title);
    QWidget *buildBottomPromoCard();

    std::function<void(int)> onSelect_;
    int selectedIndex_;
    QList<QAbstractButton *> tiles_;
    QAbstractButton *websiteButton_ = nullptr;
    QScrollArea *itemList_ = nullptr;
};
