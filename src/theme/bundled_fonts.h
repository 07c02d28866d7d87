#pragma once

#include <QStringList>

// The faces the client carries in its resources, and their registration in
// the application's font database: the text face whole once the theme is
// applied, a headline family a face at a time as its fonts are asked for.
class BundledFonts
{
public:
    BundledFonts() = delete;

    // Resource paths of every bundled face, or of one family's.
    static QStringList files();
    static QStringList files(const char *family);
    // Adds the faces to the application's font database. A face that cannot
    // be loaded is reported with a warning and a standard face stands in for
    // its family. Returns the files that failed.
    static QStringList registerFiles(const QStringList &files);

    // From now on, faces are registered as they are asked for; the Inter
    // faces at once. The theme calls it when it is applied.
    static void registerOnDemand();
    // Registers the bundled face of the family that a font of the weight is
    // drawn in, the first time it is asked for, once registerOnDemand ran
    // (before, the family stays as the system has it); Inter comes whole, and
    // a family the system has is left as it is. Fonts' family functions call
    // it, so a headline font takes another weight through them, not through
    // QFont::setWeight.
    static void requireFace(const char *family, int weight);
};
