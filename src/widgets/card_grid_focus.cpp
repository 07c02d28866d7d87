#include "widgets/card_grid_focus.h"

#include "widgets/card_grid.h"
#include "widgets/view_helpers.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QVariant>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// The focus policy a control had before Tab was taken from it.
const char heldPolicy[] = "korvelGridHeldPolicy";
// The focus policy of a card that stands as its own stop while reached.
const char ownStopPolicy[] = "korvelGridOwnStop";
// What the grid added to the card's description.
const char positionSuffix[] = "korvelGridPosition";

// The policy held on the control, or none. Only a control Tab was taken
// from holds one, as a dynamic property: looking among the dynamic names
// first spares a walk of every class's properties for each control of a card.
QVariant heldOf(const QWidget *control)
{
    return control->dynamicPropertyNames().contains(heldPolicy) ? control->property(heldPolicy) : QVariant();
}

Qt::FocusPolicy policyOf(const QWidget *control)
{
    const QVariant held = heldOf(control);
    return held.isValid() ? Qt::FocusPolicy(held.toInt()) : control->focusPolicy();
}

void collect(const QWidget *parent, QList<QWidget *> &found)
{
    for (QObject *child : parent->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control || control->isWindow())
            continue;
        if (CardGridFocus::takesTab(control))
            found << control;
        // A list on the card walks its own cards.
        if (!qobject_cast<CardGrid *>(control))
            collect(control, found);
    }
}

// Whether the widget stands in a list inside the block, below its own stop.
bool insideList(const QWidget *widget, const QWidget *block)
{
    for (const QWidget *at = widget->parentWidget(); at && at != block; at = at->parentWidget()) {
        if (qobject_cast<const CardGrid *>(at))
            return true;
    }
    return false;
}

} // namespace

namespace CardGridFocus {

bool takesTab(const QWidget *control)
{
    // Taking Tab leaves a click's focus, so a control without any focus was
    // never taken: most of a card's widgets, spared the property lookup.
    if (control->focusPolicy() == Qt::NoFocus)
        return false;
    return policyOf(control) & Qt::TabFocus;
}

bool tabLands(const QWidget *control)
{
    return (control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && !control->focusProxy()
        && control->isVisibleTo(control->window());
}

QList<QWidget *> stops(QWidget *card)
{
    QList<QWidget *> found;
    if (takesTab(card) && !card->property(ownStopPolicy).isValid())
        found << card;
    collect(card, found);
    return found;
}

QList<QWidget *> setReached(QWidget *card, bool reached)
{
    QList<QWidget *> lists;
    bool shown = false;
    for (QWidget *control : stops(card)) {
        const QVariant held = heldOf(control);
        if (reached && held.isValid()) {
            control->setProperty(heldPolicy, QVariant());
            control->setFocusPolicy(Qt::FocusPolicy(held.toInt()));
        } else if (!reached && !held.isValid()) {
            const Qt::FocusPolicy policy = control->focusPolicy();
            control->setProperty(heldPolicy, int(policy));
            control->setFocusPolicy(Qt::FocusPolicy((policy & ~Qt::TabFocus) | Qt::ClickFocus));
        }
        shown = shown || (control->isVisibleTo(card) && control->isEnabled());
        if (qobject_cast<CardGrid *>(control))
            lists << control;
    }
    // A card without a control of its own (or none shown for its record)
    // is the stop itself, so Tab and a reader still meet it.
    const QVariant own = card->property(ownStopPolicy);
    if (reached && !shown && !own.isValid()) {
        card->setProperty(ownStopPolicy, int(card->focusPolicy()));
        card->setFocusPolicy(Qt::FocusPolicy(card->focusPolicy() | Qt::TabFocus));
    } else if ((!reached || shown) && own.isValid()) {
        card->setProperty(ownStopPolicy, QVariant());
        card->setFocusPolicy(Qt::FocusPolicy(own.toInt()));
    }
    return lists;
}

QList<QWidget *> blockStops(QWidget *block)
{
    QList<QWidget *> found;
    if (!block)
        return found;
    for (QWidget *at = block->nextInFocusChain(); at && at != block; at = at->nextInFocusChain()) {
        if (block->isAncestorOf(at) && tabLands(at) && !insideList(at, block))
            found << at;
    }
    return found;
}

QWidget *stopBeside(QWidget *widget, bool next)
{
    const auto step = [next](QWidget *at) { return next ? at->nextInFocusChain() : at->previousInFocusChain(); };
    for (QWidget *at = step(widget); at && at != widget; at = step(at)) {
        if (!widget->isAncestorOf(at) && tabLands(at) && at->window() == widget->window())
            return at;
    }
    return nullptr;
}

bool keepsArrows(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QAbstractScrollArea *>(control)
        || qobject_cast<const QAbstractSpinBox *>(control) || qobject_cast<const QComboBox *>(control)
        || qobject_cast<const QAbstractSlider *>(control) || qobject_cast<const QTabBar *>(control);
}

QString positionText(int index, int count)
{
    return u"card %1 of %2"_s.arg(index + 1).arg(count);
}

void describe(QWidget *card, int index, int count)
{
    // What the card says of itself stays first; a card that re-describes
    // itself for another record drops the old position with it.
    const QString added = card->property(positionSuffix).toString();
    QString own = card->accessibleDescription();
    if (!added.isEmpty() && own.endsWith(added))
        own.chop(added.size());
    const QString position = positionText(index, count);
    const QString suffix = own.isEmpty() ? position : u", "_s + position;
    card->setProperty(positionSuffix, suffix);
    // A card re-bound at the same place says the same, and the bus hears nothing.
    setReaderDescription(card, own + suffix);
}

} // namespace CardGridFocus
