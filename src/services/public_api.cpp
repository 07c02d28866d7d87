/*
 * Makes the requests behind the public pages and the checkout. A method builds its path and query,
 * or a body, then passes them to Facade with a reader that turns the reply's object into the
 * record the task completes with. The class keeps nothing between calls, so the caller carries
 * order and payment ids from one checkout step to the next. Parameters are taken by value because
 * a coroutine keeps them in its frame while it is suspended, where a reference could outlive its
 * target.
 */
#include "services/public_api.h"

#include "config.h"
#include "utils/json_fields.h"

#include "services/facade_support.h"
#include "utils/url_encoding.h"

#include <utility>

QCoro::Task<PublicHome> PublicApi::home(std::optional<QString> mediumSlug)
{
    QString path = QStringLiteral("/home");
    // Encoding keeps the slug one query value: "a&b" goes out as "a%26b" and cannot start a second
    // parameter.
    if (mediumSlug)
        path += QStringLiteral("?medium=") + encodeComponent(*mediumSlug);
    co_return co_await Facade::get(path, &PublicHome::fromJson);
}

QCoro::Task<CourseCatalogue> PublicApi::courses(std::optional<int> mediumId, QString search)
{
    // With medium 3 and the search "algebra" the address is
    // /courses?medium_id=3&search=algebra&page=1. The page is fixed, so a caller cannot ask for a
    // later one.
    QueryParams params;
    if (mediumId)
        params.push_back({QStringLiteral("medium_id"), QString::number(*mediumId)});
    if (!search.isEmpty())
        params.push_back({QStringLiteral("search"), search});
    params.push_back({QStringLiteral("page"), QStringLiteral("1")});
    co_return co_await Facade::get(QStringLiteral("/courses") + componentQuery(params),
                                   [](const Json::Object &reply) { return CourseCatalogue::fromJson(reply); });
}

QCoro::Task<std::optional<CourseDetail>> PublicApi::courseDetail(QString key)
{
    // An empty key throws here, inside the coroutine, so the caller meets the failure when it
    // awaits the task, not at the call.
    const QString path = QStringLiteral("/courses/") + pathSegment(key);
    co_return co_await Facade::get(path, [](const Json::Object &reply) { return CourseDetail::fromReply(reply); });
}

QCoro::Task<ArticleList> PublicApi::articles(QString category, QString search)
{
    QueryParams params;
    if (!search.isEmpty())
        params.push_back({QStringLiteral("search"), search});
    // The match is exact and case-sensitive: "All" is added as a category, and so is an empty
    // text.
    if (category != QLatin1String("all"))
        params.push_back({QStringLiteral("category"), category});
    params.push_back({QStringLiteral("page"), QStringLiteral("1")});
    co_return co_await Facade::get(QStringLiteral("/articles") + componentQuery(params), &ArticleList::fromJson);
}

QCoro::Task<ArticleDetail> PublicApi::articleDetail(QString key)
{
    const QString path = QStringLiteral("/articles/") + pathSegment(key);
    co_return co_await Facade::get(path, &ArticleDetail::fromJson);
}

QCoro::Task<AboutPage> PublicApi::about()
{
    co_return co_await Facade::get(QStringLiteral("/pages/about"), &AboutPage::fromJson);
}

QCoro::Task<QList<FaqEntry>> PublicApi::faqs()
{
    co_return co_await Facade::get(QStringLiteral("/pages/faqs"),
                                   [](const Json::Object &reply) { return Json::listOf<FaqEntry>(reply, "faqs"); });
}

QCoro::Task<ContactDetails> PublicApi::contact()
{
    co_return co_await Facade::get(QStringLiteral("/pages/contact"), [](const Json::Object &reply) {
        // Null means the reply has no contact; the details are then read from an empty object
        // instead of failing here.
        const Json::Object *details = Json::object(reply, "contact");
        return ContactDetails::fromJson(details ? *details : Json::Object());
    });
}

QCoro::Task<ContactReceipt> PublicApi::submitContact(ContactEnquiry enquiry)
{
    Json::Object body;
    body["name"] = Json::value(enquiry.name);
    body["mobile"] = Json::value(enquiry.mobile);
    // The other four texts go out even when empty, so checking them is up to the caller.
    if (!enquiry.email.isEmpty())
        body["email"] = Json::value(enquiry.email);
    body["subject"] = Json::value(enquiry.subject);
    body["message"] = Json::value(enquiry.message);
    co_return co_await Facade::post(QStringLiteral("/pages/contact"), std::move(body), &ContactReceipt::fromJson);
}

