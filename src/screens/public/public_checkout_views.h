#pragma once

// The checkout page's own views: the numbered section card, a row of the
// order summary and the selectable card of one payment method.

#include "screens/public/checkout_rules.h"
#include "widgets/painted_button.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace CheckoutViews {

inline const QColor brandBlue{0x17, 0x54, 0xF7};
inline const QColor ink{0x0F, 0x17, 0x2A};
inline const QColor slate{0x64, 0x74, 0x8B};
inline const QColor green{0x05, 0x96, 0x69};
inline const QColor rose{0xE1, 0x1D, 0x48};
inline const QColor line{0xE2, 0xE8, 0xF0};

// The green strip with the lock above the form.
QWidget *secureStrip();
// A card headed by a small square badge with the number and the heading.
QWidget *stepCard(int number, const QString &heading, QWidget *content);
// One row of the summary: the label on the left, the value on the right.
QWidget *priceRow(const QString &label, const QString &value, const QColor &color = ink);

// The card of one payment method; a click anywhere selects it.
class GatewayOption : public PaintedButton
{
    Q_OBJECT

public:
    explicit GatewayOption(const CheckoutRules::PaymentMethod &method, QWidget *parent = nullptr);

    QString key() const { return key_; }
    bool selected() const { return selected_; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString key_;
    bool selected_ = false;
    QLabel *radio_;
};

} // namespace CheckoutViews
