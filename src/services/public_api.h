#pragma once

#include "models/article.h"
#include "models/checkout.h"
#include "models/course_detail.h"
#include "models/public_course.h"
#include "models/public_home.h"
#include "models/public_pages.h"
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// A visitor's enquiry from the contact page; an empty e-mail is left out.
struct ContactEnquiry
{
    QString name;
    QString mobile;
    QString email;
    QString subject;
    QString message;
};

// The public site's and the checkout's endpoints, each reply read into its
// record.
//
// Keys, slugs and identifiers from the service are sent as single path
// segments (an empty one fails before anything is sent), and a medium slug in
// a query is percent-encoded, so no value can reach another address.
class PublicApi
{
public:
    // "?medium=" and the slug when one is given, even an empty one.
    static QCoro::Task<PublicHome> home(std::optional<QString> mediumSlug = std::nullopt);
    // "medium_id" when given, "search" when not empty, and always "page=1".
    static QCoro::Task<CourseCatalogue> courses(std::optional<int> mediumId, QString search);
    // Nothing when the reply has no course.
    static QCoro::Task<std::optional<CourseDetail>> courseDetail(QString key);
    // "search" when not empty, "category" unless it is exactly "all", "page=1".
    static QCoro::Task<ArticleList> articles(QString category, QString search);
    static QCoro::Task<ArticleDetail> articleDetail(QString key);
    static QCoro::Task<AboutPage> about();
    // The reply's "faqs" list; every item must be an object.
    static QCoro::Task<QList<FaqEntry>> faqs();
    // The reply's "contact" object; one of another kind fails the reply.
    static QCoro::Task<ContactDetails> contact();
    static QCoro::Task<ContactReceipt> submitContact(ContactEnquiry enquiry);
    // The child slug is added only when given and not empty.
    static QCoro::Task<RoadmapPage> roadmap(QString slug, std::optional<QString> childSlug = std::nullopt);

    // Never fails for the reply's shape: see CheckoutDetails.
    static QCoro::Task<CheckoutDetails> checkoutDetails(int courseId);
    static QCoro::Task<PlacedOrder> createOrder(OrderRequest order);
    static QCoro::Task<PaymentReply> verifyPayment(int orderId, QString gatewayOrderId, QString paymentId);
    static QCoro::Task<PaymentReply> checkPaytmStatus(int orderId, QString paytmOrderId);
    // A multipart request with the proof when it has bytes and a file name,
    // a JSON body otherwise.
    static QCoro::Task<PaymentReply> submitCustomQr(CustomQrSubmission submission);
};
