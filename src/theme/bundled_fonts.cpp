#include "theme/bundled_fonts.h"

#include "theme/fonts.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QResource>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

struct BundledFace
{
    const char *family;
    int weight;
    const char *file;
};

// Inter's faces include its italics; the headline families are upright only.
constexpr BundledFace bundledFaces[] = {
    {Fonts::interFamily, QFont::Normal, ":/fonts/Inter-Regular.otf"},
    {Fonts::interFamily, QFont::Normal, ":/fonts/Inter-Italic.otf"},
    {Fonts::interFamily, QFont::Medium, ":/fonts/Inter-Medium.otf"},
    {Fonts::interFamily, QFont::DemiBold, ":/fonts/Inter-SemiBold.otf"},
    {Fonts::interFamily, QFont::Bold, ":/fonts/Inter-Bold.otf"},
    {Fonts::interFamily, QFont::Bold, ":/fonts/Inter-BoldItalic.otf"},
    {Fonts::interFamily, QFont::ExtraBold, ":/fonts/Inter-ExtraBold.otf"},
    {Fonts::interFamily, QFont::Black, ":/fonts/Inter-Black.otf"},
    {Fonts::jakartaFamily, QFont::Normal, ":/fonts/PlusJakartaSans_400Regular.ttf"},
    {Fonts::jakartaFamily, QFont::Medium, ":/fonts/PlusJakartaSans_500Medium.ttf"},
    {Fonts::jakartaFamily, QFont::DemiBold, ":/fonts/PlusJakartaSans_600SemiBold.ttf"},
    {Fonts::jakartaFamily, QFont::Bold, ":/fonts/PlusJakartaSans_700Bold.ttf"},
    {Fonts::jakartaFamily, QFont::ExtraBold, ":/fonts/PlusJakartaSans_800ExtraBold.ttf"},
    {Fonts::outfitFamily, QFont::Normal, ":/fonts/Outfit_400Regular.ttf"},
    {Fonts::outfitFamily, QFont::Medium, ":/fonts/Outfit_500Medium.ttf"},
    {Fonts::outfitFamily, QFont::DemiBold, ":/fonts/Outfit_600SemiBold.ttf"},
    {Fonts::outfitFamily, QFont::Bold, ":/fonts/Outfit_700Bold.ttf"},
    {Fonts::outfitFamily, QFont::ExtraBold, ":/fonts/Outfit_800ExtraBold.ttf"},
    {Fonts::outfitFamily, QFont::Black, ":/fonts/Outfit_900Black.ttf"},
};

bool sameFamily(const BundledFace &face, const char *family)
{
    return std::strcmp(face.family, family) == 0;
}

QStringList facesMatching(const char *family, int weight)
{
    // The faces the font database would match the weight to, were the whole
    // family registered: the nearest, all of them on a tie.
    int nearest = std::numeric_limits<int>::max();
    for (const BundledFace &face : bundledFaces)
        if (sameFamily(face, family))
            nearest = std::min(nearest, std::abs(face.weight - weight));
    QStringList files;
    for (const BundledFace &face : bundledFaces)
        if (sameFamily(face, family) && std::abs(face.weight - weight) == nearest)
            files << QString::fromLatin1(face.file);
    return files;
}

} // namespace

QStringList BundledFonts::files()
{
    QStringList files;
    for (const BundledFace &face : bundledFaces)
        files << QString::fromLatin1(face.file);
    return files;
}

QStringList BundledFonts::files(const char *family)
{
    QStringList files;
    for (const BundledFace &face : bundledFaces)
        if (sameFamily(face, family))
            files << QString::fromLatin1(face.file);
    return files;
}

namespace {

QStringList addFaces(const QStringList &files)
{
    QStringList failed;
    for (const QString &file : files) {
        // Faces bundled uncompressed are handed over in place, not read into a copy.
        const QResource resource(file);
        const bool inPlace = resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression;
        const int id = inPlace ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                                     reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())))
                               : QFontDatabase::addApplicationFont(file);
        if (id < 0) {
            failed << file;
            qWarning("Font face %s could not be loaded; a standard face stands in for it", qPrintable(file));
        }
    }
    return failed;
}

// A family whose faces all failed falls back to Inter, or the system's sans face.
void standInIfMissing(const char *name)
{
    const QString family = QString::fromLatin1(name);
    if (QFontDatabase::families().contains(family))
        return;
    qWarning("Font family \"%s\" is not available; a standard face stands in for it", name);
    const QString inter = QString::fromLatin1(Fonts::interFamily);
    QStringList substitutes;
    if (family != inter)
        substitutes << inter;
    substitutes << QStringLiteral("DejaVu Sans") << QStringLiteral("Sans Serif");
    QFont::insertSubstitutions(family, substitutes);
}

bool onDemand = false;

} // namespace

QStringList BundledFonts::registerFiles(const QStringList &files)
{
    const QStringList failed = addFaces(files);
    for (const char *name : {Fonts::jakartaFamily, Fonts::outfitFamily, Fonts::interFamily})
        standInIfMissing(name);
    return failed;
}

void BundledFonts::requireFace(const char *family, int weight)
{
    // Registering a face reads it, which the first screen should not wait
    // for when it shows none of it; where the system has the family already,
    // its faces are the ones drawn.
    static const char *const families[] = {Fonts::interFamily, Fonts::jakartaFamily, Fonts::outfitFamily};
    struct Known
    {
        bool asked = false;
        bool fromSystem = false;
        QStringList registered;
    };
    static Known known[std::size(families)];
    if (!onDemand)
        return;
    for (std::size_t i = 0; i < std::size(families); ++i) {
        if (std::strcmp(family, families[i]) != 0)
            continue;
        Known &state = known[i];
        if (!state.asked) {
            state.asked = true;
            state.fromSystem = QFontDatabase::families().contains(QLatin1String(family));
        }
        if (state.fromSystem)
            return;
        // The text face is drawn in every weight and in italics, which a
        // font's own setters ask for: it comes whole. A headline family
        // comes a face at a time, as its fonts are asked for.
        const QStringList wanted = i == 0 ? files(family) : facesMatching(family, weight);
        QStringList added;
        for (const QString &file : wanted)
            if (!state.registered.contains(file))
                added << file;
        if (added.isEmpty())
            return;
        state.registered << added;
        addFaces(added);
        standInIfMissing(family);
        return;
    }
}

void BundledFonts::registerOnDemand()
{
    onDemand = true;
    requireFace(Fonts::interFamily, QFont::Normal);
}
