/*
 * Builds the public home page: a bar with the brand, a choice of medium and a login button above a
 * view of the loaded content. A reply goes first to updateMediumMenu(), which offers a menu or a
 * drop-down depending on the number of mediums, then to buildContent(), which stacks the sections
 * in a new scroll column. Either choice ends in chooseMedium(), which stores the slug in `medium_`
 * and refreshes the view, whose load reads it. Login and the sections' open callback lead through
 * push() to the enclosing navigation stack.
 */
#include "screens/public/public_home_screen.h"

#include "area_links.h"
#include "screens/public/info_pages.h"
#include "screens/public/public_home_sections.h"
#include "screens/public/public_views.h"
#include "utils/api_exception.h"
#include "services/public_api.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/display_text.h"
#include "widgets/drop_down.h"
#include "widgets/elided_button.h"
#include "widgets/elided_label.h"
#include "widgets/failure_view.h"
#include "widgets/filter_chips.h"
#include "widgets/menu_opener.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

using InfoPages::brandBlue;
using InfoPages::label;

PublicHomeScreen::PublicHomeScreen(QWidget *parent)
    : QWidget(parent)
    , page_(new QVBoxLayout(this))
    , bar_(new PageTitleBar(QString()))
{
    setObjectName(QStringLiteral("PublicHomeScreen"));
    // A plain child widget does not paint its palette's window colour by itself, so the grey set
    // below would not show without this.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, PublicViews::pageGrey);
    setPalette(palette);
    page_->setContentsMargins(0, 0, 0, 0);
    page_->setSpacing(0);

    bar_->setTitleWidget(buildBrand());
    // A long medium's name is cut to the room the bar leaves it.
    mediumButton_ = new ElidedButton;
    mediumButton_->setObjectName(QStringLiteral("mediumMenu"));
    mediumButton_->setCursor(Qt::PointingHandCursor);
    mediumButton_->setFont(Fonts::inter(12.5, QFont::Bold));
    mediumButton_->setIcon(Icons::icon(QStringLiteral("language_rounded"), brandBlue));
    mediumButton_->setIconSize(QSize(16, 16));
    mediumButton_->setMinimumHeight(34);
    mediumButton_->setStyleSheet(QStringLiteral("QPushButton { background: #EFF6FF; color: #1754F7; border: 1px solid #DBEAFE;"
                                                " border-radius: 17px; padding: 0 12px; } QPushButton:focus { border: 2px solid #1754F7; }"));
    // The button and the drop-down both start hidden; a reply with mediums shows one of them.
    mediumButton_->hide();
    mediumMenu_ = new QMenu(this);
    mediumMenu_->setObjectName(QStringLiteral("mediumMenuList"));
    MenuOpener::attach(mediumButton_, mediumMenu_);
    connect(mediumButton_, &QPushButton::clicked, this, &PublicHomeScreen::openMediumMenu);
    bar_->addTrailing(mediumButton_);
    // Past a menu's worth of mediums they are the items of a drop-down in
    // the button's place: a list of its own, not an entry each.
    mediumList_ = new DropDown;
    mediumList_->setObjectName(QStringLiteral("mediumList"));
    mediumList_->setAccessibleName(QStringLiteral("Medium"));
    mediumList_->setCursor(Qt::PointingHandCursor);
    mediumList_->setFont(Fonts::inter(12.5, QFont::Bold));
    // Measuring every item for the box's width would take the length of the list.
    mediumList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    mediumList_->setMinimumContentsLength(12);
    mediumList_->setMinimumHeight(34);
    mediumList_->setStyleSheet(QStringLiteral("QComboBox#mediumList { background: #EFF6FF; color: #1754F7; border: 1px solid #DBEAFE;"
                                              " border-radius: 17px; padding: 0 12px; }"
                                              " QComboBox#mediumList:focus { border: 2px solid #1754F7; }"
                                              " QComboBox#mediumList::drop-down { border: none; width: 24px; }"));
    // updateMediumMenu() casts the model back to this type to replace all names in one step, so
    // the type here and the cast there must change together.
    mediumList_->setModel(new QStringListModel(mediumList_));
    // The popup's view may be of another kind, in which case it is left as it is. Uniform sizes
    // hold here since the rows are single names in one font, and they spare measuring each row of
    // a long list.
    if (auto *rows = qobject_cast<QListView *>(mediumList_->view()))
        rows->setUniformItemSizes(true);
    mediumList_->hide();
    // activated() comes only from the visitor's choice, not from setCurrentIndex(). With
    // currentIndexChanged() the selection made after a reply would start another load, and so on
    // without end.
    connect(mediumList_, &QComboBox::activated, this, [this](int row) {
        // Rows and slugs share their positions; the range check keeps a row without a slug from
        // being read.
        if (row >= 0 && row < mediumSlugs_.size())
            chooseMedium(mediumSlugs_.at(row));
    });
    bar_->addTrailing(mediumList_);

    auto *login = new QToolButton;
    login->setObjectName(QStringLiteral("homeLogin"));
    login->setIcon(Icons::icon(QStringLiteral("login_rounded"), QColor(0x0F172A)));
    login->setIconSize(QSize(22, 22));
    login->setToolTip(QStringLiteral("Login"));
    login->setAccessibleName(QStringLiteral("Login"));
    login->setAutoRaise(true);
    login->setCursor(Qt::PointingHandCursor);
    connect(login, &QToolButton::clicked, this, [this] { push(AreaLinks::login()); });
    bar_->addTrailing(login);
    page_->addWidget(bar_);

    // The load reads the medium chosen when it starts.
    view_ = new AsyncView<PublicHome>([this] { return PublicApi::home(medium_); },
                                      [this](const PublicHome &home, const auto &) {
                                          // The bar changes only with a reply, so after a failed
                                          // load it still offers the mediums it had, and another
                                          // one can be chosen.
                                          updateMediumMenu(home);
                                          return buildContent(home);
                                      });
    view_->setLoadingLook([] { return InfoPages::spinnerPage(); });
    // A failed connection reads in the platform's words here.
    view_->setFailureWords([](const std::exception_ptr &failure) { return errorText(failure); });
    view_->setFailureLook(
        [this](const QString &message, const std::function<void()> &retry) { return buildFailure(message, retry); });
    page_->addWidget(view_, 1);
}