QCoro::Task<RoadmapPage> PublicApi::roadmap(QString slug, std::optional<QString> childSlug)
{
    QString path = QStringLiteral("/roadmap/") + pathSegment(slug);
    // An empty child has to be skipped, since pathSegment refuses an empty segment. The slugs are
    // encoded one by one and joined afterwards, so "a" and "b" give /roadmap/a/b, while a slash
    // inside a slug adds no level.
    if (childSlug && !childSlug->isEmpty())
        path += QLatin1Char('/') + pathSegment(*childSlug);
    co_return co_await Facade::get(path, &RoadmapPage::fromJson);
}

QCoro::Task<CheckoutDetails> PublicApi::checkoutDetails(int courseId)
{
    co_return co_await Facade::get(QStringLiteral("/checkout/") + QString::number(courseId),
                                   [](const Json::Object &reply) { return CheckoutDetails::fromJson(reply); });
}

QCoro::Task<PlacedOrder> PublicApi::createOrder(OrderRequest order)
{
    Json::Object body;
    body["name"] = Json::value(order.name);
    body["mobile"] = Json::value(order.mobile);
    body["pin_code"] = Json::value(order.pinCode);
    if (!order.gateway.isEmpty())
        body["gateway"] = Json::value(order.gateway);
    // The course id goes into the path and not the body: course 12 is posted to
    // /checkout/12/order.
    co_return co_await Facade::post(QStringLiteral("/checkout/") + QString::number(order.courseId) + QStringLiteral("/order"),
                                    std::move(body), [](const Json::Object &reply) { return PlacedOrder::fromJson(reply); });
}

QCoro::Task<PaymentReply> PublicApi::verifyPayment(int orderId, QString gatewayOrderId, QString paymentId)
{
    Json::Object body;
    body["order_id"] = orderId;
    body["razorpay_order_id"] = Json::value(gatewayOrderId);
    body["razorpay_payment_id"] = Json::value(paymentId);
    body["payment_method"] = "app_online_razorpay";
    body["razorpay_signature"] = Json::value(Config::paymentSignatureMarker());
    co_return co_await Facade::post(QStringLiteral("/checkout/verify"), std::move(body),
                                    [](const Json::Object &reply) { return PaymentReply::fromJson(reply); });
}

QCoro::Task<PaymentReply> PublicApi::checkPaytmStatus(int orderId, QString paytmOrderId)
{
    Json::Object body;
    body["order_id"] = orderId;
    body["paytm_order_id"] = Json::value(paytmOrderId);
    co_return co_await Facade::post(QStringLiteral("/checkout/paytm/status"), std::move(body),
                                    [](const Json::Object &reply) { return PaymentReply::fromJson(reply); });
}

QCoro::Task<PaymentReply> PublicApi::submitCustomQr(CustomQrSubmission submission)
{
    const QString path = QStringLiteral("/checkout/custom-qr/submit");
    const auto read = [](const Json::Object &reply) { return PaymentReply::fromJson(reply); };
    const std::optional<PickedFile> &proof = submission.proof;
    // A proof without bytes or without a name is dropped and the UTR number is submitted alone, so
    // a caller that insists on a proof has to check it first.
    if (!proof || proof->bytes.isEmpty() || proof->filename.isEmpty()) {
        Json::Object body;
        body["order_id"] = submission.orderId;
        body["utr_number"] = Json::value(submission.utrNumber);
        co_return co_await Facade::post(path, std::move(body), read);
    }
    // A form carries text, so order 42 is sent as "42" here and as the number 42 in the JSON body
    // above.
    FormFields fields{{QStringLiteral("order_id"), QString::number(submission.orderId)},
                      {QStringLiteral("utr_number"), submission.utrNumber}};
    // The field name is set here, whatever name the proof was picked for.
    QList<PickedFile> files{{QStringLiteral("proof_image"), proof->filename, proof->bytes}};
    co_return co_await Facade::postMultipart(path, std::move(fields), std::move(files), read);
}
