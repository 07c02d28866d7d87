/*
 * Describes the public site's pages as guest looks, each pairing a factory for a fresh screen with
 * an optional step that brings it into a given state. No screen is built while the list is put
 * together; factories and steps run later, when an entry is rendered. The steps find their widgets
 * by type or object name and do nothing when one isn't there. Scrolling is put off by a timer, so
 * it takes effect after its step has returned.
 */
#include "gallery_public_site_screens.h"

#include "screens/public/public_article_detail_screen.h"
#include "screens/public/public_articles_screen.h"
#include "screens/public/public_courses_screen.h"
#include "screens/public/public_home_screen.h"
#include "screens/public/public_shell.h"
#include "screens/public/public_views.h"
#include "widgets/search_field.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

void scrollBy(QWidget *screen, double share)
{
    // The wait gives the layout time to settle, as the scroll range depends on it. Passing the
    // screen as context drops the call if the screen is destroyed first.
    QTimer::singleShot(200, screen, [screen, share] {
        for (QScrollArea *scroll : screen->findChildren<QScrollArea *>()) {
            // A maximum of 0 means the content fits and there is nothing to scroll. Otherwise the
            // product is cut to a whole number: with a maximum of 1001, a share of 0.45 gives 450
            // and 1.0 gives 1001.
            if (scroll->isVisibleTo(screen) && scroll->widget() && scroll->verticalScrollBar()->maximum() > 0)
                scroll->verticalScrollBar()->setValue(int(scroll->verticalScrollBar()->maximum() * share));
        }
    });
}

void search(QWidget *screen, const QString &text)
{
    // The text goes in before the signal, so that a slot reading the field on submitted finds the
    // new word.
    if (auto *field = screen->findChild<SearchField *>()) {
        field->setText(text);
        Q_EMIT field->submitted();
    }
}

void tapChip(QWidget *screen, int index)
{
    // Chips count from 0, so 1 is the second. An index past the end does nothing; a negative one
    // must not be passed.
    const QList<QAbstractButton *> chips = screen->findChildren<QAbstractButton *>(QStringLiteral("filterChip"));
    if (index < chips.size())
        chips.at(index)->click();
}

} // namespace

QList<GalleryScreen> publicSiteGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("public-shell"), GalleryAccount::guest, [] { return new PublicShell; }, {}, true});
    screens.append({QStringLiteral("public-shell-courses"), GalleryAccount::guest, [] { return new PublicShell; },
                    [](QWidget *screen) {
                        if (auto *shell = qobject_cast<PublicShell *>(screen))
                            shell->setCurrentIndex(PublicShell::courses);
                    },
                    true});
    screens.append({QStringLiteral("public-home-middle"), GalleryAccount::guest, [] { return new PublicHomeScreen; },
                    [](QWidget *screen) { scrollBy(screen, 0.45); }, true});
    screens.append({QStringLiteral("public-home-bottom"), GalleryAccount::guest, [] { return new PublicHomeScreen; },
                    [](QWidget *screen) { scrollBy(screen, 1.0); }, true});
    screens.append({QStringLiteral("public-courses"), GalleryAccount::guest, [] { return new PublicCoursesScreen; }, {}, true});
    screens.append({QStringLiteral("public-courses-medium"), GalleryAccount::guest, [] { return new PublicCoursesScreen; },
                    [](QWidget *screen) { tapChip(screen, 1); }, true});
    // The look is empty only as long as no loaded course matches the word.
    screens.append({QStringLiteral("public-courses-empty"), GalleryAccount::guest, [] { return new PublicCoursesScreen; },
                    [](QWidget *screen) { search(screen, QStringLiteral("astronomy")); }, true});
    screens.append({QStringLiteral("public-articles"), GalleryAccount::guest, [] { return new PublicArticlesScreen; }, {}, true});
    screens.append({QStringLiteral("public-articles-topic"), GalleryAccount::guest, [] { return new PublicArticlesScreen; },
                    [](QWidget *screen) { tapChip(screen, 2); }, true});
    screens.append({QStringLiteral("public-article"), GalleryAccount::guest,
                    [] { return new PublicArticleDetailScreen(QStringLiteral("cbse-board-exam-last-30-days-plan")); }, {}, true});
    screens.append({QStringLiteral("public-article-related"), GalleryAccount::guest,
                    [] { return new PublicArticleDetailScreen(QStringLiteral("cbse-board-exam-last-30-days-plan")); },
                    [](QWidget *screen) { scrollBy(screen, 1.0); }, true});
    screens.append({QStringLiteral("public-article-missing"), GalleryAccount::guest,
                    [] { return new PublicArticleDetailScreen(QStringLiteral("no-such-article")); }, {}, true});
    return screens;
}
