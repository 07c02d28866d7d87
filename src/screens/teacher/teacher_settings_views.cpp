/*
 * Supplies the pieces of the settings page: address fields that rearrange by width, a painted
 * radio tile, and functions that make fields, pills and cards. AddressPlaces moves the same three
 * fields between two layouts as its width crosses rowFrom, so typed text and focus stay with the
 * one set of inputs. MethodTile keeps its choice in the button's checked flag, from which
 * paintEvent picks colours and icon. The functions keep no state and leave it to the caller to
 * place what they return.
 */
#include "screens/teacher/teacher_settings_views.h"

#include "theme/fonts.h"
#include "widgets/boxed_field.h"
#include "widgets/card_container.h"
#include "widgets/form_field.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace TeacherSettingsViews {

namespace {

const QColor border(0xE2E8F0);

} // namespace

AddressPlaces::AddressPlaces(FormField *city, FormField *state, FormField *pinCode, const QString &example, QWidget *parent)
    : QWidget(parent)
    , city_(city)
    , state_(state)
    , pinCode_(pinCode)
    , example_(example)
    , grid_(new QGridLayout(this))
{
    setObjectName(QStringLiteral("addressPlaces"));
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(10);
    grid_->setVerticalSpacing(10);
    // Begins as a row before any width is known; the first resize corrects it if needed.
    arrange(true);
}

void AddressPlaces::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // At 480 pixels the three fields share a row, at 479 they stack.
    arrange(event->size().width() >= rowFrom);
}

void AddressPlaces::arrange(bool wide)
{
    // An empty wide_ equals neither value, so the constructor's call goes through. Later a resize
    // from 700 to 600 pixels stays a row and returns here.
    if (wide_ == wide)
        return;
    // Set before the grid is touched, so a resize caused by the rearranging finds the new state
    // and stops above.
    wide_ = wide;
    // Taking a field out of the grid neither hides nor deletes it. On the first call none is in
    // the grid yet, and removing does nothing.
    grid_->removeWidget(city_);
    grid_->removeWidget(state_);
    grid_->removeWidget(pinCode_);
    // A grid keeps its column stretches when the widgets leave. Without this reset, column 1 would
    // still claim half the width in the stacked layout.
    for (int column = 0; column < 3; ++column)
        grid_->setColumnStretch(column, 0);
    QLineEdit *postal = pinCode_->lineEdit();
    if (wide) {
        pinCode_->setCaption(QStringLiteral("PIN"));
        if (postal)
            postal->setPlaceholderText(example_);
        pinCode_->setFixedWidth(120);
        grid_->addWidget(city_, 0, 0);
        grid_->addWidget(state_, 0, 1);
        grid_->addWidget(pinCode_, 0, 2);
        grid_->setColumnStretch(0, 1);
        grid_->setColumnStretch(1, 1);
    } else {
        pinCode_->setCaption(QStringLiteral("POSTAL PIN"));
        if (postal)
            postal->setPlaceholderText(QStringLiteral("e.g. ") + example_);
        // Undoes both halves of setFixedWidth(120), which sets the minimum and the maximum; the
        // stacked field can then fill the column.
        pinCode_->setMinimumWidth(0);
        pinCode_->setMaximumWidth(QWIDGETSIZE_MAX);
        grid_->addWidget(city_, 0, 0);
        grid_->addWidget(state_, 1, 0);
        grid_->addWidget(pinCode_, 2, 0);
        grid_->setColumnStretch(0, 1);
    }
}

