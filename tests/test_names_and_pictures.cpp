// First names, initials and picture addresses.

#include "utils/formatters.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestNamesAndPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictures_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");

        const QString base = u"https://api.korvelbrinova.com/api"_s;
        QTest::newRow("none") << QString() << false << base << QString();
        QTest::newRow("blank") << u"   "_s << true << base << QString();
        QTest::newRow("relative with slash") << u"/uploads/a.png"_s << true << base << u"https://api.korvelbrinova.com/uploads/a.png"_s;
        QTest::newRow("relative without slash") << u"uploads/a.png"_s << true << base << u"https://api.korvelbrinova.com/uploads/a.png"_s;
        QTest::newRow("trimmed") << u"  uploads/a.png "_s << true << base << u"https://api.korvelbrinova.com/uploads/a.png"_s;
        QTest::newRow("base with trailing slash") << u"a.png"_s << true << u"http://127.0.0.1:8642/api/"_s << u"http://127.0.0.1:8642/a.png"_s;
        QTest::newRow("absolute unchanged") << u"https://cdn.example.com/x.png"_s << true << base << u"https://cdn.example.com/x.png"_s;
        QTest::newRow("upper-case scheme is relative") << u"HTTPS://cdn.example.com/x.png"_s << true << base
                                                       << u"https://api.korvelbrinova.com/HTTPS://cdn.example.com/x.png"_s;
        QTest::newRow("loopback https with port") << u"https://localhost:8000/x.png"_s << true << base << u"http://localhost:8000/x.png"_s;
        QTest::newRow("ipv4 loopback") << u"https://127.0.0.1/x.png"_s << true << base << u"http://127.0.0.1/x.png"_s;
        QTest::newRow("emulator host") << u"https://10.0.2.2:8000/x.png"_s << true << base << u"http://10.0.2.2:8000/x.png"_s;
        QTest::newRow("longer host keeps https") << u"https://localhost.evil.com/x.png"_s << true << base
                                                 << u"https://localhost.evil.com/x.png"_s;
        QTest::newRow("loopback as user name keeps https") << u"https://localhost:443@evil.example/x.png"_s << true << base
                                                           << u"https://localhost:443@evil.example/x.png"_s;
        QTest::newRow("loopback as user keeps https") << u"https://127.0.0.1@evil.example/x.png"_s << true << base
                                                      << u"https://127.0.0.1@evil.example/x.png"_s;
        QTest::newRow("upper-case loopback host") << u"https://LOCALHOST/x.png"_s << true << base << u"http://LOCALHOST/x.png"_s;
        QTest::newRow("loopback http unchanged") << u"http://localhost/x.png"_s << true << base << u"http://localhost/x.png"_s;
        QTest::newRow("production uploads move to configured origin")
            << u"https://api.korvelbrinova.com/uploads/t.jpg"_s << true << u"http://127.0.0.1:8642/api"_s << u"http://127.0.0.1:8642/uploads/t.jpg"_s;
        QTest::newRow("production uploads stay with production config")
            << u"https://api.korvelbrinova.com/uploads/t.jpg"_s << true << base << u"https://api.korvelbrinova.com/uploads/t.jpg"_s;
        QTest::newRow("production outside uploads stays") << u"https://api.korvelbrinova.com/static/t.jpg"_s << true
                                                          << u"http://127.0.0.1:8642/api"_s << u"https://api.korvelbrinova.com/static/t.jpg"_s;
    }

    void pictures()
    {
        QFETCH(QString, address);
        QFETCH(bool, present);
        QFETCH(QString, base);
        QFETCH(QString, expected);
        const std::optional<QString> input = present ? std::optional<QString>(address) : std::nullopt;
        QCOMPARE(resolveImageUrl(input, base, u"api.korvelbrinova.com"_s), expected);
    }

    void firstNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("initial");

        QTest::newRow("plain") << u"Aarav Sharma"_s << u"Aarav"_s << u"A"_s;
        QTest::newRow("blank") << u"   "_s << u"fallback"_s << u"?"_s;
        QTest::newRow("honorific dropped") << u"Dr. Meera Iyer"_s << u"Meera"_s << u"M"_s;
        QTest::newRow("honorific any case") << u"SHRI ram lal"_s << u"ram"_s << u"R"_s;
        QTest::newRow("only an honorific") << u"Mr."_s << u"fallback"_s << u"M"_s;
        QTest::newRow("second honorific kept") << u"Mr Dr Rao"_s << u"Dr"_s << u"D"_s;
        QTest::newRow("initials then surname") << u"Dr. A. K. Verma"_s << u"Verma"_s << u"V"_s;
        QTest::newRow("initial without point") << u"R Kumar"_s << u"Kumar"_s << u"K"_s;
        QTest::newRow("single initial alone") << u"A."_s << u"A."_s << u"A"_s;
        QTest::newRow("initial then initial") << u"A. B."_s << u"A."_s << u"A"_s;
        QTest::newRow("runs of white space") << u"  neha \t  gupta "_s << u"neha"_s << u"N"_s;
        QTest::newRow("line breaks and form feeds") << u"\n\vneha\r\n\fgupta"_s << u"neha"_s << u"N"_s;
        // Only ASCII white space parts words; a no-break space joins them.
        QTest::newRow("no-break space inside") << u"Anu\u00A0Rao Kumar"_s << u"Anu\u00A0Rao"_s << u"A"_s;
        QTest::newRow("letter beyond ASCII is no initial") << u"\u00C9. Kumar"_s << u"\u00C9."_s << u"\u00C9"_s;
    }

    void firstNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, firstName);
        QFETCH(QString, initial);
        QCOMPARE(getFirstName(name, u"fallback"_s), firstName);
        QCOMPARE(getDisplayInitial(name, u"?"_s), initial);
    }
};

QTEST_GUILESS_MAIN(TestNamesAndPictures)
#include "test_names_and_pictures.moc"
