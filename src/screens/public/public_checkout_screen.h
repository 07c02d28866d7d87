#pragma once

#include "portal_switch.h"
#include "models/checkout.h"
#include "screens/public/course_detail_rules.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class BusyButton;
class Banner;
class FormField;
class QDialog;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace CheckoutViews {
class GatewayOption;
}

// The page on which a visitor buys one course, which creates their student
// account: the mobile number becomes the login ID and the area PIN the login
// PIN. It loads which payment methods the service offers, asks for the
// buyer's details, places the order and runs the flow the reply names: one of
// the two QR dialogs, or the card confirmation. Every flow ends in the same
// success step, which opens the student portal in place of every page.
class PublicCheckoutScreen : public QWidget
{
    Q_OBJECT

public:
    using Request = CourseDetailRules::CheckoutRequest;

    explicit PublicCheckoutScreen(Request request, QWidget *parent = nullptr);
    ~PublicCheckoutScreen() override;

    const Request &request() const { return request_; }
    bool loading() const { return view_->phase() == AsyncViewBase::Phase::loading; }
    AsyncViewBase *asyncView() const { return view_; }
    bool busy() const { return busy_; }
    const QString &selectedMethod() const { return selectedMethod_; }

private:
    struct FieldCheck
    {
        FormField *field;
        QLabel *helper;
        std::optional<QString> (*rule)(const QString &);
        std::optional<QString> message;
    };

    // Never fails: without the details the page works with its starting values.
    static QCoro::Task<CheckoutDetails> loadCheckoutDetails(int courseId);
    void applyDetails(const CheckoutDetails &details);
    // Keeps the inputs hidden on the screen itself while no page shows them.
    void parkInputs();
    QWidget *buildBody(const CheckoutDetails &details);
    QWidget *buildAccountCard();
    QWidget *buildMethodsCard();
    QWidget *buildSummaryCard();
    FormField *buildField(QLineEdit *input, const QString &caption, const QString &hint, const QString &helper,
                          std::optional<QString> (*rule)(const QString &));
    void selectMethod(const QString &key);

    bool validate();
    QCoro::Task<> submitCheckout();
    QCoro::Task<> confirmCard(QString gatewayOrderId, int orderId);
    void onEnrollmentSuccess();
    void showPaytmDialog(int orderId, const QString &gatewayOrderId, const QString &qrImageUrl, const QString &upiLink,
                         double amount);
    void showCustomQrDialog(int orderId, const QString &qrImageUrl, const QString &upiId, double amount);
    // Keeps the portal switch to this page while a payment dialog is open.
    void holdPortalForDialog(QDialog *dialog);
    // Shows the state in the views.
    void refresh();

    Request request_;
    bool busy_ = false;
    std::optional<QString> error_;
    QString selectedMethod_ = QStringLiteral("paytm");
    QStringList enabledMethods_;
    // The success step runs once, whatever calls it again.
    bool enrolled_ = false;
    // Held from a payment call until the portal opens, so the sign-in that
    // the call brings does not build a second portal.
    std::unique_ptr<PortalSwitch::Claim> claim_;

    QLineEdit *name_;
    QLineEdit *mobile_;
    QLineEdit *pin_;
    QVBoxLayout *page_;
    AsyncView<CheckoutDetails> *view_ = nullptr;
    QList<FieldCheck> checks_;
    QList<CheckoutViews::GatewayOption *> options_;
    Banner *errorBox_ = nullptr;
    BusyButton *pay_ = nullptr;
};
