#include "widgets/service_text.h"

#include <QTextDocument>

namespace ServiceText {

namespace {

constexpr char32_t firstStrongIsolate = 0x2068;
constexpr char32_t popDirectionalIsolate = 0x2069;

bool turnsDirection(char32_t c)
{
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

} // namespace

QString plainTip(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

namespace {

// Read in place: most texts have nothing that turns, and a long list asks
// this of every row.
bool anyTurns(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        if (turnsDirection(c))
            return true;
    }
    return false;
}

} // namespace

QString isolated(const QString &text)
{
    if (!anyTurns(text))
        return text;
    const QList<uint> points = text.toUcs4();
    // A pop with no isolate of its own inside would end ours early and let
    // the rest of the text turn our words around: it is left out.
    QList<char32_t> kept;
    kept.reserve(points.size() + 2);
    kept.append(firstStrongIsolate);
    int open = 0;
    for (const char32_t c : points) {
        const QChar::Direction direction = QChar::direction(c);
        if (direction == QChar::DirLRI || direction == QChar::DirRLI || direction == QChar::DirFSI) {
            ++open;
        } else if (direction == QChar::DirPDI) {
            if (open == 0)
                continue;
            --open;
        }
        kept.append(c);
    }
    // Isolates the text leaves open are closed before ours, which would
    // otherwise close one of them and stay open over our words.
    for (; open > 0; --open)
        kept.append(popDirectionalIsolate);
    kept.append(popDirectionalIsolate);
    return QString::fromUcs4(kept.constData(), kept.size());
}

} // namespace ServiceText
