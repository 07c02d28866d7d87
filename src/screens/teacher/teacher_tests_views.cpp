/*
 * Builds the push buttons of the teacher's test pages and a confirmation dialog made from the same
 * button functions, so a change to their look reaches the dialog too. The filled and text buttons
 * come back without a parent, and the caller's layout or widget has to take them over. The
 * dialog's answer leaves through accept or reject, after which it deletes itself; pointers to it
 * or its buttons must not be used past that.
 */
#include "screens/teacher/teacher_tests_views.h"

#include "theme/fonts.h"
#include "widgets/outlined_button.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace TeacherTestsViews {

QPushButton *filledButton(const QString &icon, const QString &label, QColor fill, int height)
{
    auto *button = new QPushButton(label);
    button->setAccessibleName(label);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(height);
    button->setFont(Fonts::inter(13, QFont::Bold));
    if (!icon.isEmpty())
        button->setIcon(QIcon(iconOf(icon, 17, Qt::white)));
    // The hover colour divides the fill's brightness by 1.12: for rose the strongest channel falls
    // from 225 to about 201.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 10px;"
                                         " padding: 0 14px; outline: none; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:focus { border: 2px solid #93C5FD; }")
                              .arg(fill.name(), fill.darker(112).name()));
    return button;
}

QPushButton *outlinedButton(const QString &icon, const QString &label, QColor color, int height)
{
    // A local copy, so the size and height set here touch no other button.
    OutlinedLook look = testPageOutlinedLook();
    look.fontSize = 13;
    look.height = height;
    // The leading :: names the global function, not this one of the same name, whose last
    // parameter is an int height.
    return ::outlinedButton(icon, label, color, look);
}

QPushButton *textButton(const QString &icon, const QString &label, QColor color)
{
    auto *button = new QPushButton(label);
    button->setAccessibleName(label);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Fonts::inter(12.5, QFont::Bold));
    if (!icon.isEmpty())
        button->setIcon(QIcon(iconOf(icon, 16, color)));
    // HexArgb keeps the tint's alpha, which a plain name() drops.
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; padding: 6px 8px;"
                                         " border-radius: 8px; outline: none; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:focus { border: 1px solid %1; }")
                              .arg(color.name(), faded(color, 0.08).name(QColor::HexArgb)));
    return button;
}

ConfirmDialog::ConfirmDialog(const QString &title, const QString &text, const QString &confirm, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("confirmDialog"));
    setWindowTitle(title);
    setModal(true);
    // Needs a dialog created with new, as closing deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(360);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(12);
    QLabel *heading = plainLabel(title, Fonts::inter(17, QFont::ExtraBold), ink);
    heading->setObjectName(QStringLiteral("confirmTitle"));
    column->addWidget(heading);
    QLabel *body = plainLabel(text, Fonts::inter(13.5), QColor(0x475569));
    body->setObjectName(QStringLiteral("confirmText"));
    // Long text grows downwards; at the least width it has 360 - 24 - 24 = 312 pixels.
    body->setWordWrap(true);
    column->addWidget(body);
    column->addSpacing(6);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    cancel_ = textButton(QString(), QStringLiteral("Cancel"), grey);
    cancel_->setObjectName(QStringLiteral("confirmCancel"));
    // Escape and closing the window end in reject as well.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(cancel_);
    confirm_ = filledButton(QString(), confirm, rose, 38);
    confirm_->setObjectName(QStringLiteral("confirmAccept"));
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
    actions->addWidget(confirm_);
    // Only here do the two buttons get the dialog as their parent, since the row had none before.
    column->addLayout(actions);
}

} // namespace TeacherTestsViews
