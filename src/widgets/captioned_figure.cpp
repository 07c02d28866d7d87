/*
 * Builds a caption label and a value label into one widget and gives it an accessible node that a
 * screen reader meets as a single static text. The node keeps no state of its own: each query goes
 * back to the figure for its spoken text, its value and the controls still reachable inside it.
 * The setters store the text as given, refresh the label and send a name change only when the
 * spoken text comes out different.
 */
#include "widgets/captioned_figure.h"

#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/measured_label.h"
#include "widgets/tell_reader.h"
#include "widgets/view_helpers.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>

#include <mutex>

namespace {

// One piece of text whose only children are the controls kept reachable:
// read apart, the caption and the value would be two stops, and the value
// alone says nothing.
class CaptionedFigureAccessible final : public QAccessibleWidget
{
public:
    explicit CaptionedFigureAccessible(QWidget *figure)
        : QAccessibleWidget(figure, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return figure()->spokenText();
        // The value as shown, even where setValue() was given other words to be spoken; those are
        // heard through the name.
        if (kind == QAccessible::Value)
            return figure()->value();
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return int(figure()->reachable().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> controls = figure()->reachable();
        return index >= 0 && index < controls.size() ? QAccessible::queryAccessibleInterface(controls.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // An object that is no widget casts to null, which reachable() never holds, so it gives -1
        // too.
        return child ? int(figure()->reachable().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    const CaptionedFigure *figure() const { return static_cast<const CaptionedFigure *>(widget()); }
};

QAccessibleInterface *captionedFigureInterface(const QString &className, QObject *object)
{
    // Qt asks with each class name up the inheritance chain, so a subclass of the figure is
    // matched by its base's name. Null lets other factories answer.
    if (className == QLatin1String("CaptionedFigure") && object && object->isWidgetType())
        return new CaptionedFigureAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

// A figure's value is often the service's text: it is laid out cut to the
// display length.
QLabel *label(const QString &text, const CaptionedFigure::Text &look, QWidget *parent)
{
    QLabel *made = nullptr;
    if (look.elided) {
        made = new ElidedLabel(text, parent);
    } else {
        made = new MeasuredLabel(displayText(text), parent);
    }
    // A font with no property set has an empty mask; leaving it unset keeps the label following
    // its parent's font.
    if (look.font.resolveMask())
        made->setFont(look.font);
    if (look.color.isValid())
        setTextColor(made, look.color);
    if (look.alignment)
        made->setAlignment(look.alignment);
    return made;
}

void setShown(QLabel *label, const QString &text)
{
    // Has to treat the text as label() did when it made the label: an ElidedLabel takes it whole,
    // any other gets it cut to the display length.
    if (auto *elided = qobject_cast<ElidedLabel *>(label))
        elided->setText(text);
    else
        label->setText(displayText(text));
}

} // namespace

CaptionedFigure::CaptionedFigure(const QString &caption, const QString &value, const Style &look, QWidget *parent)
    : QWidget(parent)
    , caption_(caption)
    , value_(value)
    , spoken_(value)
    , upperCase_(look.upperCaseCaption)
    , captionLabel_(label(look.upperCaseCaption ? caption.toUpper() : caption, look.caption, this))
    , valueLabel_(label(value, look.value, this))
{
    // Before any figure can be asked for its interface.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(captionedFigureInterface); });
    captionLabel_->setObjectName(QStringLiteral("figureCaption"));
    if (look.arrangement == Arrangement::byCaller)
        return;
    const bool across = look.arrangement == Arrangement::captionLeft;
    auto *layout = new QBoxLayout(across ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (look.spacing >= 0)
        layout->setSpacing(look.spacing);
    const bool valueFirst = look.arrangement == Arrangement::valueAbove;
    // The value never comes first when the two stand side by side, so the stretch of 1 always
    // falls to the caption.
    layout->addWidget(valueFirst ? valueLabel_ : captionLabel_, across ? 1 : 0, look.placement);
    layout->addWidget(valueFirst ? captionLabel_ : valueLabel_, 0, look.placement);
}

void CaptionedFigure::setCaption(const QString &caption)
{
    // Taken before anything changes: going from "Marks:" to "Marks" redraws the label but reads
    // the same, so no event is sent.
    const QString before = spokenText();
    caption_ = caption;
    setShown(captionLabel_, upperCase_ ? caption.toUpper() : caption);
    if (spokenText() == before)
        return;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    tellReader(&changed);
}

void CaptionedFigure::setValue(const QString &value, const QString &spoken)
{
    const QString before = spokenText();
    value_ = value;
    // Earlier spoken words don't outlast a new value: "30" set without any is read as "30", even
    // after "30 minutes".
    spoken_ = spoken.isEmpty() ? value : spoken;
    setShown(valueLabel_, value);
    if (spokenText() == before)
        return;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    tellReader(&changed);
}

void CaptionedFigure::keepReachable(QWidget *control)
{
    if (control && !reachable().contains(control))
        reachable_.append(control);
}

QList<QWidget *> CaptionedFigure::reachable() const
{
    QList<QWidget *> controls;
    for (const QPointer<QWidget> &control : reachable_) {
        // The pointer turns null when its control is destroyed. A control outside the figure is
        // passed over but stays listed, so it counts again once moved back in.
        if (control && isAncestorOf(control))
            controls.append(control);
    }
    return controls;
}

QString CaptionedFigure::spokenText() const
{
    // A caption shown with its colon ("Passing Marks:") is read without it.
    QString caption = caption_.trimmed();
    // Trimmed first, so a colon followed by a space is found as well.
    if (caption.endsWith(u':'))
        caption.chop(1);
    // "Passing Marks:" with "40" gives "Passing Marks: 40"; with nothing to speak, "Passing Marks"
    // alone.
    return spoken_.isEmpty() ? caption : caption + QStringLiteral(": ") + spoken_;
}
