/*
 * Turns a video address into a complete HTML page for a web view. playerPage() first looks for a
 * YouTube id; without one, embedPage() rewrites a Vimeo address to its player, checks that the
 * result can be shown and picks a video element or a frame. Both routes escape the finished
 * address once, wrap it in media markup and end in page(), which adds the head and the styles. An
 * address that is refused comes back as an empty optional. The only state kept between calls is
 * the two compiled patterns.
 */
#include "utils/video_links.h"

#include "config.h"

#include <QRegularExpression>

namespace VideoLinks {

namespace {

// At one position the forms are tried in order: a path of two or more
// segments ending in the id, a player path word, the watch query, the short
// link. The first match from the left wins, as the rule asks.
const QRegularExpression &youtubePattern()
{
    // Built on the first call and reused, since compiling a pattern costs far more than matching
    // it. The host may be in any letter case, while the captured id keeps its own. Nothing is
    // required after the eleven characters, so "youtu.be/abcdefghijk?t=5" yields "abcdefghijk".
    static const QRegularExpression pattern(
        QStringLiteral("(?:(?:youtube\\.com|youtube-nocookie\\.com)/(?:[^/]+/.+/|(?:v|e|embed|shorts)/|.*[?&]v=)"
                       "|youtu\\.be/)([A-Za-z0-9_-]{11})"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression &vimeoPattern()
{
    // Not anchored at the start, so "player.vimeo.com/video/123" matches as well as
    // "vimeo.com/123", and both capture "123". A path with other words before the number does not
    // match.
    static const QRegularExpression pattern(QStringLiteral("vimeo\\.com/(?:video/)?([0-9]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The views own nothing: they point at string literals, which last as long as the program. The
// class name must be the one the rules select on, or the wrapper loses its layout.
struct Layout
{
    QLatin1StringView viewport;
    QLatin1StringView wrapperClass;
    QLatin1StringView rules;
};

Layout layoutOf(PageStyle style)
{
    if (style == PageStyle::lessonPlayer) {
        return {QLatin1StringView("width=device-width, initial-scale=1.0, maximum-scale=1.0, user-scalable=no"),
                QLatin1StringView("wrapper"),
                QLatin1StringView("    * { margin:0; padding:0; box-sizing:border-box; }\n"
                                  "    html, body { width:100%; height:100%; background:#000; overflow:hidden; }\n"
                                  "    .wrapper {\n"
                                  "      position:relative; width:100%; height:100%; display:flex; align-items:center;"
                                  " justify-content:center;\n"
                                  "    }\n"
                                  "    iframe, video {\n"
                                  "      position:absolute; top:0; left:0;\n"
                                  "      width:100%; height:100%;\n"
                                  "      border:none;\n"
                                  "    }\n")};
    }
    return {QLatin1StringView("width=device-width,initial-scale=1.0,maximum-scale=1.0,user-scalable=no"),
            QLatin1StringView("w"),
            QLatin1StringView("    *{margin:0;padding:0;box-sizing:border-box;}\n"
                              "    html,body{width:100%;height:100%;background:#000;overflow:hidden;}\n"
                              "    .w{position:relative;width:100%;height:100%;display:flex;align-items:center;"
                              "justify-content:center;}\n"
                              "    iframe,video{position:absolute;top:0;left:0;width:100%;height:100%;border:none;}\n")};
}

// Used both in the page's meta tag and on the frame, so the two cannot drift apart.
constexpr QLatin1StringView referrerPolicy("strict-origin-when-cross-origin");
constexpr QLatin1StringView frameAllow(
    "accelerometer; autoplay; clipboard-write; encrypted-media; gyroscope; picture-in-picture; web-share");

// The address is pasted in as it is, so the caller must have escaped it for a double-quoted
// attribute.
QString videoElement(const QString &src)
{
    return QStringLiteral("<video src=\"") + src
        + QStringLiteral("\" controls autoplay playsinline style=\"width:100%;height:100%;\"></video>");
}

// Expects an escaped address, like videoElement(). The two branches give the frame the same
// attributes and differ only in line breaks and indentation.
QString frameElement(const QString &src, PageStyle style)
{
    const QString allow = QStringLiteral("allow=\"") + frameAllow + QLatin1Char('"');
    const QString policy = QStringLiteral("referrerpolicy=\"") + referrerPolicy + QLatin1Char('"');
    if (style == PageStyle::lessonPlayer) {
        return QStringLiteral("<iframe\n      src=\"") + src + QStringLiteral("\"\n      ") + policy + QStringLiteral("\n      ")
            + allow
            + QStringLiteral("\n      allowfullscreen\n      webkitallowfullscreen\n      mozallowfullscreen\n"
                             "      playsinline>\n    </iframe>");
    }
    return QStringLiteral("<iframe src=\"") + src + QStringLiteral("\"\n      ") + policy + QStringLiteral("\n      ") + allow
        + QStringLiteral("\n      allowfullscreen webkitallowfullscreen mozallowfullscreen playsinline>\n    </iframe>");
}

// The media goes in as markup, so any text inside it must be escaped beforehand. The rules bring
// their own indentation and final newline, which is why the closing style tag follows them
// directly.
QString page(const QString &media, PageStyle style)
{
    const Layout layout = layoutOf(style);
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n  <meta charset=\"UTF-8\" />\n  <meta name=\"viewport\" content=\"")
        + layout.viewport
        + QStringLiteral("\" />\n  <meta name=\"referrer\" content=\"") + referrerPolicy
        + QStringLiteral("\" />\n  <style>\n") + layout.rules
        + QStringLiteral("  </style>\n</head>\n<body>\n  <div class=\"") + layout.wrapperClass + QStringLiteral("\">\n    ")
        + media + QStringLiteral("\n  </div>\n</body>\n</html>");
}

} // namespace

std::optional<QString> youtubeId(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QRegularExpressionMatch match = youtubePattern().match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

// Only the number survives: the given scheme, host prefix and query are dropped.
// "vimeo.com/123?x=1" becomes the player's "/video/123?autoplay=1&playsinline=1" under https.
std::optional<QString> vimeoEmbedAddress(const QString &address)
{
    const QRegularExpressionMatch match = vimeoPattern().match(address);
    if (!match.hasMatch())
        return std::nullopt;
    return QStringLiteral("https://") + vimeoPlayerHost + QStringLiteral("/video/") + match.captured(1)
        + QStringLiteral("?autoplay=1&playsinline=1");
}

bool isWebAddress(const QString &address)
{
    // Tolerant: a quote or a blank in the path is still a web address.
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    // Text without a scheme, such as "example.com/a.mp4", parses as a relative path with an empty
    // host and is refused here.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString escapeAttribute(const QString &text)
{
    // Single quotes stay as they are, so the result does not fit a single-quoted attribute.
    return text.toHtmlEscaped();
}

Parameters youtubeParameters(Annotations annotations)
{
    // Names and values are joined into the query without encoding, so each must consist of
    // URL-safe characters. Only iv_load_policy depends on the argument.
    return {
        {QStringLiteral("autoplay"), QStringLiteral("1")},
        {QStringLiteral("mute"), QStringLiteral("0")},
        {QStringLiteral("cc_lang_pref"), QStringLiteral("en")},
        {QStringLiteral("cc_load_policy"), QStringLiteral("1")},
        {QStringLiteral("color"), QStringLiteral("white")},
        {QStringLiteral("controls"), QStringLiteral("1")},
        {QStringLiteral("disablekb"), QStringLiteral("1")},
        {QStringLiteral("enablejsapi"), QStringLiteral("1")},
        {QStringLiteral("fs"), QStringLiteral("1")},
        {QStringLiteral("hl"), QStringLiteral("en")},
        {QStringLiteral("iv_load_policy"), annotations == Annotations::shown ? QStringLiteral("1") : QStringLiteral("3")},
        {QStringLiteral("loop"), QStringLiteral("0")},
        {QStringLiteral("playsinline"), QStringLiteral("1")},
        {QStringLiteral("rel"), QStringLiteral("1")},
    };
}

QString youtubeEmbedAddress(const QString &videoId, Annotations annotations)
{
    QString query;
    for (const auto &[name, value] : youtubeParameters(annotations))
        query += (query.isEmpty() ? QStringLiteral("?") : QStringLiteral("&")) + name + QLatin1Char('=') + value;
    // The id is made of URL-safe characters only; encoding keeps any other
    // text a caller might pass inside the path.
    return QStringLiteral("https://") + youtubeEmbedHost + QStringLiteral("/embed/")
        + QString::fromLatin1(QUrl::toPercentEncoding(videoId)) + query;
}

std::optional<QString> embedPage(const QString &address, PageStyle style)
{
    QString target = address.trimmed();
    // Done before the checks below, so a Vimeo address typed without a scheme passes them in its
    // https form.
    if (const std::optional<QString> vimeo = vimeoEmbedAddress(target))
        target = *vimeo;
    if (!isWebAddress(target) || target.endsWith(QLatin1String(".m3u8")))
        return std::nullopt;
    const QString src = escapeAttribute(target);
    // The ending is tested on the unescaped address, query included and case-sensitively: "a.mp4"
    // plays as a file, "a.mp4?t=5" is framed.
    const bool file = target.endsWith(QLatin1String(".mp4")) || target.endsWith(QLatin1String(".webm"));
    return page(file ? videoElement(src) : frameElement(src, style), style);
}

QString youtubePage(const QString &videoId, PageStyle style, Annotations annotations)
{
    // Escaping turns each "&" between the parameters into an entity, which the web view undoes
    // when it reads the attribute.
    return page(frameElement(escapeAttribute(youtubeEmbedAddress(videoId, annotations)), style), style);
}

std::optional<QString> playerPage(const QString &address, PageStyle style, Annotations annotations)
{
    // YouTube has to come first: embedPage() would accept its watch address as an ordinary web
    // address and frame it unchanged.
    if (const std::optional<QString> id = youtubeId(address))
        return youtubePage(*id, style, annotations);
    return embedPage(address, style);
}

QUrl pageBaseUrl()
{
    return QUrl(Config::websiteUrl() + QLatin1Char('/'));
}

} // namespace VideoLinks
