#pragma once

// How a lesson or preview address is played: a YouTube address by its video
// id in the YouTube embed player, every other address in a generated page
// with a video element or a frame. The course page, the lesson player and the
// teacher's lesson preview share these rules; the pages are shown by the web
// view of the video surface.

#include <QString>
#include <QUrl>

#include <optional>
#include <utility>
#include <vector>

namespace VideoLinks {

// Host names the rules look for and build on.
inline constexpr QLatin1StringView youtubeHost{"youtube.com"};
inline constexpr QLatin1StringView youtubeNoCookieHost{"youtube-nocookie.com"};
inline constexpr QLatin1StringView youtubeShortHost{"youtu.be"};
inline constexpr QLatin1StringView youtubeEmbedHost{"www.youtube.com"};
inline constexpr QLatin1StringView vimeoHost{"vimeo.com"};
inline constexpr QLatin1StringView vimeoPlayerHost{"player.vimeo.com"};

// The 11-character video id of a YouTube address, in the address's own
// letter case, or nothing when the address is not a YouTube video.
std::optional<QString> youtubeId(const QString &address);

// The player embed address of a Vimeo address with a numeric id, or nothing.
std::optional<QString> vimeoEmbedAddress(const QString &address);

// Whether the address is an absolute http or https address with a host, the
// only kind a generated page may frame or play.
bool isWebAddress(const QString &address);

// Written into a double-quoted attribute value: & " < > as entities.
QString escapeAttribute(const QString &text);

// The two page layouts: the lesson player writes its page spread over lines,
// the course page compactly; the pages play the same.
enum class PageStyle {
    lessonPlayer,
    courseDetail,
};

// Video annotations: the teacher's preview shows them, the student's players hide them.
enum class Annotations {
    hidden,
    shown,
};

using Parameters = std::vector<std::pair<QString, QString>>;

// The YouTube player's parameters, in their fixed order.
Parameters youtubeParameters(Annotations annotations = Annotations::hidden);
// The embed player address of a video id with the player's parameters in its query.
QString youtubeEmbedAddress(const QString &videoId, Annotations annotations = Annotations::hidden);

// The page for an address that has no YouTube id: a Vimeo address becomes its
// player in a frame, an address ending in ".mp4" or ".webm" plays in a video
// element, any other web address is framed unchanged. Nothing when the
// address is not a web address, or is an HLS playlist (".m3u8"), which this
// web view cannot play without a player script of its own.
std::optional<QString> embedPage(const QString &address, PageStyle style);

// The page that plays a YouTube video: its embed player in a frame.
QString youtubePage(const QString &videoId, PageStyle style, Annotations annotations = Annotations::hidden);

// The page of any address: the YouTube page for an address with an id, else
// embedPage(). Nothing when the address cannot be played.
std::optional<QString> playerPage(const QString &address, PageStyle style, Annotations annotations = Annotations::hidden);

// The address generated pages load under: https, so the embedded players
// accept the page, and no local folder, so it reaches no local file.
QUrl pageBaseUrl();

} // namespace VideoLinks
