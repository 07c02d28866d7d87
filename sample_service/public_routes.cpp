// The public site and registration, answered from sample data (the checkout
// has its own routes). Registrations live in memory for the life of the service.

#include "checkout_orders.h"
#include "config.h"
#include "sample_student.h"
#include "utils/json_fields.h"

#include <QCryptographicHash>
#include <QImage>
#include <QBuffer>
#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace {

using Json::Array;
using Json::Object;
using Json::Value;

// The sample data and the contact details already in use. The route handlers share one desk
// through a shared_ptr, so a number taken by a student's registration is also refused to a
// teacher. After loading, only the two sets change.
struct PublicDesk
{
    Array courses;
    Array mediums;
    Object roadmap;
    Object pages;
    Object home;
    Object articles;

    // Numbers are kept trimmed and compared exactly.
    QSet<QString> takenMobiles;
    // Kept in lower case, so a lookup must lower the address first; otherwise the same address in
    // capitals would count as new.
    QSet<QString> takenEmails;
};

// Returns a copy that the caller may keep or change. A missing array comes back empty, so loops
// over it simply do nothing.
Array arrayIn(const Object &object, std::string_view key)
{
    const Array *items = Json::array(object, key);
    return items ? *items : Array();
}

// Returns a copy, empty when the key holds no object. Calling at() on that empty result throws, so
// callers use it only where the data has the object or read it with a fallback.
Object objectIn(const Object &object, std::string_view key)
{
    const Object *found = Json::object(object, key);
    return found ? *found : Object();
}

std::shared_ptr<PublicDesk> loadDesk()
{
    auto desk = std::make_shared<PublicDesk>();
    const Object catalogue = SampleService::data(QStringLiteral("public_catalogue"));
    desk->courses = arrayIn(catalogue, "courses");
    desk->mediums = arrayIn(catalogue, "mediums");
    desk->roadmap = SampleService::data(QStringLiteral("public_roadmap"));
    desk->pages = SampleService::data(QStringLiteral("public_pages"));
    desk->home = SampleService::data(QStringLiteral("public_home"));
    desk->articles = SampleService::data(QStringLiteral("public_articles"));
    // The demo accounts count as registered.
    const Object users = SampleService::data(QStringLiteral("users"));
    // Entries that are not objects are passed over, as get_object needs an object.
    for (const auto &entry : users) {
        if (!entry.value().is_object())
            continue;
        const Object &user = entry.value().get_object();
        desk->takenMobiles.insert(Json::textForm(user, "mobile"));
        desk->takenEmails.insert(Json::textForm(user, "email").toLower());
    }
    // Login checks this number from the configuration, which need not be the one in the users
    // data. The set makes a repeat harmless.
    desk->takenMobiles.insert(Config::demoStudentMobile());
    return desk;
}

// The pointer leads into `items`, so that array must outlive it. The result of arrayIn has to be
// kept in a variable before it is searched here.
const Object *findIn(const Array &items, std::string_view key, const QString &value)
{
    for (const Value &item : items) {
        if (item.is_object() && Json::textForm(item.get_object(), key) == value)
            return &item.get_object();
    }
    return nullptr;
}

// Tries the key against all ids before any slug, so if "12" were both one course's id and
// another's slug, the id would win.
const Object *findCourse(const PublicDesk &desk, const QString &key)
{
    const Object *course = findIn(desk.courses, "id", key);
    return course ? course : findIn(desk.courses, "slug", key);
}

// Gives an empty object when no medium has the course's medium_id; courseCard turns that into the
// name "Universal".
Object mediumOf(const PublicDesk &desk, const Object &course)
{
    const Object *medium = findIn(desk.mediums, "id", Json::textForm(course, "medium_id"));
    return medium ? *medium : Object();
}

// A discount of zero, or one that is not below the price, is ignored: 2000 with 1500 gives 1500,
// 2000 with 2000 stays 2000.
double effectivePrice(const Object &course)
{
    const double price = Json::number(course, "price");
    const std::optional<double> discount = Json::optNumber(course, "discount_price");
    return discount && *discount > 0 && *discount < price ? *discount : price;
}

