#include "screens/public/payment_dialog_support.h"

#include "screens/public/payment_dialog_rules.h"
#include "state/auth_controller.h"
#include "theme/fonts.h"
#include "theme/icons.h"

#include <QDialog>
#include <QFontDatabase>
#include <QPushButton>

namespace PaymentDialogs {

QCoro::Task<> Enrollment::finish(Json::Object reply) const
{
    if (*finished)
        co_return;
    *finished = true;
    // Copies: the dialog holding this may be deleted while the sign-in runs.
    const QPointer<QWidget> shownPage = page;
    const QPointer<QDialog> shownDialog = dialog;
    const std::function<void()> success = onSuccess;
    if (const std::optional<QString> token = PaymentDialogRules::sessionToken(reply); token && shownPage)
        co_await authController().setSessionFromToken(*token);
    if (shownDialog && shownDialog->isVisible())
        shownDialog->close();
    if (shownPage && success)
        success();
}

QFont mono(double pixelSize, int weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(QFont::Weight(weight));
    return font;
}

QPushButton *outlinedButton(const QString &iconName, const QString &label, const QColor &color, int height)
{
    auto *button = new QPushButton(Icons::icon(iconName, color), label);
    button->setIconSize(QSize(18, 18));
    button->setFont(Fonts::inter(14, QFont::Bold));
    button->setFixedHeight(height);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: white; border: 1.5px solid %1;"
                                         " border-radius: 12px; padding: 0 14px; }"
                                         " QPushButton:hover { background: %2; }"
                                         " QPushButton:focus { border-width: 2px; }")
                              .arg(color.name(), QColor(color.red(), color.green(), color.blue(), 20).name(QColor::HexArgb)));
    return button;
}

} // namespace PaymentDialogs
