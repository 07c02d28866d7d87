#pragma once

#include "models/public_home.h"
#include "widgets/async_view.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class DropDown;
class ElidedButton;
class PageTitleBar;
class QMenu;
class QVBoxLayout;

// The public site's landing page for one medium of instruction: the hero
// with the site's figures, quick links, roadmaps, featured courses, faculty,
// testimonials, the first questions and the helpdesk banner. Every link
// pushes another page on top of the frame.
class PublicHomeScreen : public QWidget
{
    Q_OBJECT

public:
    explicit PublicHomeScreen(QWidget *parent = nullptr);

    const std::optional<QString> &selectedMedium() const { return medium_; }

    AsyncView<PublicHome> *asyncView() const { return view_; }

private:
    // Loads the page again for the medium, which becomes the selected one.
    void chooseMedium(const QString &medium);
    QWidget *buildContent(const PublicHome &home);
    // Offers the reply's mediums, in a menu or, past FilterChips::maxChips
    // of them, in a drop-down; they stay while a later load runs or fails.
    void updateMediumMenu(const PublicHome &home);
    void openMediumMenu();
    QWidget *buildBrand();
    QWidget *buildFailure(const QString &message, const std::function<void()> &retry);
    void push(QWidget *page);

    std::optional<QString> medium_;

    QVBoxLayout *page_;
    PageTitleBar *bar_;
    ElidedButton *mediumButton_ = nullptr;
    QMenu *mediumMenu_ = nullptr;
    DropDown *mediumList_ = nullptr;
    // The slugs of the drop-down's mediums, in its order.
    QStringList mediumSlugs_;
    AsyncView<PublicHome> *view_ = nullptr;
};
