#include "widgets/drop_down.h"

#include "widgets/row_actions.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>

#include <mutex>

namespace {

// The label whose buddy the widget is: a caption may stand a few levels up,
// beside the box that holds the editor.
QString captionOf(const QWidget *widget)
{
    for (const QWidget *at = widget->parentWidget(); at; at = at->parentWidget()) {
        for (const QLabel *label : at->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (label->buddy() == widget)
                return label->text();
        }
        if (at->isWindow())
            break;
    }
    return QString();
}

class DropDownAccessible final : public QAccessibleWidget
{
public:
    explicit DropDownAccessible(QWidget *dropDown)
        : QAccessibleWidget(dropDown, QAccessible::ComboBox)
    {
    }

    // The list, and the line edit of an editable drop-down.
    int childCount() const override { return dropDown()->isEditable() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(static_cast<DropDown *>(widget())->list());
        if (index == 1 && dropDown()->isEditable())
            return QAccessible::queryAccessibleInterface(dropDown()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == dropDown()->view())
            return 0;
        if (dropDown()->isEditable() && child->object() == dropDown()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    // The caption and the chosen item ("Medium: Hindi"). On Linux the bridge
    // passes on no value for a combo box and, when the item changes, sends
    // the name anew: the name must hold the item to be heard at all.
    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name: {
            QString caption = widget()->accessibleName().isEmpty() ? captionOf(widget()) : widget()->accessibleName();
            const QString item = current();
            if (caption.isEmpty() || item.isEmpty())
                return caption.isEmpty() ? item : caption;
            if (!caption.endsWith(u':'))
                caption += u':';
            return caption + u' ' + item;
        }
        case QAccessible::Value:
            return current();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = dropDown()->view()->isVisible();
        state.editable = dropDown()->isEditable();
        return state;
    }

    // The name holds the caption already: a label read beside it would say it twice.
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<std::pair<QAccessibleInterface *, QAccessible::Relation>> kept;
        for (const auto &relation : QAccessibleWidget::relations(match)) {
            if (relation.second != QAccessible::Label)
                kept << relation;
        }
        return kept;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names = QStringList{showMenuAction(), pressAction(), increaseAction(), decreaseAction()} + names;
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (!widget()->isEnabled())
            return;
        if (actionName == showMenuAction() || actionName == pressAction()) {
            if (dropDown()->view()->isVisible())
                dropDown()->hidePopup();
            else
                dropDown()->showPopup();
        } else if (actionName == increaseAction() || actionName == decreaseAction()) {
            // The arrow key itself, so the step skips disabled items and
            // emits activated() exactly as the keyboard does.
            QKeyEvent key(QEvent::KeyPress, actionName == increaseAction() ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            QCoreApplication::sendEvent(widget(), &key);
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

private:
    QComboBox *dropDown() const { return static_cast<QComboBox *>(widget()); }
    QString current() const { return dropDown()->isEditable() ? dropDown()->lineEdit()->text() : dropDown()->currentText(); }
};

QAccessibleInterface *dropDownInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("DropDown") && object && object->isWidgetType())
        return new DropDownAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

DropDown::DropDown(QWidget *parent)
    : QComboBox(parent)
{
    // Before any drop-down can be asked for its interface.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(dropDownInterface); });
    // Focus comes by Tab or a click, never by a wheel passing over it.
    setFocusPolicy(Qt::StrongFocus);
}

QAbstractItemView *DropDown::list() const
{
    // Made on first use, as the list itself is: most drop-downs are never opened.
    QAbstractItemView *items = view();
    if (!RowActions::forView(items)) {
        auto *self = const_cast<DropDown *>(this);
        // A reader's press on an item chooses it as a click does; while the
        // list is closed its items read as not shown.
        RowActions::attach(items, [self](const QModelIndex &index) {
            if (!index.isValid())
                return;
            self->setCurrentIndex(index.row());
            self->hidePopup();
            Q_EMIT self->activated(index.row());
            Q_EMIT self->textActivated(self->itemText(index.row()));
        });
    }
    return items;
}

void DropDown::wheelEvent(QWheelEvent *event)
{
    // A wheel passing over it while the page scrolls goes on to the page,
    // rather than changing the choice unseen.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void DropDown::showPopup()
{
    list();
    QComboBox::showPopup();
}
