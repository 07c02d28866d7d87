// The rules that decide how an address plays: the YouTube id, the Vimeo
// player address, the web-address filter and the generated pages, written out
// in full so a changed blank or an unescaped quote shows.

#include "utils/video_links.h"

#include <QTest>

using namespace Qt::StringLiterals;
using VideoLinks::PageStyle;

namespace {

// Compared character by character, so line breaks and indentation count. It ends in four blanks
// because the iframe or video element follows directly on that line.
const QString head = uR"(<!DOCTYPE html>
<html>
<head>
  <meta charset="UTF-8" />
  <meta name="viewport" content="width=device-width,initial-scale=1.0,maximum-scale=1.0,user-scalable=no" />
  <meta name="referrer" content="strict-origin-when-cross-origin" />
  <style>
    *{margin:0;padding:0;box-sizing:border-box;}
    html,body{width:100%;height:100%;background:#000;overflow:hidden;}
    .w{position:relative;width:100%;height:100%;display:flex;align-items:center;justify-content:center;}
    iframe,video{position:absolute;top:0;left:0;width:100%;height:100%;border:none;}
  </style>
</head>
<body>
  <div class="w">
    )"_s;

// The lesson player's page names its box "wrapper" where the other style says "w", and spaces its
// rules differently. It is spelled out whole rather than derived from head, so a change to one
// style cannot hide in the other.
const QString lessonHead = uR"(<!DOCTYPE html>
<html>
<head>
  <meta charset="UTF-8" />
  <meta name="viewport" content="width=device-width, initial-scale=1.0, maximum-scale=1.0, user-scalable=no" />
  <meta name="referrer" content="strict-origin-when-cross-origin" />
  <style>
    * { margin:0; padding:0; box-sizing:border-box; }
    html, body { width:100%; height:100%; background:#000; overflow:hidden; }
    .wrapper {
      position:relative; width:100%; height:100%; display:flex; align-items:center; justify-content:center;
    }
    iframe, video {
      position:absolute; top:0; left:0;
      width:100%; height:100%;
      border:none;
    }
  </style>
</head>
<body>
  <div class="wrapper">
    )"_s;

// Common to both styles. The leading newline ends the line on which the element closes.
const QString tail = u"\n  </div>\n</body>\n</html>"_s;

// The source is the escaped form of x?q="1", used by lessonPlayerPages(). This style puts each
// attribute on its own line, unlike detailFrame().
const QString lessonFrame = uR"(<iframe
      src="https://player.example.com/x?q=&quot;1&quot;"
      referrerpolicy="strict-origin-when-cross-origin"
      allow="accelerometer; autoplay; clipboard-write; encrypted-media; gyroscope; picture-in-picture; web-share"
      allowfullscreen
      webkitallowfullscreen
      mozallowfullscreen
      playsinline>
    </iframe>)"_s;

// The source goes in as given, so callers pass it already escaped. That keeps the expected
// escaping readable in the rows instead of computing it with the function under test.
QString detailFrame(const QString &src)
{
    return head + u"<iframe src=\""_s + src + uR"("
      referrerpolicy="strict-origin-when-cross-origin"
      allow="accelerometer; autoplay; clipboard-write; encrypted-media; gyroscope; picture-in-picture; web-share"
      allowfullscreen webkitallowfullscreen mozallowfullscreen playsinline>
    </iframe>)"_s + tail;
}

QString detailVideo(const QString &src)
{
    return head + u"<video src=\""_s + src + u"\" controls autoplay playsinline style=\"width:100%;height:100%;\"></video>"_s + tail;
}

// The plain address with bare ampersands, as youtubeEmbedAddress() returns it; inside a page each
// of them has to become &amp;.
const QString youtubeEmbed = u"https://www.youtube.com/embed/dQw4w9WgXcQ?autoplay=1&mute=0&cc_lang_pref=en&cc_load_policy=1"
                             "&color=white&controls=1&disablekb=1&enablejsapi=1&fs=1&hl=en&iv_load_policy=3&loop=0"
                             "&playsinline=1&rel=1"_s;

} // namespace

