#pragma once

#include "models/checkout.h"
#include "widgets/outlined_button.h"

#include <QColor>
#include <QCoroTask>
#include <QFont>
#include <QPointer>

#include <functional>
#include <memory>

class QDialog;
class QMargins;
class QVBoxLayout;
class QWidget;

// What the two payment dialogs do alike.
namespace PaymentDialogs {

inline const QColor brandBlue{0x17, 0x54, 0xF7};

// The end of a paid order, run once per dialog: signs the buyer in with the
// reply's token while the page that opened the dialog is there, closes the
// dialog when it is still open, and then runs the page's success routine.
// Checks under way keep a copy, so a dialog closed or deleted meanwhile does
// not keep a paid buyer from being enrolled.
struct Enrollment
{
    std::shared_ptr<bool> finished = std::make_shared<bool>(false);
    QPointer<QWidget> page;
    QPointer<QDialog> dialog;
    std::function<void()> onSuccess;

    // False once a confirmation has been taken; later ones are dropped.
    bool pending() const { return !*finished; }
    QCoro::Task<> finish(PaymentReply reply) const;
};

// Makes the dialog a white modal one around a column `width` wide that is
// as tall as its content, which grows with a message or an attachment and
// shrinks again; returns the column.
QVBoxLayout *dialogColumn(QDialog *dialog, const QString &objectName, const QString &title, int width,
                          const QMargins &margins, int spacing);

// The dialogs' outlined buttons: the outline in the full colour, a faint tint
// of it under the pointer, and a fixed height.
OutlinedLook outlinedLook(int height);

} // namespace PaymentDialogs