QWidget *PublicHomeScreen::buildBrand()
{
    auto *brand = new QWidget;
    auto *row = new QHBoxLayout(brand);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    QLabel *tile = iconLabel(QStringLiteral("school_rounded"), 20, Qt::white);
    tile->setObjectName(QStringLiteral("brandTile"));
    tile->setFixedSize(34, 34);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("#brandTile { background: #1754F7; border-radius: 10px; }"));
    row->addWidget(tile);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    auto *name = new ElidedLabel(QStringLiteral("KORVEL"));
    name->setFont(Fonts::jakarta(17, QFont::Black));
    setTextColor(name, QColor(0x0F172A));
    names->addWidget(name);
    auto *tagline = new ElidedLabel(QStringLiteral("BRINOVA GLOBAL"));
    QFont small = Fonts::inter(9.5, QFont::Bold);
    // Absolute spacing adds a fixed 1.6 pixels between letters, whatever the font's size.
    small.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    tagline->setFont(small);
    setTextColor(tagline, brandBlue);
    names->addWidget(tagline);
    // The stretch gives the names the rest of the brand's width, and they are elided when the bar
    // gets narrow.
    row->addLayout(names, 1);
    return brand;
}

// The slug has to be stored before the refresh, because the load reads `medium_` when it starts.
// Nothing compares it with the former one, so choosing the current medium loads again.
void PublicHomeScreen::chooseMedium(const QString &medium)
{
    medium_ = medium;
    view_->refresh();
}