// The _data functions fill tables, and the test of the same name runs once per row. Expected pages
// are built from the constants above, so a failure points either to the address rules or to the
// page text.
class TestVideoLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void youtubeId_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<std::optional<QString>>("id");
        // QtTest checks that a value has exactly its column's type, so both outcomes are typed as
        // optionals here. The empty one means no id was found, which is not the same as an empty
        // id.
        const std::optional<QString> id = u"dQw4w9WgXcQ"_s;
        const std::optional<QString> none;

        QTest::newRow("watch") << u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_s << id;
        QTest::newRow("watch with time") << u"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42s"_s << id;
        QTest::newRow("v second in query") << u"https://www.youtube.com/watch?feature=share&v=dQw4w9WgXcQ"_s << id;
        QTest::newRow("mobile, no scheme") << u"m.youtube.com/watch?v=dQw4w9WgXcQ"_s << id;
        QTest::newRow("embed with query") << u"https://www.youtube.com/embed/dQw4w9WgXcQ?start=10"_s << id;
        QTest::newRow("no-cookie embed") << u"https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ"_s << id;
        QTest::newRow("old player path") << u"http://www.youtube.com/v/dQw4w9WgXcQ?version=3"_s << id;
        QTest::newRow("e path") << u"https://www.youtube.com/e/dQw4w9WgXcQ"_s << id;
        QTest::newRow("shorts") << u"https://youtube.com/shorts/dQw4w9WgXcQ"_s << id;
        QTest::newRow("short link with query") << u"https://youtu.be/dQw4w9WgXcQ?si=Xy12"_s << id;
        QTest::newRow("blanks around") << u"  https://youtu.be/dQw4w9WgXcQ \n"_s << id;
        // Two segments before the id are enough for a match, whereas the live row below, with one
        // unknown segment, finds nothing.
        QTest::newRow("channel path ending in id") << u"https://www.youtube.com/user/physicsdesk/dQw4w9WgXcQ"_s << id;
        // Both segments have eleven characters and could be ids; the later one is taken, not the
        // one right after embed.
        QTest::newRow("last segment wins over embed")
            << u"https://www.youtube.com/embed/aaaaaaaaaaa/list/dQw4w9WgXcQ"_s << id;
        // Host, path and parameter name match in any case, but the id must come out as typed,
        // because YouTube ids differ by case.
        QTest::newRow("capitals keep their case")
            << u"HTTPS://WWW.YOUTUBE.COM/WATCH?V=DQW4W9WGXCQ"_s << std::optional<QString>(u"DQW4W9WGXCQ"_s);
        // Too long is cut, not refused: the twelfth character, "l", is dropped.
        QTest::newRow("12 characters give the first 11")
            << u"https://www.youtube.com/watch?v=abcdefghijkl"_s << std::optional<QString>(u"abcdefghijk"_s);
        QTest::newRow("15 after short link give 11")
            << u"https://youtu.be/A1b2C3d4E5f6G7h"_s << std::optional<QString>(u"A1b2C3d4E5f"_s);
        QTest::newRow("id with dash and underscore")
            << u"https://youtu.be/-_aZ09-_aZ0"_s << std::optional<QString>(u"-_aZ09-_aZ0"_s);
        // One character short of eleven gives nothing, so a truncated link is not passed on as an
        // id.
        QTest::newRow("10 after short link") << u"https://youtu.be/abcdefghij"_s << none;
        QTest::newRow("10 in watch") << u"https://www.youtube.com/watch?v=abcdefghij"_s << none;
        QTest::newRow("live path ends in id") << u"https://www.youtube.com/live/dQw4w9WgXcQ"_s << none;
        // The value is long enough to hold an id, but it belongs to list and not to v, so it must
        // not be cut down to one.
        QTest::newRow("playlist") << u"https://www.youtube.com/playlist?list=PLx0sYbCqOb8TBPRdmBHs5Iftvv9TPboYG"_s << none;
        QTest::newRow("channel") << u"https://www.youtube.com/@physicsdesk"_s << none;
        QTest::newRow("vimeo") << u"https://vimeo.com/76979871"_s << none;
        QTest::newRow("empty") << QString() << none;
        QTest::newRow("blanks") << u"   "_s << none;
    }

    void youtubeId()
    {
        QFETCH(QString, address);
        QFETCH(std::optional<QString>, id);
        QCOMPARE(VideoLinks::youtubeId(address), id);
    }

    void youtubeEmbedAddress()
    {
        // Called without a second argument, the function must give iv_load_policy=3. The whole
        // string is compared, so the order of the parameters is fixed as well.
        QCOMPARE(VideoLinks::youtubeEmbedAddress(u"dQw4w9WgXcQ"_s), youtubeEmbed);
        // The teacher's preview shows annotations; nothing else changes.
        QString shown = youtubeEmbed;
        shown.replace(u"iv_load_policy=3"_s, u"iv_load_policy=1"_s);
        QCOMPARE(VideoLinks::youtubeEmbedAddress(u"dQw4w9WgXcQ"_s, VideoLinks::Annotations::shown), shown);
    }

    void webAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("web");

        QTest::newRow("https") << u"https://media.example.com/a.mp4"_s << true;
        QTest::newRow("http, capitals") << u"HTTP://MEDIA.EXAMPLE.COM/a.mp4"_s << true;
        // The filter looks at scheme and host only. A quote is let through here and made harmless
        // for the attribute later by escapeAttribute().
        QTest::newRow("quote in path") << u"https://media.example.com/say\"hi\".mp4"_s << true;
        // The .mp4 ending does not help: the scheme decides.
        QTest::newRow("javascript") << u"javascript:alert(1)//.mp4"_s << false;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("data") << u"data:text/html,<script>alert(1)</script>"_s << false;
        QTest::newRow("ftp") << u"ftp://media.example.com/a.mp4"_s << false;
        // Stricter than youtubeId(), which accepts m.youtube.com without a scheme, because there
        // only the id is used and the address is built anew.
        QTest::newRow("no scheme") << u"media.example.com/a.mp4"_s << false;
        // The right scheme alone is not enough, since "a.mp4" is a path here and the host is
        // empty.
        QTest::newRow("no host") << u"https:a.mp4"_s << false;
        QTest::newRow("empty") << QString() << false;
    }

    void webAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, web);
        QCOMPARE(VideoLinks::isWebAddress(address), web);
    }

    void escapeAttribute()
    {
        // The input counts as plain text, so an "&amp;" already in it becomes "&amp;amp;";
        // escaping twice would change the address. The apostrophe stays because the pages put
        // attributes in double quotes.
        QCOMPARE(VideoLinks::escapeAttribute(u"a&b\"c<d>e'f&amp;"_s), u"a&amp;b&quot;c&lt;d&gt;e'f&amp;amp;"_s);
    }

    void embedPage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<std::optional<QString>>("page");

        // The blanks around the address are trimmed first; otherwise the ending would not be the
        // last thing in it, and they would show up in the source.
        QTest::newRow("mp4 plays in a video element")
            << u" https://media.example.com/intro.mp4 "_s << std::optional(detailVideo(u"https://media.example.com/intro.mp4"_s));
        QTest::newRow("webm plays in a video element")
            << u"http://127.0.0.1:8642/media/clip.webm"_s << std::optional(detailVideo(u"http://127.0.0.1:8642/media/clip.webm"_s));
        // The ending is matched by case, so .MP4 goes into a frame and not a video element.
        QTest::newRow("capital ending is framed")
            << u"https://media.example.com/intro.MP4"_s << std::optional(detailFrame(u"https://media.example.com/intro.MP4"_s));
        // Only the end of the whole address counts. Here that is "?t=3", so the file is framed.
        QTest::newRow("query after the ending is framed")
            << u"https://media.example.com/intro.mp4?t=3"_s << std::optional(detailFrame(u"https://media.example.com/intro.mp4?t=3"_s));
        QTest::newRow("vimeo")
            << u"https://vimeo.com/76979871"_s
            << std::optional(detailFrame(u"https://player.vimeo.com/video/76979871?autoplay=1&amp;playsinline=1"_s));
        // No scheme is needed because only the number 123 is kept and put into a new https
        // address. Other addresses without a scheme give no page, as a row further down shows.
        QTest::newRow("vimeo video path, capitals, no scheme")
            << u"VIMEO.COM/video/123"_s << std::optional(detailFrame(u"https://player.vimeo.com/video/123?autoplay=1&amp;playsinline=1"_s));
        // The original query is lost: h=ab12 gives way to the fixed parameters.
        QTest::newRow("vimeo player host")
            << u"https://player.vimeo.com/video/555?h=ab12"_s
            << std::optional(detailFrame(u"https://player.vimeo.com/video/555?autoplay=1&amp;playsinline=1"_s));
        // The number counts only directly after the host or after video/, so this address is not
        // turned into a player address.
        QTest::newRow("vimeo number after other segments is framed unchanged")
            << u"https://vimeo.com/channels/staffpicks/123"_s << std::optional(detailFrame(u"https://vimeo.com/channels/staffpicks/123"_s));
        QTest::newRow("other address framed unchanged")
            << u"https://player.example.com/embed/integrals"_s << std::optional(detailFrame(u"https://player.example.com/embed/integrals"_s));
        // Unescaped, the quote and bracket after the 2 would close the attribute and the tag, and
        // the script element would become part of the page.
        QTest::newRow("quotes, ampersands and angle brackets escaped")
            << u"https://player.example.com/e?a=1&b=\"2\"><script>x</script>"_s
            << std::optional(detailFrame(u"https://player.example.com/e?a=1&amp;b=&quot;2&quot;&gt;&lt;script&gt;x&lt;/script&gt;"_s));
        // The ending is found in spite of the quotes, and the video element needs the same
        // escaping as the frame.
        QTest::newRow("escaped in a video element")
            << u"https://media.example.com/\"onerror=\"x&y.mp4"_s
            << std::optional(detailVideo(u"https://media.example.com/&quot;onerror=&quot;x&amp;y.mp4"_s));
        // Passes as a web address and still gives no page, so callers must handle an empty result
        // for https addresses too.
        QTest::newRow("hls playlist") << u"https://media.example.com/live/index.m3u8"_s << std::optional<QString>();
        QTest::newRow("javascript") << u"javascript:alert(document.cookie)"_s << std::optional<QString>();
        QTest::newRow("file") << u"file:///home/student/.ssh/id_rsa"_s << std::optional<QString>();
        QTest::newRow("data") << u"data:text/html;base64,PHNjcmlwdD4="_s << std::optional<QString>();
        QTest::newRow("no scheme") << u"media.example.com/intro.mp4"_s << std::optional<QString>();
        QTest::newRow("empty") << QString() << std::optional<QString>();
    }

    void embedPage()
    {
        QFETCH(QString, address);
        QFETCH(std::optional<QString>, page);
        QCOMPARE(VideoLinks::embedPage(address, PageStyle::courseDetail), page);
    }

    void lessonPlayerPages()
    {
        QCOMPARE(VideoLinks::embedPage(u"https://media.example.com/a&b.webm"_s, PageStyle::lessonPlayer),
                 std::optional(lessonHead
                               + u"<video src=\"https://media.example.com/a&amp;b.webm\" controls autoplay playsinline"
                                 " style=\"width:100%;height:100%;\"></video>"_s
                               + tail));
        // The quotes around the 1 become &quot; in the expected frame, so escaping is checked in
        // this style as well.
        QCOMPARE(VideoLinks::embedPage(u"https://player.example.com/x?q=\"1\""_s, PageStyle::lessonPlayer),
                 std::optional(lessonHead + lessonFrame + tail));
    }

    void youtubePage()
    {
        QString src = youtubeEmbed;
        // Replacing the ampersands is the full escaping here, because the address holds no quotes
        // or angle brackets.
        src.replace(u"&"_s, u"&amp;"_s);
        QCOMPARE(VideoLinks::youtubePage(u"dQw4w9WgXcQ"_s, PageStyle::courseDetail), detailFrame(src));
        // playerPage() starts from the whole address and must give the same page as youtubePage()
        // does from the bare id.
        QCOMPARE(VideoLinks::playerPage(u"https://youtu.be/dQw4w9WgXcQ"_s, PageStyle::courseDetail), std::optional(detailFrame(src)));
        // A YouTube id found in an address of another scheme still plays on YouTube's own address.
        QCOMPARE(VideoLinks::playerPage(u"javascript:alert(1)//youtu.be/dQw4w9WgXcQ"_s, PageStyle::courseDetail),
                 std::optional(detailFrame(src)));
        // With no YouTube id in it the address falls under the ordinary rules, and the file scheme
        // is refused despite its .mp4 ending.
        QCOMPARE(VideoLinks::playerPage(u"file:///tmp/a.mp4"_s, PageStyle::courseDetail), std::optional<QString>());
    }

    void baseUrl()
    {
        // Only the scheme and the presence of a host are fixed, so the host itself can change
        // without touching this test.
        const QUrl base = VideoLinks::pageBaseUrl();
        QCOMPARE(base.scheme(), u"https"_s);
        QVERIFY(!base.isLocalFile());
        QVERIFY(!base.host().isEmpty());
    }
};

// The functions work on text alone, so the test runs without a display or a platform plugin.
QTEST_GUILESS_MAIN(TestVideoLinks)
#include "test_video_links.moc"
