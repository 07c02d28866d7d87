/*
 * Shows the roadmap, about, questions and contact pages, some as they load and some after a step
 * has typed, clicked or scrolled. Inputs are found by accessible name, which is the text a reader
 * hears, and buttons by object name. Steps whose result depends on a changed layout finish in a
 * timer tied to the screen, so they return before the page has reached its final look.
 */
#include "gallery_public_info_screens.h"

#include "screens/public/public_about_screen.h"
#include "screens/public/public_contact_screen.h"
#include "screens/public/public_faqs_screen.h"
#include "screens/public/public_roadmap_screen.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

// Returns the first input whose accessible name equals the given one in full, including a trailing
// asterisk, or null. Line edits are searched by default; the message box needs its type named,
// since it is another class.
template<typename T = QLineEdit>
T *input(QWidget *screen, const QString &name)
{
    for (T *edit : screen->findChildren<T *>()) {
        if (edit->accessibleName() == name)
            return edit;
    }
    return nullptr;
}

void click(QWidget *screen, const QString &objectName)
{
    if (auto *button = screen->findChild<QAbstractButton *>(objectName))
        button->click();
}

// Once the layout has settled, the scroll area shows its end.
void scrollToEnd(QWidget *screen)
{
    // The maximum is read inside the timer, not when it is set, so content that appears in between
    // is counted. A destroyed screen cancels the call.
    QTimer::singleShot(150, screen, [screen] {
        if (auto *scroll = screen->findChild<QScrollArea *>())
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
}

// A search for "payment" with its first answer open.
void searchPayment(QWidget *screen)
{
    if (QLineEdit *search = input(screen, QStringLiteral("Search questions or keywords...")))
        search->setText(QStringLiteral("payment"));
    // The lookup waits as well as the click: after 50 ms the list has had time to follow the
    // search, and the first question found then is opened.
    QTimer::singleShot(50, screen, [screen] { click(screen, QStringLiteral("faqQuestion")); });
}

void openFirstQuestions(QWidget *screen)
{
    const QList<QAbstractButton *> heads = screen->findChildren<QAbstractButton *>(QStringLiteral("faqQuestion"));
    // Opens two questions, or fewer if the page has fewer, and none for an empty list. The type is
    // spelled out because std::min cannot deduce one from an int and a qsizetype.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, heads.size()); ++i)
        heads.at(i)->click();
}

// Nothing but a mobile number with the country code: every field's message.
void contactRefused(QWidget *screen)
{
    if (QLineEdit *mobile = input(screen, QStringLiteral("10-Digit Mobile Number *")))
        mobile->setText(QStringLiteral("+91 98765 43210"));
    // Submitted before the scroll is asked for, so that the messages it brings up are part of the
    // height when the end is looked for.
    click(screen, QStringLiteral("contactSubmit"));
    scrollToEnd(screen);
}

void contactSent(QWidget *screen)
{
    input(screen, QStringLiteral("Full Name *"))->setText(QStringLiteral("Asha Verma"));
    input(screen, QStringLiteral("10-Digit Mobile Number *"))->setText(QStringLiteral("9876543210"));
    input(screen, QStringLiteral("Subject / Stream of Interest *"))->setText(QStringLiteral("Admission Inquiry for Class 12 Hindi Medium"));
    if (auto *message = input<QPlainTextEdit>(screen, QStringLiteral("Detailed Message *")))
        message->setPlainText(QStringLiteral("Please call me about the physics batch starting next month."));
    // Follows the last field, since the form is submitted with whatever it holds at the click.
    click(screen, QStringLiteral("contactSubmit"));
    // Half of the range as it stands 300 ms after the click: a maximum of 900 scrolls to 450.
    // Reading it earlier would miss changes that the submission makes to the page's height.
    QTimer::singleShot(300, screen, [screen] {
        if (auto *scroll = screen->findChild<QScrollArea *>())
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    });
}

} // namespace

QList<GalleryScreen> publicInfoGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("public-roadmap"), GalleryAccount::guest, [] { return new PublicRoadmapScreen(QStringLiteral("hindi")); }});
    // A branch is given by its key and the title that goes with it; the first argument is the
    // medium, as in the entry above.
    screens.append({QStringLiteral("public-roadmap-branch"), GalleryAccount::guest, [] {
                        return new PublicRoadmapScreen(QStringLiteral("hindi"), QStringLiteral("science-stream"),
                                                       QStringLiteral("Science Stream"));
                    }});
    screens.append({QStringLiteral("public-roadmap-courses"), GalleryAccount::guest, [] {
                        return new PublicRoadmapScreen(QStringLiteral("english"), QStringLiteral("competitive-neet"),
                                                       QStringLiteral("NEET UG"));
                    }});
    // The key matches no branch by design, while the title is still passed, so this look has a
    // title without a branch behind it.
    screens.append({QStringLiteral("public-roadmap-missing"), GalleryAccount::guest, [] {
                        return new PublicRoadmapScreen(QStringLiteral("hindi"), QStringLiteral("no-such-branch"),
                                                       QStringLiteral("Archived Branch"));
                    }});
    screens.append({QStringLiteral("public-about"), GalleryAccount::guest, [] { return new PublicAboutScreen; }});
    // The same page as the entry before, made anew by its own factory, so scrolling here leaves
    // the other picture as it was.
    screens.append({QStringLiteral("public-about-faculty"), GalleryAccount::guest, [] { return new PublicAboutScreen; }, scrollToEnd});
    screens.append({QStringLiteral("public-faqs"), GalleryAccount::guest, [] { return new PublicFaqsScreen; }, openFirstQuestions});
    screens.append({QStringLiteral("public-faqs-search"), GalleryAccount::guest, [] { return new PublicFaqsScreen; }, searchPayment});
    screens.append({QStringLiteral("public-contact"), GalleryAccount::guest, [] { return new PublicContactScreen; }});
    screens.append({QStringLiteral("public-contact-refused"), GalleryAccount::guest, [] { return new PublicContactScreen; }, contactRefused});
    screens.append({QStringLiteral("public-contact-sent"), GalleryAccount::guest, [] { return new PublicContactScreen; }, contactSent});
    return screens;
}
