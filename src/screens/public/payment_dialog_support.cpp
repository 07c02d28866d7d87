/*
 * Ends a paid order exactly once and lays out the dialogs' common frame. The copies of an
 * Enrollment share one finished flag, so whichever check confirms first runs the ending and the
 * others return.
 */
#include "screens/public/payment_dialog_support.h"

#include "state/auth_controller.h"

#include <QDialog>
#include <QVBoxLayout>

namespace PaymentDialogs {

QCoro::Task<> Enrollment::finish(PaymentReply reply) const
{
    // The flag is set before the first suspension, so a second confirmation arriving during the
    // sign-in is dropped too.
    if (*finished)
        co_return;
    *finished = true;
    // Copies: the dialog holding this may be deleted while the sign-in runs.
    const QPointer<QWidget> shownPage = page;
    const QPointer<QDialog> shownDialog = dialog;
    const std::function<void()> success = onSuccess;
    if (reply.token && shownPage)
        co_await authController().setSessionFromToken(*reply.token);
    // Looked at again after the wait, when the dialog may be closed or deleted.
    if (shownDialog && shownDialog->isVisible())
        shownDialog->close();
    // A page deleted during the sign-in leaves a null pointer here, and its routine is skipped.
    if (shownPage && success)
        success();
}

QVBoxLayout *dialogColumn(QDialog *dialog, const QString &objectName, const QString &title, int width,
                          const QMargins &margins, int spacing)
{
    dialog->setModal(true);
    dialog->setWindowTitle(title);
    dialog->setObjectName(objectName);
    dialog->setStyleSheet(QStringLiteral("#%1 { background: white; }").arg(objectName));
    auto *content = new QWidget;
    content->setFixedWidth(width);
    auto *outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    // Ties the dialog's size to the layout's hint, so it follows the content.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    return column;
}

OutlinedLook outlinedLook(int height)
{
    OutlinedLook look;
    look.height = height;
    return look;
}

} // namespace PaymentDialogs
