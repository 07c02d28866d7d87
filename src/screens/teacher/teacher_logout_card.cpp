/*
 * Lays out the logout row and runs the sign-out as a coroutine started by the button. The page
 * changes after the controller's logout has finished, and just if the card still exists by then.
 */
#include "screens/teacher/teacher_logout_card.h"

#include "area_links.h"
#include "screens/teacher/teacher_settings_views.h"
#include "state/auth_controller.h"
#include "theme/fonts.h"
#include "widgets/elided_label.h"
#include "widgets/navigation_stack.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace TeacherSettingsViews;

TeacherLogoutCard::TeacherLogoutCard(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(iconTile(QStringLiteral("logout_rounded"), 40, 20, QColor(0xFEF2F2), red, 12), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(elidedLabel(QStringLiteral("Faculty Logout"), Fonts::outfit(14, QFont::Black), dark));
    texts->addWidget(elidedLabel(QStringLiteral("End your active instructor session"), Fonts::inter(11.5), grey));
    // The texts take the spare width and elide when it runs short, so the button keeps its place
    // at the right.
    row->addLayout(texts, 1);
    auto *button = new QPushButton(QStringLiteral("Logout"));
    button->setObjectName(QStringLiteral("logoutButton"));
    button->setAccessibleName(QStringLiteral("Logout"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Fonts::inter(12.5, QFont::ExtraBold));
    button->setStyleSheet(QStringLiteral("QPushButton { background: #DC2626; color: white; border: none; border-radius: 10px;"
                                         " padding: 8px 18px; }"
                                         " QPushButton:hover { background: #B91C1C; }"
                                         " QPushButton:focus { border: 2px solid #7F1D1D; }"));
    // The returned task is dropped, which does not stop it: a QCoro task starts at once and runs
    // on by itself.
    connect(button, &QAbstractButton::clicked, this, [this] { logout(); });
    button_ = button;
    row->addWidget(button, 0, Qt::AlignVCenter);
}

QCoro::Task<> TeacherLogoutCard::logout()
{
    // The card can be destroyed while the logout is awaited, so the guard is tested before `this`
    // is used again.
    QPointer<TeacherLogoutCard> self(this);
    co_await authController().logout();
    if (!self)
        co_return;
    // Outside a navigation stack there is nothing to replace, and the logout ends here.
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->replaceAll(AreaLinks::login());
}
