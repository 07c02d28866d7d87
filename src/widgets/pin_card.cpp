/*
 * Lays out a title, a note, a divider, three captioned PIN inputs and the button it is given in
 * one column, with fonts and gaps taken from the look. The inputs exist before the constructor
 * body runs, so the layout, clear() and chainTabs() all work on the same three pointers in the
 * same order.
 */
#include "widgets/pin_card.h"

#include "theme/fonts.h"
#include "widgets/boxed_field.h"
#include "widgets/busy_button.h"
#include "widgets/form_field.h"
#include "widgets/tab_chain.h"
#include "widgets/view_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PinCard::PinCard(const QString &title, const QString &note, const QStringList &captions, BusyButton *button,
                 const PinCardLook &look, QWidget *parent)
    : QWidget(parent)
    , current_(BoxedField::pinInput())
    , next_(BoxedField::pinInput())
    , confirmed_(BoxedField::pinInput())
    , button_(button)
{
    // Checked in debug builds only; otherwise captions.value(i) below gives a missing entry an
    // empty caption instead of reading out of range.
    Q_ASSERT(captions.size() == 3);
    auto *lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    lines->addWidget(wrappedLabel(title, look.titleFont, QColor(0x0F172A)));
    lines->addSpacing(3);
    lines->addWidget(wrappedLabel(note, Fonts::inter(12), QColor(0x64748B)));
    lines->addSpacing(look.headGap);
    lines->addWidget(BoxedField::divider());
    lines->addSpacing(look.dividerGap);
    const QList<QLineEdit *> inputs{current_, next_, confirmed_};
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        // Three fields get two gaps; dividerGap and buttonGap cover the ends.
        if (i > 0)
            lines->addSpacing(look.fieldGap);
        if (look.inputFont)
            inputs.at(i)->setFont(*look.inputFont);
        lines->addWidget(BoxedField::make(captions.value(i), inputs.at(i)));
    }
    lines->addSpacing(look.buttonGap);
    // Adding the button makes it a child of this card, which then deletes it.
    lines->addWidget(button_);
}

void PinCard::clear()
{
    current_->clear();
    next_->clear();
    confirmed_->clear();
}

void PinCard::chainTabs(QWidget *before, QWidget *after) const
{
    chainTabOrder({before, current_, next_, confirmed_, button_, after});
}
