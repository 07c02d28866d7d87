#include "services/public_api.h"

#include "config.h"

#include "services/api_client.h"
#include "services/facade_support.h"
#include "utils/url_encoding.h"

#include <utility>

QCoro::Task<Json::Object> PublicApi::home(std::optional<QString> mediumSlug)
{
    QString path = QStringLiteral("/home");
    if (mediumSlug)
        path += QStringLiteral("?medium=") + encodeComponent(*mediumSlug);
    co_return co_await ApiClient::instance().get(path);
}

QCoro::Task<Json::Object> PublicApi::courses(std::optional<int> mediumId, QString search)
{
    QueryParams params;
    if (mediumId)
        params.push_back({QStringLiteral("medium_id"), QString::number(*mediumId)});
    if (!search.isEmpty())
        params.push_back({QStringLiteral("search"), search});
    params.push_back({QStringLiteral("page"), QStringLiteral("1")});
    co_return co_await ApiClient::instance().get(QStringLiteral("/courses") + componentQuery(params));
}

QCoro::Task<Json::Object> PublicApi::courseDetail(QString key)
{
    const QString path = QStringLiteral("/courses/") + pathSegment(key);
    co_return co_await ApiClient::instance().get(path);
}

QCoro::Task<ArticleList> PublicApi::articles(QString category, QString search)
{
    QueryParams params;
    if (!search.isEmpty())
        params.push_back({QStringLiteral("search"), search});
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
        const Json::Object *details = Json::object(reply, "contact");
        return ContactDetails::fromJson(details ? *details : Json::Object());
    });
}

QCoro::Task<ContactReceipt> PublicApi::submitContact(ContactEnquiry enquiry)
{
    Json::Object body;
    body["name"] = Json::value(enquiry.name);
    body["mobile"] = Json::value(enquiry.mobile);
    if (!enquiry.email.isEmpty())
        body["email"] = Json::value(enquiry.email);
    body["subject"] = Json::value(enquiry.subject);
    body["message"] = Json::value(enquiry.message);
    co_return co_await Facade::post(QStringLiteral("/pages/contact"), std::move(body), &ContactReceipt::fromJson);
}

QCoro::Task<RoadmapPage> PublicApi::roadmap(QString slug, std::optional<QString> childSlug)
{
    QString path = QStringLiteral("/roadmap/") + pathSegment(slug);
    if (childSlug && !childSlug->isEmpty())
        path += QLatin1Char('/') + pathSegment(*childSlug);
    co_return co_await Facade::get(path, &RoadmapPage::fromJson);
}

QCoro::Task<Json::Object> PublicApi::checkoutDetails(int courseId)
{
    co_return co_await ApiClient::instance().get(QStringLiteral("/checkout/") + QString::number(courseId));
}

QCoro::Task<Json::Object> PublicApi::createOrder(int courseId, QString gateway, QString mobile, QString name,
                                                 QString pinCode)
{
    Json::Object body;
    body["name"] = Json::value(name);
    body["mobile"] = Json::value(mobile);
    body["pin_code"] = Json::value(pinCode);
    if (!gateway.isEmpty())
        body["gateway"] = Json::value(gateway);
    co_return co_await ApiClient::instance().post(
        QStringLiteral("/checkout/") + QString::number(courseId) + QStringLiteral("/order"), std::move(body));
}

QCoro::Task<Json::Object> PublicApi::verifyPayment(int orderId, QString gatewayOrderId, QString paymentId)
{
    Json::Object body;
    body["order_id"] = orderId;
    body["razorpay_order_id"] = Json::value(gatewayOrderId);
    body["razorpay_payment_id"] = Json::value(paymentId);
    body["payment_method"] = "app_online_razorpay";
    body["razorpay_signature"] = Json::value(Config::paymentSignatureMarker());
    co_return co_await ApiClient::instance().post(QStringLiteral("/checkout/verify"), std::move(body));
}

QCoro::Task<Json::Object> PublicApi::checkPaytmStatus(int orderId, QString paytmOrderId)
{
    Json::Object body;
    body["order_id"] = orderId;
    body["paytm_order_id"] = Json::value(paytmOrderId);
    co_return co_await ApiClient::instance().post(QStringLiteral("/checkout/paytm/status"), std::move(body));
}

QCoro::Task<Json::Object> PublicApi::submitCustomQr(int orderId, std::optional<QByteArray> proofBytes,
                                                    std::optional<QString> proofFilename, QString utrNumber)
{
    const QString path = QStringLiteral("/checkout/custom-qr/submit");
    const bool withProof = proofBytes && !proofBytes->isEmpty() && proofFilename && !proofFilename->isEmpty();
    if (!withProof) {
        Json::Object body;
        body["order_id"] = orderId;
        body["utr_number"] = Json::value(utrNumber);
        co_return co_await ApiClient::instance().post(path, std::move(body));
    }
    FormFields fields{{QStringLiteral("order_id"), QString::number(orderId)}, {QStringLiteral("utr_number"), utrNumber}};
    QList<ApiFile> files{{QStringLiteral("proof_image"), *proofBytes, *proofFilename}};
    co_return co_await ApiClient::instance().postMultipart(path, std::move(fields), std::move(files));
}
