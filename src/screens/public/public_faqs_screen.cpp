#include "screens/public/public_faqs_screen.h"

#include "screens/public/info_pages.h"
#include "screens/public/public_views.h"
#include "services/api_exception.h"
#include "services/public_api.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/painted_button.h"
#include "widgets/panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

using InfoPages::brandBlue;
using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;

namespace {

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
    , page_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("PublicFaqsScreen"));
    InfoPages::setUpPage(this, page_, QStringLiteral("Frequently Asked Questions"));

    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("faqSearchBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#faqSearchBand { background: white; border-bottom: 1px solid #E2E8F0; }"));
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(16, 12, 16, 12);
    search_->setObjectName(QStringLiteral("faqSearch"));
    search_->setPlaceholderText(QStringLiteral("Search questions or keywords..."));
    search_->setAccessibleName(QStringLiteral("Search questions or keywords..."));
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
    page_->addWidget(band);
    // The query follows every keystroke; it filters what is loaded, never asks the service.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) {
        query_ = text.trimmed();
        build();
    });

    fetchFaqs();
}

QCoro::Task<> PublicFaqsScreen::fetchFaqs()
{
    loading_ = true;
    error_.reset();
    build();
    QPointer<PublicFaqsScreen> self(this);
    try {
        const QList<Json::Object> items = co_await PublicApi::faqs();
        if (!self)
            co_return;
        questions_.clear();
        for (const Json::Object &item : items)
            questions_.push_back({InfoPages::textOr(item, "question"), InfoPages::textOr(item, "answer")});
        opened_.clear();
    } catch (...) {
        if (!self)
            co_return;
        error_ = errorText(std::current_exception());
    }
    loading_ = false;
    build();
}

QList<qsizetype> PublicFaqsScreen::shownEntries() const
{
    QList<qsizetype> shown;
    const QString query = query_.toLower();
    for (qsizetype i = 0; i < questions_.size(); ++i) {
        const Entry &entry = questions_.at(i);
        if (query.isEmpty() || entry.question.toLower().contains(query) || entry.answer.toLower().contains(query))
            shown.push_back(i);
    }
    return shown;
}

void PublicFaqsScreen::build()
{
    QWidget *next = nullptr;
    if (loading_)
        next = InfoPages::spinnerPage();
    else if (error_)
        next = centredText(QStringLiteral("Error: ") + *error_, QColor(0x475569), QStringLiteral("faqError"));
    else if (shownEntries().isEmpty())
        next = centredText(QStringLiteral("No FAQs matching your search."), QColor(0x94A3B8), QStringLiteral("faqEmpty"));
    else
        next = buildList();
    InfoPages::replaceBody(page_, body_, next);
}

QWidget *PublicFaqsScreen::buildList()
{
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = InfoPages::scrollColumn(column);
    scroll->setObjectName(QStringLiteral("faqList"));
    column->setSpacing(8);
    QPointer<PublicFaqsScreen> self(this);
    for (const qsizetype index : shownEntries()) {
        const Entry &entry = questions_.at(index);
        column->addWidget(PublicViews::questionCard(entry.question, entry.answer, opened_.contains(index), [self, index](bool open) {
            if (!self)
                return;
            if (open)
                self->opened_.insert(index);
            else
                self->opened_.remove(index);
        }));
    }
    column->addStretch(1);
    return scroll;
}