// A course as the home page, the catalogue and the roadmap list it.
Object courseCard(const PublicDesk &desk, const Object &course)
{
    const Object teacher = objectIn(course, "teacher");
    Object card;
    card["id"] = course.at("id");
    card["slug"] = course.at("slug");
    card["title"] = course.at("title");
    card["subtitle"] = course.at("subtitle");
    card["teacher_name"] = teacher.at("name");
    card["medium"] = Json::value(Json::text(mediumOf(desk, course), "name", QStringLiteral("Universal")));
    card["rating"] = course.at("rating");
    card["total_lessons"] = course.at("total_lessons");
    card["duration_text"] = course.at("duration_text");
    card["price"] = course.at("price");
    card["discount_price"] = course.at("discount_price");
    card["effective_price"] = SampleForms::amount(effectivePrice(course));
    // Compares the effective price rather than testing for a discount_price, so a discount of 0 or
    // one equal to the price is not announced as a discount.
    card["has_discount"] = effectivePrice(course) < Json::number(course, "price");
    card["thumbnail"] = course.at("thumbnail");
    return card;
}

// Builds on the card, so the detail page and the lists show the same prices. The medium changes
// from a name to an object with id, name and slug, which means the course's medium must exist in
// the data here.
Object courseDetail(const PublicDesk &desk, const Object &course, bool enrolled)
{
    Object detail = courseCard(desk, course);
    const Object medium = mediumOf(desk, course);
    detail["medium"] = Object{{"id", medium.at("id")}, {"name", medium.at("name")}, {"slug", medium.at("slug")}};
    detail["description"] = course.at("description");
    detail["level"] = course.at("level");
    detail["demo_video_url"] = course.at("demo_video_url");
    detail["enrollment_count"] = course.at("enrollment_count");
    detail["is_enrolled"] = enrolled;
    Object teacher = objectIn(course, "teacher");
    // `teacher` is a copy, so the id leaves the reply but stays in the desk.
    teacher.erase("id");
    detail["teacher"] = teacher;
    Array sections;
    // The range-for keeps the array returned by arrayIn alive for the whole loop, so the
    // references into it hold, here and for the lessons inside.
    for (const Value &sectionValue : arrayIn(course, "sections")) {
        const Object &section = sectionValue.get_object();
        Array lessons;
        for (const Value &lessonValue : arrayIn(section, "lessons")) {
            const Object &lesson = lessonValue.get_object();
            Object shown{{"title", lesson.at("title")},
                         {"duration_text", lesson.at("duration_text")},
                         {"is_free", lesson.at("is_free")}};
            // Only free lessons give their video away before purchase.
            if (Json::boolean(lesson, "is_free") || enrolled) {
                // An address under the default origin's /media/ is moved to the origin this
                // service runs on; any other value passes through unchanged.
                shown["video_url"] = sampleMediaAddress(lesson.at("video_url"));
                // Looked up with if_contains because a lesson may lack this key, where at() would
                // throw. The key is then left out of the reply.
                if (const Value *embed = lesson.if_contains("video_embed_url"))
                    shown["video_embed_url"] = *embed;
            }
            lessons.push_back(std::move(shown));
        }
        sections.push_back(Object{{"title", section.at("title")}, {"lessons", std::move(lessons)}});
    }
    detail["sections"] = std::move(sections);
    return detail;
}