// Builds the whole column anew for each reply. The sections for roadmaps, testimonials and
// questions may come back null and are then left out; the others are added without a test.
QWidget *PublicHomeScreen::buildContent(const PublicHome &home)
{
    using namespace PublicHomeSections;
    // scrollColumn() sets this pointer to the layout inside the scroll area, which the sections
    // are then added to.
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = InfoPages::scrollColumn(column, 16, 1120);
    scroll->setObjectName(QStringLiteral("homeContent"));
    const Open open = [this](QWidget *page) { push(page); };
    column->addWidget(hero(home, open));
    column->addWidget(quickLinks(open));
    if (QWidget *section = roadmaps(home, open))
        column->addWidget(section);
    column->addWidget(featuredCourses(home, open, this));
    column->addWidget(faculty(home));
    if (QWidget *section = testimonials(home))
        column->addWidget(section);
    if (QWidget *section = questions(home, open))
        column->addWidget(section);
    column->addWidget(helpdeskBanner(open));
    // Takes up the spare height, so that short content stays at the top instead of being spread
    // over the page.
    column->addStretch(1);
    return scroll;
}

// Passes on the view's own retry. As the load reads `medium_` only when it starts, trying again
// asks for the medium chosen last.
QWidget *PublicHomeScreen::buildFailure(const QString &message, const std::function<void()> &retry)
{
    return failureView(QStringLiteral("cloud_off_rounded"), QStringLiteral("Failed to load website home"), message,
                       QStringLiteral("Try Again"), retry, QStringLiteral("homeError"));
}

// Without mediums both controls are hidden. Up to FilterChips::maxChips of them, that number
// included, go into the button's menu; one more switches to the drop-down.
void PublicHomeScreen::updateMediumMenu(const PublicHome &home)
{
    const bool listed = home.mediums.size() > FilterChips::maxChips;
    mediumButton_->setVisible(!home.mediums.isEmpty() && !listed);
    mediumList_->setVisible(listed);
    // Clearing deletes the former entries and their connections, so replies do not pile up entries
    // in the menu.
    mediumMenu_->clear();
    if (home.mediums.isEmpty())
        return;
    const QString name = displayText(home.currentMediumName);
    if (listed) {
        QStringList names;
        names.reserve(home.mediums.size());
        mediumSlugs_.clear();
        mediumSlugs_.reserve(home.mediums.size());
        // Stays -1 when no medium has the current slug; the box then shows the placeholder, which
        // holds the current medium's name.
        int current = -1;
        for (const HomeMedium &medium : home.mediums) {
            // The size is read before the name is appended, so it is the row the name will get:
            // for the third medium the list holds two names and the row is 2. Of several equal
            // slugs the first is taken.
            if (current < 0 && medium.slug == home.currentMediumSlug)
                current = int(names.size());
            // Both lists must grow together, since a chosen row is looked up in `mediumSlugs_` by
            // its position.
            names << displayText(medium.name);
            mediumSlugs_ << medium.slug;
        }
        // The names go in before the index is set: replacing them resets the model, and the box
        // loses its current row with that.
        static_cast<QStringListModel *>(mediumList_->model())->setStringList(names);
        mediumList_->setPlaceholderText(name);
        mediumList_->setCurrentIndex(current);
        return;
    }
    // The menu's entries carry their slugs themselves, so the rows of the hidden drop-down need
    // none.
    mediumSlugs_.clear();
    mediumButton_->setText(name);
    mediumButton_->setAccessibleName(QStringLiteral("Medium: ") + name);
    for (const HomeMedium &medium : home.mediums) {
        QAction *entry = mediumMenu_->addAction(displayText(medium.name));
        QFont bold = Fonts::inter(13.5, QFont::Bold);
        entry->setFont(bold);
        // The slug is captured as a copy because `home` is only a reference to the reply, which
        // need not last until the click.
        connect(entry, &QAction::triggered, this, [this, slug = medium.slug] { chooseMedium(slug); });
    }
}

// popup() returns at once and leaves the choice to the entries' own signals. The menu opens 4
// pixels below the button: at a height of 34 its top is 38 below the button's top.
void PublicHomeScreen::openMediumMenu()
{
    mediumMenu_->popup(mediumButton_->mapToGlobal(QPoint(0, mediumButton_->height() + 4)));
}

// Takes charge of a page that has no owner yet. The stack around the screen receives it; without
// one the page is deleted once control is back in the event loop, so a caller need not clean up.
void PublicHomeScreen::push(QWidget *page)
{
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(page);
    else
        page->deleteLater();
}
