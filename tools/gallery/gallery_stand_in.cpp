#include "gallery_stand_in.h"

#include "long_lists.h"
#include "stub_server.h"

#include <QTcpSocket>
#include <QUrl>

#include <boost/json.hpp>

#include <string>

namespace {

// Long enough to wrap on every page's failure look.
const QByteArray downMessage = R"({"message":"The service is down for maintenance. Your courses, tests and progress are safe;)"
                               R"( please try again in a few minutes."})";

// How many records each list of a long-list look holds.
constexpr int longListLength = 300;

// What a long-titles look adds to every title and name, far past what a
// card or a title bar holds on one line at 1280.
constexpr std::string_view titleTail =
    ": Complete Course with Solved Numericals, Previous Years' Board Papers and Chapter-wise Practice Tests";
constexpr std::string_view nameTail = " Venkataraghavan Subramaniam-Chandrasekharan";

bool isTitle(std::string_view key)
{
    return key == "title" || key == "course_title" || key == "test_title" || key == "task_title" || key == "subtitle";
}

bool isName(std::string_view key)
{
    return key == "name" || key == "student_name" || key == "teacher_name" || key == "author_name" || key == "sender_name";
}

void lengthenTitles(boost::json::value &value)
{
    if (boost::json::object *object = value.if_object()) {
        for (auto &[key, field] : *object) {
            if (boost::json::string *text = field.if_string()) {
                if (isTitle(key))
                    text->append(titleTail);
                else if (isName(key))
                    text->append(nameTail);
            } else {
                lengthenTitles(field);
            }
        }
    } else if (boost::json::array *array = value.if_array()) {
        for (boost::json::value &item : *array)
            lengthenTitles(item);
    }
}

// A copy of a record stands apart from the one it copies: its own id and
// slug, and its place in the list after its title.
const CopyMarks copyMarks{
    .ids = {"id", "slug"},
    .labels = {"title", "course_title", "test_title", "task_title", "subtitle", "name"},
    .kept = {},
};

// The sample service's reply to the request, asked for as the client asked;
// blocking, which a tool that renders one page at a time can afford.
StubReply askSample(const QUrl &sample, const RecordedRequest &request)
{
    QTcpSocket socket;
    socket.connectToHost(sample.host(), quint16(sample.port(80)));
    if (!socket.waitForConnected(5000))
        return StubReply::json(502, QByteArray(R"({"message":"The sample service does not answer."})"));
    QByteArray head = request.method + ' ' + sample.path(QUrl::FullyEncoded).toUtf8() + request.target().toUtf8() +
                      " HTTP/1.1\r\nHost: " + sample.authority().toUtf8() + "\r\nConnection: close\r\n";
    for (const auto &[key, value] : request.headers) {
        const QByteArray name = key.toLower();
        if (name != "host" && name != "connection" && name != "content-length" && name != "accept-encoding")
            head += key + ": " + value + "\r\n";
    }
    head += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n\r\n";
    socket.write(head + request.body);

    QByteArray received;
    qsizetype bodyStart = -1;
    qsizetype length = -1;
    while (bodyStart < 0 || received.size() - bodyStart < length) {
        if (!socket.waitForReadyRead(10000))
            break;
        received += socket.readAll();
        if (bodyStart < 0 && (bodyStart = received.indexOf("\r\n\r\n")) >= 0) {
            bodyStart += 4;
            for (const QByteArray &line : received.left(bodyStart).split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            if (length < 0)
                length = 0;
        }
    }
    if (bodyStart < 0)
        return StubReply::json(502, QByteArray(R"({"message":"The sample service's reply was cut."})"));
    StubReply reply;
    reply.status = received.mid(9, 3).toInt();
    reply.body = received.mid(bodyStart, length);
    reply.headers.clear();
    for (const QByteArray &line : received.left(bodyStart).split('\n')) {
        if (line.toLower().startsWith("content-type:"))
            reply.headers.push_back({"Content-Type", line.mid(13).trimmed()});
    }
    return reply;
}

StubReply transformed(StubReply reply, GalleryReplies replies)
{
    boost::system::error_code failed;
    boost::json::value body = boost::json::parse(std::string_view(reply.body.constData(), std::size_t(reply.body.size())), failed);
    if (failed)
        return reply;
    if (replies == GalleryReplies::longTitles)
        lengthenTitles(body);
    else
        lengthenLists(body, longListLength, copyMarks);
    const std::string text = boost::json::serialize(body);
    reply.body = QByteArray(text.data(), qsizetype(text.size()));
    return reply;
}

} // namespace

GalleryStandIn::GalleryStandIn(const QString &sampleUrl)
    : server_(std::make_unique<StubServer>([this](const RecordedRequest &request) {
        switch (replies_) {
        case GalleryReplies::longTitles:
        case GalleryReplies::longList:
            return transformed(askSample(QUrl(sampleUrl_), request), replies_);
        case GalleryReplies::failed:
            return StubReply::json(503, downMessage);
        default:
            return StubReply::json(200, QByteArray("{}"));
        }
    }))
    , sampleUrl_(sampleUrl)
{
    // A held load gets nothing, and its connection stays open.
    server_->setRawHandler([this](const RecordedRequest &) -> std::optional<RawReply> {
        if (replies_ == GalleryReplies::held)
            return RawReply{{}, RawReply::End::keepOpen};
        return std::nullopt;
    });
}

GalleryStandIn::~GalleryStandIn() = default;

QString GalleryStandIn::baseUrl() const
{
    return server_->baseUrl();
}
