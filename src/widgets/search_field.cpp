#include "widgets/search_field.h"

#include "theme/fonts.h"
#include "theme/icons.h"

#include <QAction>

SearchField::SearchField(const QString &hint, QWidget *parent)
    : QLineEdit(parent)
    , clear_(new QAction(Icons::icon(QStringLiteral("close_rounded"), QColor(0x64748B)), QStringLiteral("Clear search"), this))
{
    setObjectName(QStringLiteral("searchField"));
    setPlaceholderText(hint);
    setAccessibleName(hint);
    setFont(Fonts::inter(14, QFont::Medium));
    setMinimumHeight(46);
    setStyleSheet(QStringLiteral("QLineEdit#searchField { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 14px;"
                                 " padding: 0 8px; color: #0F172A; }"
                                 "QLineEdit#searchField:focus { border: 1.5px solid #1754F7; background: white; }"));
    // The icon is a button to a reader, named as any icon button is, and
    // pressed it searches as Enter does.
    auto *search = new QAction(Icons::icon(QStringLiteral("search_rounded"), QColor(0x94A3B8)), QStringLiteral("Search"), this);
    search->setObjectName(QStringLiteral("searchSubmit"));
    addAction(search, QLineEdit::LeadingPosition);
    connect(search, &QAction::triggered, this, &SearchField::submitted);
    clear_->setObjectName(QStringLiteral("searchClear"));
    addAction(clear_, QLineEdit::TrailingPosition);
    // The field shows an added action's button whatever the action says, until the action changes.
    clear_->setVisible(true);
    clear_->setVisible(false);
    // Nothing left to clear: the cross goes, as a line edit's own clear
    // button does, and leaves a reader's tree with it.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            clear_->setVisible(false);
    });
    connect(this, &QLineEdit::returnPressed, this, &SearchField::submitted);
    connect(clear_, &QAction::triggered, this, [this] {
        clear();
        Q_EMIT submitted();
    });
}

void SearchField::updateClear()
{
    clear_->setVisible(!text().isEmpty());
}
