/*
 * Shows the service's questions and filters them locally while the visitor types. A reply goes to
 * buildLoaded(), which stores the entries and makes an empty place for them; showEntries() fills
 * that place, both then and after each change of the text. Each query builds a new list, so the
 * opened entries are remembered by index in the screen and outlive the list that reported them.
 */
#include "screens/public/public_faqs_screen.h"

#include "screens/public/faq_list.h"
#include "screens/public/info_pages.h"
#include "services/public_api.h"
#include "theme/fonts.h"
#include "theme/icons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using InfoPages::brandBlue;
using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;

namespace {

// Serves both the failure and the search without a match; the object name tells the two apart.
QWidget *centredText(const QString &text, const QColor &color, const QString &objectName)
{
    auto *page = new QWidget;
    auto *centre = new QVBoxLayout(page);
    centre->setContentsMargins(24, 24, 24, 24);
    QLabel *shown = label(text, Fonts::inter(14, QFont::DemiBold), color, true);
    shown->setObjectName(objectName);
    shown->setAlignment(Qt::AlignCenter);
    centre->addWidget(shown, 0, Qt::AlignCenter);
    return page;
}

} // namespace

PublicFaqsScreen::PublicFaqsScreen(QWidget *parent)
    : QWidget(parent)
    , search_(new QLineEdit)
{
    setObjectName(QStringLiteral("PublicFaqsScreen"));
    auto *page = new QVBoxLayout(this);
    InfoPages::setUpPage(this, page, QStringLiteral("Frequently Asked Questions"));

    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("faqSearchBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#faqSearchBand { background: white; border-bottom: 1px solid #E2E8F0; }"));
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(16, 12, 16, 12);
    search_->setObjectName(QStringLiteral("faqSearch"));
    search_->setPlaceholderText(QStringLiteral("Search questions or keywords..."));
    search_->setAccessibleName(QStringLiteral("Search questions or keywords..."));
    // Qt creates the action for the cross in this call, so the loop that names it has to come
    // afterwards.
    search_->setClearButtonEnabled(true);
    // The field's icons are buttons to a reader: Qt's own cross has no name.
    for (QAction *action : search_->findChildren<QAction *>(Qt::FindDirectChildrenOnly)) {
        if (action->text().isEmpty())
            action->setText(QStringLiteral("Clear search"));
    }
    search_->setFont(Fonts::inter(14, QFont::Medium));
    search_->addAction(new QAction(Icons::icon(QStringLiteral("search_rounded"), slate), QStringLiteral("Search"), search_),
                       QLineEdit::LeadingPosition);
    search_->setStyleSheet(QStringLiteral("QLineEdit { background: #F1F5F9; color: #0F172A; border: 1px solid #E2E8F0;"
                                          " border-radius: 12px; padding: 9px 8px; }"
                                          "QLineEdit:focus { border: 1.5px solid #1754F7; background: white; }"));
    search_->setMaximumWidth(760);
    bandRow->addWidget(search_);
    page->addWidget(band);
    // The query follows every keystroke; it filters what is loaded, never asks the service.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Before the entries have arrived this only stores the query, and buildLoaded() applies it
        // later. Trimming keeps a stray space from counting as a search.
        query_ = text.trimmed();
        showEntries();
    });

    view_ = new AsyncView<QList<FaqEntry>>(
        &PublicApi::faqs, [this](const QList<FaqEntry> &entries, const auto &) { return buildLoaded(entries); });
    InfoPages::setUpLoading(view_);
    view_->setFailureLook([](const QString &message, const auto &) {
        return centredText(QStringLiteral("Error: ") + message, QColor(0x475569), QStringLiteral("faqError"));
    });
    page->addWidget(view_, 1);
}

// Starts afresh for each reply. The indices in `opened_` refer to the former entries, so they are
// cleared together with them.
QWidget *PublicFaqsScreen::buildLoaded(const QList<FaqEntry> &entries)
{
    questions_ = entries;
    opened_.clear();
    auto *loaded = new QWidget;
    auto *layout = new QVBoxLayout(loaded);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Must be set before showEntries(), which returns at once while there is no place to fill.
    loaded_ = loaded;
    // The old pointer refers to content of the former place, which is not in the new layout.
    body_ = nullptr;
    showEntries();
    return loaded;
}

// Compares in lower case and accepts a match in the question or the answer. The query is matched
// as one piece, so "exam fee" does not find "fee for the exam". An empty query lets everything
// through; matches in the second and fifth entries give [1, 4].
QList<qsizetype> PublicFaqsScreen::shownEntries() const
{
    QList<qsizetype> shown;
    const QString query = query_.toLower();
    for (qsizetype i = 0; i < questions_.size(); ++i) {
        const FaqEntry &entry = questions_.at(i);
        if (query.isEmpty() || entry.question.toLower().contains(query) || entry.answer.toLower().contains(query))
            shown.push_back(i);
    }
    return shown;
}

void PublicFaqsScreen::showEntries()
{
    // The guarded pointer is null before the first reply and again once the place has been
    // deleted, when `body_` may no longer be used either.
    if (!loaded_)
        return;
    QList<qsizetype> shown = shownEntries();
    QWidget *next = shown.isEmpty()
                        ? centredText(QStringLiteral("No FAQs matching your search."), QColor(0x94A3B8), QStringLiteral("faqEmpty"))
                        : buildList(std::move(shown));
    // The cast relies on buildLoaded() having given the place a QVBoxLayout; another kind of
    // layout there would need a change here.
    InfoPages::replaceBody(static_cast<QVBoxLayout *>(loaded_->layout()), body_, next);
}

// The new list receives the set of opened entries and reports each change back into it, so a
// question that was opened, filtered away and found again is still open.
QWidget *PublicFaqsScreen::buildList(QList<qsizetype> shown)
{
    auto *list = new FaqList(questions_, std::move(shown), opened_);
    list->setObjectName(QStringLiteral("faqList"));
    list->setAccessibleName(QStringLiteral("Frequently Asked Questions"));
    list->setPadding([] { return QMargins(16, 16, 16, 16); });
    list->setMaximumContentWidth(760);
    connect(list, &FaqList::toggled, this, [this](qsizetype index, bool open) {
        if (open)
            opened_.insert(index);
        else
            opened_.remove(index);
    });
    return list;
}