// True when at least one of the keys holds a string that contains the search text in any case, so
// "math" finds "Basic Mathematics". An empty search matches every item, which lets callers apply
// the filter without a test of their own.
bool matchesSearch(const Object &item, std::initializer_list<std::string_view> keys, const QString &search)
{
    if (search.isEmpty())
        return true;
    for (const std::string_view key : keys) {
        const Value *v = Json::field(item, key);
        if (v && v->is_string() && Json::textForm(*v).contains(search, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Adds the node's own course ids to those of its whole subtree. A node with 2 ids and two leaf
// children with 3 and 1 gives 6; a course listed under two nodes counts twice.
int coursesUnder(const Object &node)
{
    int count = int(arrayIn(node, "course_ids").size());
    for (const Value &child : arrayIn(node, "children"))
        count += coursesUnder(child.get_object());
    return count;
}

// The node with this slug and the path of nodes down to it.
bool findNode(const Array &nodes, const QString &slug, QList<Object> &path)
{
    for (const Value &value : nodes) {
        const Object &node = value.get_object();
        // Each node goes on the path before it is tested and comes off again when neither it nor
        // its subtree matches. On success the path therefore runs from the root to the match, and
        // on failure it is as it was before. The path holds copies, because the child arrays from
        // arrayIn are gone once the recursive call returns.
        path.push_back(node);
        if (Json::text(node, "slug") == slug || findNode(arrayIn(node, "children"), slug, path))
            return true;
        path.pop_back();
    }
    return false;
}

// The two counts differ in depth: courses_count covers the whole subtree, children_count only the
// direct children.
Array branchesOf(const Array &nodes)
{
    Array out;
    for (const Value &value : nodes) {
        const Object &node = value.get_object();
        out.push_back(Object{{"name", node.at("name")},
                             {"slug", node.at("slug")},
                             {"courses_count", coursesUnder(node)},
                             {"children_count", arrayIn(node, "children").size()}});
    }
    return out;
}

// Appends the node's own ids first, then those of its children in order. Repeats are kept, so a
// course listed under two nodes gets two cards.
void collectCourseIds(const Object &node, QList<QString> &ids)
{
    for (const Value &id : arrayIn(node, "course_ids"))
        ids.push_back(Json::textForm(id));
    for (const Value &child : arrayIn(node, "children"))
        collectCourseIds(child.get_object(), ids);
}

// Answers for a medium's top level when the node slug is empty, and for one node otherwise. Both
// replies have the same keys, so at the top level current_node is null and the breadcrumbs and
// courses are empty rather than absent.
StubReply roadmapReply(const PublicDesk &desk, const QString &mediumSlug, const QString &nodeSlug)
{
    // The roadmap data is keyed by the medium's slug, not by its id.
    const Object *medium = Json::object(desk.roadmap, mediumSlug.toStdString());
    if (!medium)
        return SampleForms::notFound(QStringLiteral("Medium"));
    const Array roots = arrayIn(*medium, "nodes");
    Object reply{{"medium", objectIn(*medium, "medium")}};
    if (nodeSlug.isEmpty()) {
        reply["current_node"] = nullptr;
        reply["breadcrumbs"] = Array();
        reply["sub_nodes"] = branchesOf(roots);
        reply["courses"] = Array();
        return SampleService::ok(reply);
    }
    QList<Object> path;
    if (!findNode(roots, nodeSlug, path))
        return SampleForms::notFound(QStringLiteral("Roadmap node"));
    // Refers into `path`, so the path must not change while `node` is in use. Its last element is
    // the match itself, which makes the current node the last breadcrumb too.
    const Object &node = path.last();
    Array crumbs;
    for (const Object &step : path)
        crumbs.push_back(Object{{"name", step.at("name")}, {"slug", step.at("slug")}});
    QList<QString> ids;
    collectCourseIds(node, ids);
    Array courses;
    for (const QString &id : std::as_const(ids)) {
        // An id with no course in the catalogue is skipped, so the list can be shorter than the
        // courses_count shown for this node.
        if (const Object *course = findCourse(desk, id))
            courses.push_back(courseCard(desk, *course));
    }
    reply["current_node"] = Object{{"name", node.at("name")},
                                   {"slug", node.at("slug")},
                                   {"node_type", node.at("node_type")},
                                   {"description", node.at("description")}};
    reply["breadcrumbs"] = std::move(crumbs);
    reply["sub_nodes"] = branchesOf(arrayIn(node, "children"));
    reply["courses"] = std::move(courses);
    return SampleService::ok(reply);
}

// Stand-in pictures for every /storage address: a soft gradient, or a QR-like
// pattern for payment codes. Drawn pixel by pixel, so no GUI is needed.
QByteArray picture(const QString &path)
{
    // The digest of the path drives the colours and the pattern, so an address gives the same
    // picture on each request without anything being stored.
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256);
    const auto byte = [&digest](int i) { return quint8(digest.at(i % digest.size())); };
    QImage image;
    if (path.contains(QLatin1String("/qr/"))) {
        // The picture is 29 * 8 + 2 * 16 = 264 pixels on each side, with a white margin of 16
        // around the modules.
        const int modules = 29, scale = 8, margin = 16;
        image = QImage(modules * scale + 2 * margin, modules * scale + 2 * margin, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Returns -1 outside the 7 by 7 square that starts at (ox, oy), 0 for a light module and 1
        // for a dark one. `ring` is the distance to the nearest edge: 0 is the dark border, 1 the
        // light ring, 2 and 3 the dark centre. For the offset (1, 3) it is min(1, 3, 5, 3) = 1, so
        // that module is light.
        const auto finder = [](int x, int y, int ox, int oy) {
            const int dx = x - ox, dy = y - oy;
            if (dx < 0 || dy < 0 || dx > 6 || dy > 6)
                return -1;
            const int ring = std::min(std::min(dx, dy), std::min(6 - dx, 6 - dy));
            return ring == 1 ? 0 : 1;
        };
        // Joins the first four digest bytes into one number, byte 0 highest. The casts come before
        // the shifts so that a large byte is not shifted into the sign bit of an int.
        quint32 seed = quint32(byte(0)) << 24 | quint32(byte(1)) << 16 | quint32(byte(2)) << 8 | byte(3);
        for (int my = 0; my < modules; ++my) {
            for (int mx = 0; mx < modules; ++mx) {
                // Tries the top left, top right and bottom left corners in turn; -1 hands the
                // module on to the next test. The bottom right corner has no such square.
                int dark = finder(mx, my, 0, 0);
                if (dark < 0)
                    dark = finder(mx, my, modules - 7, 0);
                if (dark < 0)
                    dark = finder(mx, my, 0, modules - 7);
                if (dark < 0) {
                    // One step of a linear congruential generator, with unsigned arithmetic that
                    // wraps at 32 bits. The module's shade is taken from bit 16, as the lowest
                    // bits of such a generator repeat after very few steps.
                    seed = seed * 1664525u + 1013904223u;
                    // The squares are 7 modules wide and the bounds here are 8, which leaves a
                    // light strip one module wide between each square and the random pattern.
                    const bool nearFinder = (mx < 8 && my < 8) || (mx >= modules - 8 && my < 8) || (mx < 8 && my >= modules - 8);
                    dark = nearFinder ? 0 : int((seed >> 16) & 1u);
                }
                if (!dark)
                    continue;
                for (int y = 0; y < scale; ++y)
                    for (int x = 0; x < scale; ++x)
                        image.setPixel(margin + mx * scale + x, margin + my * scale + y, qRgb(17, 24, 39));
            }
        }
    } else {
        const bool square = path.contains(QLatin1String("/avatars/"));
        const int width = square ? 256 : 640, height = square ? 256 : 360;
        image = QImage(width, height, QImage::Format_RGB32);
        // Scales a byte to a hue below 360, as fromHsv requires: 128 gives 180 and 255 gives 358.
        const QColor from = QColor::fromHsv(byte(4) * 360 / 256, 150, 230);
        // The second hue lies 60 degrees further on, wrapped around the circle: 330 becomes 30.
        const QColor to = QColor::fromHsv((byte(4) * 360 / 256 + 60) % 360, 190, 150);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Averages the two relative positions, so the blend runs diagonally from 0 in the
                // top left corner to just under 1 in the bottom right. At (320, 180) of 640 by 360
                // it is 0.5, an even mix of both colours.
                const double t = (double(x) / width + double(y) / height) / 2;
                image.setPixel(x, y, qRgb(int(from.red() + (to.red() - from.red()) * t),
                                          int(from.green() + (to.green() - from.green()) * t),
                                          int(from.blue() + (to.blue() - from.blue()) * t)));
            }
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into `bytes` and is opened before save uses it as the device.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The pattern leaves no room for spaces before the number, so both callers trim it first.
bool isIndianMobile(const QString &mobile)
{
    static const QRegularExpression pattern(QStringLiteral("^[6-9]\\d{9}$"));
    return pattern.match(mobile).hasMatch();
}

// Checks the fields that student and teacher registration share. Returns nothing when they pass,
// else one reply that lists the problems found. It records nothing itself: the caller adds the
// mobile to the taken ones once its own checks have passed too.
std::optional<StubReply> registrationRefusal(const PublicDesk &desk, const QHash<QString, QString> &form, bool emailRequired)
{
    QList<std::pair<QString, QString>> problems;
    const QString mobile = form.value(QStringLiteral("mobile")).trimmed();
    const QString email = form.value(QStringLiteral("email")).trimmed();
    if (form.value(QStringLiteral("name")).trimmed().isEmpty())
        problems.push_back({QStringLiteral("name"), QStringLiteral("The name field is required.")});
    // The taken test runs only for a well-formed number, so the mobile gets at most one message.
    if (!isIndianMobile(mobile))
        problems.push_back({QStringLiteral("mobile"), QStringLiteral("Enter a valid 10-digit Indian mobile number.")});
    else if (desk.takenMobiles.contains(mobile))
        problems.push_back({QStringLiteral("mobile"), QStringLiteral("The mobile has already been taken.")});
    // A student may leave the email empty. If one is given, it must be new for either kind of
    // registration.
    if (emailRequired && email.isEmpty())
        problems.push_back({QStringLiteral("email"), QStringLiteral("The email field is required.")});
    else if (!email.isEmpty() && desk.takenEmails.contains(email.toLower()))
        problems.push_back({QStringLiteral("email"), QStringLiteral("The email has already been taken.")});
    if (form.value(QStringLiteral("pin_code")).trimmed().size() < 4)
        problems.push_back({QStringLiteral("pin_code"), QStringLiteral("The PIN must be at least 4 characters.")});
    const QString medium = form.value(QStringLiteral("registered_medium_id"));
    // A missing medium passes here, as the teacher's form can do without one; the student route
    // asks for it separately.
    if (!medium.isEmpty() && !findIn(desk.mediums, "id", medium))
        problems.push_back({QStringLiteral("registered_medium_id"), QStringLiteral("The selected medium is invalid.")});
    if (problems.isEmpty())
        return std::nullopt;
    return SampleForms::invalid(problems);
}

} // namespace

void addPublicRoutes(SampleService &service)
{
    // Loaded once, before any route is added. Each handler that needs the desk captures its own
    // shared_ptr, which keeps the data alive after this function returns.
    const std::shared_ptr<PublicDesk> desk = loadDesk();

    service.route("GET", QStringLiteral("/storage/(.+)"), false, [](SampleService::Call &call) {
        StubReply reply;
        // The slash left out of the captured part is put back, as picture looks for "/qr/" and
        // "/avatars/": "qr/a.png" becomes "/qr/a.png".
        reply.body = picture(QLatin1Char('/') + call.arg(1));
        reply.headers = {{"Content-Type", "image/png"}, {"Cache-Control", "max-age=3600"}};
        return reply;
    });

    service.route("GET", QStringLiteral("/home"), false, [desk](SampleService::Call &call) {
        // Without a medium in the query the page is the hindi one, and a slug that matches no
        // medium falls back to it below. The data must therefore contain hindi, since the pointer
        // is used without a further test.
        const QString slug = SampleForms::hasQuery(call.request, QStringLiteral("medium"))
            ? SampleForms::query(call.request, QStringLiteral("medium"))
            : QStringLiteral("hindi");
        const Object *medium = findIn(desk->mediums, "slug", slug);
        if (!medium)
            medium = findIn(desk->mediums, "slug", QStringLiteral("hindi"));
        Array mediums, featured;
        for (const Value &m : desk->mediums)
            mediums.push_back(Object{{"id", m.at("id")}, {"name", m.at("name")}, {"slug", m.at("slug")}});
        for (const Value &c : desk->courses) {
            const Object &course = c.get_object();
            if (Json::boolean(course, "featured") && Json::textForm(course, "medium_id") == Json::textForm(*medium, "id"))
                featured.push_back(courseCard(*desk, course));
        }
        const Object *roadmap = Json::object(desk->roadmap, Json::text(*medium, "slug").toStdString());
        // Works on a copy of the home data. The keys set below are added to it or replace its own,
        // and the desk stays as loaded.
        Object reply = desk->home;
        reply["mediums"] = std::move(mediums);
        reply["current_medium"] = Object{{"id", medium->at("id")}, {"name", medium->at("name")}, {"slug", medium->at("slug")}};
        reply["featured_courses"] = std::move(featured);
        // A medium without a roadmap still gets a home page, with an empty list of root nodes.
        reply["root_nodes"] = roadmap ? branchesOf(arrayIn(*roadmap, "nodes")) : Array();
        Array faqs = arrayIn(desk->pages, "faqs");
        reply["faqs"] = std::move(faqs);
        return SampleService::ok(reply);
    });

    service.route("GET", QStringLiteral("/courses"), false, [desk](SampleService::Call &call) {
        const QString mediumId = SampleForms::query(call.request, QStringLiteral("medium_id"));
        const QString search = SampleForms::query(call.request, QStringLiteral("search")).trimmed();
        Array courses;
        for (const Value &c : desk->courses) {
            const Object &course = c.get_object();
            // An empty medium_id means no filter on the medium.
            if (!mediumId.isEmpty() && Json::textForm(course, "medium_id") != mediumId)
                continue;
            // The teacher's name sits in a nested object, so it needs a second call. The course is
            // dropped only when both fail; with an empty search both succeed.
            if (!matchesSearch(course, {"title", "subtitle"}, search)
                && !matchesSearch(objectIn(course, "teacher"), {"name"}, search))
                continue;
            courses.push_back(courseCard(*desk, course));
        }
        Array mediums;
        for (const Value &m : desk->mediums)
            mediums.push_back(Object{{"id", m.at("id")}, {"name", m.at("name")}});
        // Read before the array is moved into the reply, after which its size would no longer be
        // the number of courses.
        const auto total = courses.size();
        return SampleService::ok(Object{{"courses", std::move(courses)},
                                        {"mediums", std::move(mediums)},
                                        {"meta", Object{{"current_page", 1}, {"last_page", 1}, {"total", total}}}});
    });

    service.route("GET", QStringLiteral("/courses/([^/]+)"), false, [desk](SampleService::Call &call) {
        const Object *course = findCourse(*desk, call.arg(1));
        if (!course)
            return SampleForms::notFound(QStringLiteral("Course"));
        // The route is open to visitors, so enrolment counts only when the call carries the
        // student account. It decides whether courseDetail shows the videos of paid lessons.
        const bool enrolled = call.account == SampleStudent::account()
            && SampleStudent::isEnrolled(Json::integer(*course, "id"));
        return SampleService::ok(Object{{"course", courseDetail(*desk, *course, enrolled)}});
    });

    service.route("GET", QStringLiteral("/articles"), false, [desk](SampleService::Call &call) {
        const QString search = SampleForms::query(call.request, QStringLiteral("search")).trimmed();
        const bool byCategory = SampleForms::hasQuery(call.request, QStringLiteral("category"));
        const QString category = SampleForms::query(call.request, QStringLiteral("category"));
        Value featured = nullptr;
        Array articles;
        for (const Value &a : arrayIn(desk->articles, "articles")) {
            // A copy, so that fields can be erased from it below.
            Object article = a.get_object();
            if (byCategory && !category.isEmpty() && Json::text(article, "category") != category)
                continue;
            if (!matchesSearch(article, {"title", "excerpt"}, search))
                continue;
            // Read before the erase two lines further on removes the field.
            const bool isFeatured = Json::boolean(article, "featured");
            article.erase("content");
            article.erase("featured");
            // The featured article stands apart only in the unfiltered list. With a search text or
            // a category in the query it joins the other results; an empty category hides nothing
            // but has this effect too.
            if (isFeatured && search.isEmpty() && !byCategory)
                featured = std::move(article);
            else
                articles.push_back(std::move(article));
        }
        return SampleService::ok(Object{{"featured_article", std::move(featured)},
                                        {"articles", std::move(articles)},
                                        {"categories", arrayIn(desk->articles, "categories")}});
    });

    service.route("GET", QStringLiteral("/articles/([^/]+)"), false, [desk](SampleService::Call &call) {
        // Kept in a variable because `article` points into it for the rest of the handler.
        const Array all = arrayIn(desk->articles, "articles");
        const Object *article = findIn(all, "slug", call.arg(1));
        if (!article)
            return SampleForms::notFound(QStringLiteral("Article"));
        Array related;
        for (const Value &a : all) {
            const Object &other = a.get_object();
            // Takes the first three other articles in the order of the data, whatever their
            // category.
            if (related.size() < 3 && other.at("slug") != article->at("slug"))
                related.push_back(Object{{"slug", other.at("slug")},
                                         {"title", other.at("title")},
                                         {"image", other.at("image")},
                                         {"published_at", other.at("published_at")}});
        }
        Object shown = *article;
        shown.erase("featured");
        return SampleService::ok(Object{{"article", std::move(shown)}, {"related_articles", std::move(related)}});
    });

    service.route("GET", QStringLiteral("/pages/about"), false, [desk](SampleService::Call &) {
        return SampleService::ok(objectIn(desk->pages, "about"));
    });
    service.route("GET", QStringLiteral("/pages/faqs"), false, [desk](SampleService::Call &) {
        return SampleService::ok(Object{{"faqs", arrayIn(desk->pages, "faqs")}});
    });
    service.route("GET", QStringLiteral("/pages/contact"), false, [desk](SampleService::Call &) {
        return SampleService::ok(Object{{"contact", objectIn(desk->pages, "contact")}});
    });
    service.route("POST", QStringLiteral("/pages/contact"), false, [](SampleService::Call &call) {
        const QHash<QString, QString> form = SampleForms::fields(call.request);
        QList<std::pair<QString, QString>> problems;
        if (form.value(QStringLiteral("name")).trimmed().size() < 2)
            problems.push_back({QStringLiteral("name"), QStringLiteral("Please tell us your name.")});
        if (!isIndianMobile(form.value(QStringLiteral("mobile")).trimmed()))
            problems.push_back({QStringLiteral("mobile"), QStringLiteral("Enter a valid 10-digit Indian mobile number.")});
        if (form.value(QStringLiteral("message")).trimmed().isEmpty())
            problems.push_back({QStringLiteral("message"), QStringLiteral("The message field is required.")});
        // A valid message is only acknowledged; nothing of it is kept.
        if (!problems.isEmpty())
            return SampleForms::invalid(problems);
        return SampleService::ok(Object{{"success", true},
                                        {"message", "Thank you! Our academic counsellor will call you within 24 hours."}});
    });

    service.route("GET", QStringLiteral("/roadmap/([^/]+)"), false, [desk](SampleService::Call &call) {
        return roadmapReply(*desk, call.arg(1), QString());
    });
    service.route("GET", QStringLiteral("/roadmap/([^/]+)/([^/]+)"), false, [desk](SampleService::Call &call) {
        return roadmapReply(*desk, call.arg(1), call.arg(2));
    });

    service.route("GET", QStringLiteral("/mediums"), false, [desk](SampleService::Call &) {
        return SampleService::ok(Object{{"mediums", desk->mediums}});
    });

    // The checkout's routes come in through here, and they add those of the payment dialogs in
    // turn, so main calls neither.
    addCheckoutRoutes(service);

    service.route("POST", QStringLiteral("/register/student"), false, [desk](SampleService::Call &call) {
        const QHash<QString, QString> form = SampleForms::fields(call.request);
        if (std::optional<StubReply> refused = registrationRefusal(*desk, form, false))
            return *refused;
        if (!form.contains(QStringLiteral("registered_medium_id")))
            return SampleForms::invalid({{QStringLiteral("registered_medium_id"), QStringLiteral("Please select your medium of instruction.")}});
        // Stored trimmed, the form in which registrationRefusal looks it up, so a second
        // registration with this number is refused.
        desk->takenMobiles.insert(form.value(QStringLiteral("mobile")).trimmed());
        return SampleService::ok(Object{{"success", true},
                                        {"message", "Registration submitted! Your account will be active once the admin approves it."}});
    });

    service.route("POST", QStringLiteral("/register/teacher"), false, [desk](SampleService::Call &call) {
        const QHash<QString, QString> form = SampleForms::fields(call.request);
        // The last argument makes the email compulsory, unlike for students.
        if (std::optional<StubReply> refused = registrationRefusal(*desk, form, true))
            return *refused;
        // Checked only once the shared fields have passed, so a form with mistakes in both groups
        // learns of these on its next try.
        QList<std::pair<QString, QString>> problems;
        if (form.value(QStringLiteral("qualification")).trimmed().isEmpty())
            problems.push_back({QStringLiteral("qualification"), QStringLiteral("The qualification field is required.")});
        if (form.value(QStringLiteral("subject_specialization")).trimmed().isEmpty())
            problems.push_back({QStringLiteral("subject_specialization"), QStringLiteral("The subject specialization field is required.")});
        if (!problems.isEmpty())
            return SampleForms::invalid(problems);
        // Recorded after both rounds of checks, so a refused application does not block its own
        // mobile or email when it is sent again.
        desk->takenMobiles.insert(form.value(QStringLiteral("mobile")).trimmed());
        desk->takenEmails.insert(form.value(QStringLiteral("email")).trimmed().toLower());
        return SampleService::ok(Object{{"success", true},
                                        {"message", "Faculty application received. Our academic team will review your profile within 48 hours."}});
    });
}