// Being checkable, a tile can toggle itself on a click. Nothing here ties it to the other tiles,
// so whoever owns them keeps the choice single through setChosen.
MethodTile::MethodTile(const QString &label, const QString &method, QWidget *parent)
    : PaintedButton(parent)
    , label_(label)
    , method_(method)
{
    setObjectName(QStringLiteral("payoutMethodTile"));
    setAccessibleName(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MethodTile::setChosen(bool chosen)
{
    setChecked(chosen);
    update();
}

QSize MethodTile::sizeHint() const
{
    const QFontMetrics metrics(Fonts::inter(12.5, QFont::Bold));
    // Left margin, icon, gap and right margin around the label: a label 100 pixels wide asks for
    // 158. The font must match the one in paintEvent, or the label could be cut short at its
    // preferred width.
    return {metrics.horizontalAdvance(label_) + 14 + 20 + 10 + 14, 48};
}

QSize MethodTile::minimumSizeHint() const
{
    // At 80 pixels the text has 80 - 44 - 10 = 26 left, so paintEvent shortens the label with an
    // ellipsis.
    return {80, 48};
}

void MethodTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool chosen = isChecked();
    const qreal line = chosen ? 1.5 : 1;
    // A pen is centred on its path, so the box is inset by half the line, 0.75 when chosen and 0.5
    // otherwise; the outer half of the border would be clipped without it.
    const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    painter.setPen(QPen(chosen ? accent : border, line));
    painter.setBrush(chosen ? faded(accent, 0.06) : QColor(0xF8FAFC));
    painter.drawRoundedRect(box, 12, 12);
    const int icon = 20;
    painter.drawPixmap(14, (height() - icon) / 2,
                       iconOf(chosen ? QStringLiteral("radio_button_checked_rounded") : QStringLiteral("radio_button_unchecked_rounded"),
                              icon, chosen ? accent : QColor(0x94A3B8)));
    painter.setFont(Fonts::inter(12.5, QFont::Bold));
    painter.setPen(chosen ? accent : slate);
    const QRect text(14 + icon + 10, 0, width() - (14 + icon + 10) - 10, height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(painter.font()).elidedText(label_, Qt::ElideRight, text.width()));
    paintFocusRing(painter, QRectF(rect()), 12, accent);
}

QWidget *settingsField(const QString &label, QLineEdit *input, const QString &hint, const FieldOptions &options)
{
    input->setPlaceholderText(hint);
    input->setFont(options.isMono ? Fonts::mono(13, QFont::Bold) : Fonts::inter(13, QFont::Medium));
    if (options.isNumber)
        input->setInputMethodHints(Qt::ImhDigitsOnly);
    input->setEnabled(options.enabled);
    // Appended, because setting the rule alone would drop the style the input already carries.
    if (!options.enabled)
        input->setStyleSheet(input->styleSheet() + QStringLiteral(" QLineEdit:disabled { color: #64748B; }"));
    FormField *boxed = BoxedField::make(label.toUpper(), input, 42, options.enabled ? QColor() : QColor(0xF1F5F9));
    // Long captions wrap rather than widen a narrow row past the window.
    for (QLabel *caption : boxed->findChildren<QLabel *>()) {
        if (caption->buddy() == input)
            caption->setWordWrap(true);
    }
    if (options.helperText.isEmpty())
        return boxed;
    auto *holder = new QWidget;
    auto *lines = new QVBoxLayout(holder);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(5);
    lines->addWidget(boxed);
    lines->addWidget(BoxedField::note(options.helperText));
    return holder;
}

QWidget *pair(QWidget *left, QWidget *right, int spacing)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // Top alignment keeps both boxes level when one side is taller, as with a helper text under
    // it.
    layout->addWidget(left, 1, Qt::AlignTop);
    layout->addWidget(right, 1, Qt::AlignTop);
    return row;
}

QFont sectionCaption()
{
    return Fonts::spaced(Fonts::inter(10.5, QFont::ExtraBold), 0.6);
}

QWidget *pill(const QString &text, const QColor &color, bool withDot)
{
    auto *shown = new Panel(PanelLook{faded(color, 0.1), faded(color, 0.25), 12}, QMargins(10, 4, 10, 4));
    // Fixed both ways, so a layout cannot stretch the pill beyond its text.
    shown->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    if (withDot)
        row->addWidget(roundDot(7, color), 0, Qt::AlignVCenter);
    QLabel *label = plainLabel(text, Fonts::inter(10.5, QFont::ExtraBold), color);
    label->setObjectName(QStringLiteral("pillText"));
    row->addWidget(label);
    shown->column()->addLayout(row);
    return shown;
}

QWidget *whiteCard(QWidget *content, const QString &name, const QColor &cardBorder)
{
    // The default border is an invalid QColor, which selects the CardContainer below. A given
    // colour, such as the logout card's, needs a Panel, which takes its border colour and margins
    // here.
    if (cardBorder.isValid()) {
        auto *card = new Panel(PanelLook{Qt::white, cardBorder, 24}, QMargins(22, 20, 22, 20));
        card->setObjectName(name);
        card->column()->addWidget(content);
        return card;
    }
    auto *card = new CardContainer(content, 24);
    card->setCornerRadius(24);
    card->setObjectName(name);
    return card;
}

QLabel *title(const QString &text, double size)
{
    return wrappedLabel(text, Fonts::outfit(size, QFont::Black), dark);
}

} // namespace TeacherSettingsViews
